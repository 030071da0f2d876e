#pragma once
// What start-up reads from the two channel plans into the input and output
// records: the satellite codes and names, the terrestrial region keys, and the
// preselected region's channels for channel A. The status display, the reply
// parsers and the configuration files name frequencies through these lists
// from the first read on, long before any tuning dialog is opened; the dialogs,
// made when first needed, read the plans only for their own grids.
#include "state/appstate.h"

namespace tuning {

// Once, at start-up, from TransponderIniPath and TerrestrialIniPath, in the
// order the satellite, terrestrial input, DVB-T and DVB-C dialogs load: for
// each of them what its loading puts into the records.
void LoadPlanRecords(AppState& s);

}  // namespace tuning
