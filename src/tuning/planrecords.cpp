#include "tuning/planrecords.h"

#include <utility>

#include "tuning/planfiles.h"
#include "tuning/planpicker.h"
#include "tuning/satellitetuning.h"

namespace tuning {

void LoadPlanRecords(AppState& s) {
  LoadSatelliteRecords(s, s.TransponderIniPath);
  // One parse serves the three dialogs' users. Each dialog read the plan on
  // its own, so an unreadable one is still reported once for each.
  bool unreadable = false;
  const PlanFile plan = PlanFile::Read(s.TerrestrialIniPath, &unreadable);
  bool first = true;
  for (PlanUser user : {PlanUser::TerrestrialInput, PlanUser::DvbtOutput, PlanUser::DvbcOutput}) {
    if (unreadable && !std::exchange(first, false)) PlanFile::Read(s.TerrestrialIniPath);
    LoadPlanChoice(s, user, plan);
  }
}

}  // namespace tuning
