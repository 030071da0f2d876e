/*
 * Holds the input field tables for satellite and terrestrial inputs and looks them up by kind or
 * by input type string.
 */
#include "configfiles/inputfields.h"

namespace inputfields {

namespace {

using R = LoadedConfigRecord;

const Field kSatelliteFields[] = {
    {"frequency", Members<int32_t, float, int32_t>{&InputRecord::SatFrequency, &R::InFrequency,
                                                   &InputRecord::ReqSatFrequency}},
    {"symbolrate", Members<int32_t>{&InputRecord::SatSymbolRate, &R::InSymbolRate, &InputRecord::ReqSatSymbolRate}},
    {"polarization",
     Members<uint8_t>{&InputRecord::SatPolarization, &R::InPolarization, &InputRecord::ReqSatPolarization}},
    {"tone", Members<uint8_t>{&InputRecord::SatTone, &R::InTone, &InputRecord::ReqSatTone}},
    {"oscillator", Members<uint8_t>{&InputRecord::SatOscillator, &R::InOscillator, &InputRecord::ReqSatOscillator}},
};

const Field kTerrestrialFields[] = {
    {"frequency", Members<float>{&InputRecord::DttFrequency, &R::InFrequency, &InputRecord::ReqDttFrequency}},
    {"band", Members<uint8_t>{&InputRecord::DttBand, &R::InBand, &InputRecord::ReqDttBand}},
};

const KindTable kTables[] = {
    {InputKind::Satellite, kSatelliteFields, nullptr},
    {InputKind::Terrestrial, kTerrestrialFields, &InputRecord::DttChannelEntries},
};

}  // namespace

const KindTable* TableOf(InputKind kind) {
  for (const KindTable& t : kTables)
    if (t.kind == kind) return &t;
  // Any other kind, ASI included, gives nullptr, which callers must check.
  return nullptr;
}

const KindTable* TableOf(const QString& inputType) { return TableOf(InputKindOf(inputType)); }

}  // namespace inputfields
