#include "tuning/planrecords.h"

#include "tuning/planpicker.h"
#include "tuning/satellitetuning.h"

namespace tuning {

void LoadPlanRecords(AppState& s) {
  LoadSatelliteRecords(s, s.TransponderIniPath);
  // Each dialog read the plan on its own, an unreadable file reported each time.
  for (PlanUser user : {PlanUser::TerrestrialInput, PlanUser::DvbtOutput, PlanUser::DvbcOutput})
    LoadPlanChoice(s, user, s.TerrestrialIniPath);
}

}  // namespace tuning
