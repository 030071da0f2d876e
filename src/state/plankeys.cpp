/*
 * Lists the plan-position keys, each with a section, key name, a text value and the address of an
 * int16_t index field inside `records`.
 */
#include "state/plankeys.h"

settings::BoundKeys PlanPositionKeys(DeviceRecords& records) {
  settings::BoundKeys keys;
  for (int i = 0; i < 2; ++i) {
    InputRecord& in = records.Input[i];
    const char* section = i == 0 ? "input a" : "input b";
    keys.push_back({section, "satellite", "74", &in.SatelliteIndex});
    keys.push_back({section, "transponder", "51", &in.TransponderIndex});
    keys.push_back({section, "region", "146", &in.DttRegionIndex});
    keys.push_back({section, "channel", "8", &in.DttChannelIndex});
  }
  // Outputs follow both inputs; only their DVB-T plan positions are bound.
  for (int i = 0; i < 2; ++i) {
    OutputRecord& out = records.Output[i];
    const char* section = i == 0 ? "terrestrial a" : "terrestrial b";
    keys.push_back({section, "region", "146", &out.DvbtRegionIndex});
    keys.push_back({section, "channel", "8", &out.DvbtChannelIndex});
  }
  return keys;
}
