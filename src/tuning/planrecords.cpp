#include "tuning/planrecords.h"

#include <optional>

#include "app/filehelpers.h"
#include "tuning/planfiles.h"
#include "tuning/planpicker.h"
#include "tuning/satellitetuning.h"

namespace tuning {

void LoadPlanRecords(AppState& s) {
  LoadSatelliteRecords(s, s.TransponderIniPath);
  // One parse serves the three dialogs' users. Each dialog read the plan on
  // its own, so an unreadable one is still reported once for each: the read
  // reports it for the first, these two for the others.
  std::optional<IniError> unreadable;
  const PlanFile plan = PlanFile::Read(s.TerrestrialIniPath, &unreadable);
  for (int other = 0; unreadable && other < 2; ++other)
    ShowIniReadError(s.TerrestrialIniPath, QStringLiteral("List"), *unreadable);
  for (PlanUser user : {PlanUser::TerrestrialInput, PlanUser::DvbtOutput, PlanUser::DvbcOutput}) {
    LoadPlanChoice(s, user, plan);
  }
}

}  // namespace tuning
