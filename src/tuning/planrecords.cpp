#include "tuning/planrecords.h"

#include "tuning/planpicker.h"
#include "tuning/satellitetuning.h"

namespace tuning {

void LoadPlanRecords(AppState& s) {
  SatellitePicker().Load(s, s.TransponderIniPath, s.LanguageCode, s.DecimalSeparator);
  for (PlanUser user : {PlanUser::TerrestrialInput, PlanUser::DvbtOutput, PlanUser::DvbcOutput})
    PlanPicker().Load(s, user, s.TerrestrialIniPath, s.LanguageCode, s.DecimalSeparator);
}

}  // namespace tuning
