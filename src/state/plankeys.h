#pragma once
// The config.ini keys kept in the input and output records: the channel-plan
// positions each tuning dialog starts from, remembered between runs.
#include "app/settings.h"
#include "state/devicerecords.h"

// Bound to `records` for as long as they live, in file order.
settings::BoundKeys PlanPositionKeys(DeviceRecords& records);
