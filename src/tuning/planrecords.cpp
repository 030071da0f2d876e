#include "tuning/planrecords.h"

#include <utility>

#include "tuning/planfiles.h"
#include "tuning/planpicker.h"
#include "tuning/satellitetuning.h"

namespace tuning {

void LoadPlanRecords(AppState& s) {
  LoadSatelliteRecords(s, s.TransponderIniPath);
  // Each dialog read the plan on its own, an unreadable file reported each
  // time: a readable one is parsed once for all three.
  bool unreadable = false;
  const PlanFile plan = PlanFile::Read(s.TerrestrialIniPath, &unreadable);
  bool first = true;
  for (PlanUser user : {PlanUser::TerrestrialInput, PlanUser::DvbtOutput, PlanUser::DvbcOutput}) {
    if (std::exchange(first, false) || !unreadable)
      LoadPlanChoice(s, user, s.TerrestrialIniPath, plan);
    else
      LoadPlanChoice(s, user, s.TerrestrialIniPath);
  }
}

}  // namespace tuning
