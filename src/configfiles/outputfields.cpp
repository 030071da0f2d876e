/*
 * Describes each output kind for the files and displays. Per kind, its fields pair an output
 * record member with the loaded record's member, its lines turn the loaded record into caption and
 * value text, and member pointers name its channel name and entries. TableOf finds a kind's table,
 * FrequencyOf reads the frequency from an output record, and CopyToLoaded copies every field into
 * the loaded record. The line formatters read only the loaded record and a LineContext, so what is
 * shown follows that copy and the context, not the live output record.
 */
#include "configfiles/outputfields.h"

#include "state/codetables.h"
#include "state/numberformat.h"

namespace outputfields {

namespace {

using R = LoadedConfigRecord;
using C = LineContext;

// Takes frequency and channel name from the context, not the record, so the caller chooses which
// output's values appear; frmConfig passes output B's for channel B of a two-input unit.
QString Frequency(const R&, const C& c) {
  return codes::FrequencyText(c.channelName, c.frequency, c.decimalSeparator);
}

// e.g. 6900 gives 6900 Ksym/s.
QString SymbolRate(const R& r, const C&) { return SymbolRateText(r.OutSymbolRate); }

// The band a DVB-C or DVB-S carrier occupies; text 89 when the roll-off code
// names no factor, since then there is nothing to compute it from.
template <codes::RolloffList List>
QString OccupiedBand(const R& r, const C& c) {
  const auto hundredths = codes::RolloffHundredths(List, r.Rolloff);
  if (!hundredths) return codes::NoneText(c.lang);
  return codes::OccupiedBandText(r.OutSymbolRate, *hundredths, c.decimalSeparator);
}

template <codes::RolloffList List>
QString Rolloff(const R& r, const C& c) {
  return codes::RolloffText(List, r.Rolloff, c.lang, c.decimalSeparator);
}

const Field kDvbtFields[] = {
    {"frequency", Members<float>{&OutputRecord::DvbtFrequency, &R::OutFrequency}},
    {"fec", Members<uint8_t>{&OutputRecord::DvbtFec, &R::Fec}},
    {"mapping", Members<uint8_t>{&OutputRecord::DvbtMapping, &R::Mapping}},
    {"band", Members<uint8_t>{&OutputRecord::DvbtBand, &R::Band}},
    {"mode", Members<uint8_t>{&OutputRecord::DvbtMode, &R::Mode}},
    {"guard", Members<uint8_t>{&OutputRecord::DvbtGuard, &R::Guard}},
    {"indepth", Members<uint8_t>{&OutputRecord::DvbtInDepth, &R::InDepth}},
    {"cellidstatus", Members<uint8_t>{&OutputRecord::DvbtCellIdStatus, &R::CellIdStatus}},
    {"cellidvalue", Members<int32_t>{&OutputRecord::DvbtCellIdValue, &R::CellIdValue}},
};

// Each line holds a report caption text, a frame caption text and a frame row; list order is not
// row order, mapping on row 4 coming before mode on row 3.
const Line kDvbtLines[] = {
    {16, 16, 0, false, Frequency},
    {26, 26, 1, false, [](const R& r, const C& c) { return codes::BandwidthText(r.Band, c.lang); }},
    {27, 27, 2, false, [](const R& r, const C& c) { return codes::CodeRateText(r.Fec, c.lang); }},
    {34, 34, 4, false, [](const R& r, const C& c) { return codes::TerrestrialMappingText(r.Mapping, c.lang); }},
    {28, 28, 3, false, [](const R& r, const C& c) { return codes::TransmissionModeText(r.Mode, c.lang); }},
    {35, 35, 5, false, [](const R& r, const C& c) { return codes::GuardIntervalText(r.Guard, c.lang); }},
    {36, 36, 6, true, [](const R& r, const C& c) { return codes::EnabledText(r.InDepth != 0, c.lang); }},
    {29, 29, kLastRow, false,
     [](const R& r, const C& c) { return codes::OutputCellIdText(r.CellIdStatus, r.CellIdValue, c.lang); }},
};

// The unit keeps the symbol rate as int16_t, the loaded record as int32_t; CopyToLoaded widens it.
const Field kDvbcFields[] = {
    {"frequency", Members<float>{&OutputRecord::DvbcFrequency, &R::OutFrequency}},
    {"mapping", Members<uint8_t>{&OutputRecord::DvbcMapping, &R::Mapping}},
    {"rolloff", Members<uint8_t>{&OutputRecord::DvbcRolloff, &R::Rolloff}},
    {"symbolrate", Members<int16_t, int32_t>{&OutputRecord::DvbcSymbolRate, &R::OutSymbolRate}},
};

// The report captions the constellation "Mapping", the frame "Mode".
const Line kDvbcLines[] = {
    {16, 16, 0, false, Frequency},
    {34, 28, 1, false, [](const R& r, const C& c) { return codes::CableMappingText(r.Mapping, c.lang); }},
    {183, 183, 2, false, Rolloff<codes::RolloffList::Cable>},
    {17, 17, 3, false, SymbolRate},
    {26, 26, kLastRow, false, OccupiedBand<codes::RolloffList::Cable>},
};

const Field kDvbsFields[] = {
    {"frequency", Members<float>{&OutputRecord::DvbsFrequency, &R::OutFrequency}},
    {"fec", Members<uint8_t>{&OutputRecord::DvbsFec, &R::Fec}},
    {"rolloff", Members<uint8_t>{&OutputRecord::DvbsRolloff, &R::Rolloff}},
    {"symbolrate", Members<int16_t, int32_t>{&OutputRecord::DvbsSymbolRate, &R::OutSymbolRate}},
};

const Line kDvbsLines[] = {
    {16, 16, 0, false, Frequency},
    {27, 27, 1, false, [](const R& r, const C& c) { return codes::SatelliteCodeRateText(r.Fec, c.lang); }},
    {183, 183, 2, false, Rolloff<codes::RolloffList::Satellite>},
    {17, 17, 3, false, SymbolRate},
    {26, 26, kLastRow, false, OccupiedBand<codes::RolloffList::Satellite>},
};

const Field kEthFields[] = {
    {"macaddress", Members<Mac>{&OutputRecord::EthMacAddress, &R::MacAddress}},
    {"sourceip", Members<Ipv4>{&OutputRecord::EthSourceIp, &R::SourceIp}},
    {"sourceport", Members<int32_t>{&OutputRecord::EthSourcePort, &R::SourcePort}},
    {"destinationip", Members<Ipv4>{&OutputRecord::EthDestinationIp, &R::DestinationIp}},
    {"destinationport", Members<int32_t>{&OutputRecord::EthDestinationPort, &R::DestinationPort}},
    {"outputrate", Members<int32_t>{&OutputRecord::EthOutputRate, &R::OutputRate}},
    {"outputmode", Members<uint8_t>{&OutputRecord::EthOutputMode, &R::OutputMode}},
};

// The report names the transport on its own last line ("RTP"/"UDP"); the
// frame opens with it in other words. The report's output B rate has no unit.
const Line kEthLines[] = {
    {331, 331, 3, false,
     [](const R& r, const C& c) {
       // e.g. a rate of 2000 shows as 2000 Kbit/s, but as 2000 in output B's report line.
       return QString::number(r.OutputRate) + (c.reportOutputB ? QString() : QStringLiteral(" Kbit/s"));
     }},
    {326, 326, 4, false, [](const R& r, const C&) { return codes::MacAddressText(r.MacAddress); }},
    {327, 327, 1, false, [](const R& r, const C&) { return codes::Ipv4Text(r.SourceIp); }},
    {328, 328, 5, false, [](const R& r, const C&) { return QString::number(r.SourcePort); }},
    {329, 329, 2, false, [](const R& r, const C&) { return codes::Ipv4Text(r.DestinationIp); }},
    {330, 330, 6, false, [](const R& r, const C&) { return QString::number(r.DestinationPort); }},
    {372, 0, 0, false, [](const R& r, const C&) { return codes::IpOutputModeText(r.OutputMode); }},
    {0, 325, 0, false,
     [](const R& r, const C&) {
       // With a zero report caption this line appears only in the frame, as the line before it,
       // with a zero frame caption, appears only in the report. OutputMode 0 reads Multicast / RTP
       // and any other value UDP.
       return r.OutputMode != 0 ? QStringLiteral("UDP") : QStringLiteral("Multicast / RTP");
     }},
};

// Only DVB-T fills all three member pointers after the lines, and Ethernet none, so their readers
// must allow nullptr.
const KindTable kTables[] = {
    {OutputKind::Dvbt, 73, kDvbtFields, kDvbtLines, &OutputRecord::DvbtChannelName,
     &OutputRecord::DvbtChannelEntries, &OutputRecord::DvbtChannelName},
    {OutputKind::Dvbc, 182, kDvbcFields, kDvbcLines, &OutputRecord::DvbcChannelName,
     &OutputRecord::DvbcChannelEntries, nullptr},
    {OutputKind::Dvbs, 212, kDvbsFields, kDvbsLines, &OutputRecord::DvbsChannelName, nullptr, nullptr},
    {OutputKind::Eth, 324, kEthFields, kEthLines, nullptr, nullptr, nullptr},
};

}  // namespace

QString SymbolRateText(int32_t ksym) { return QString::number(ksym) + QStringLiteral(" Ksym/s"); }

// Linear search; a kind with no entry here gives nullptr.
const KindTable* TableOf(OutputKind kind) {
  for (const KindTable& t : kTables)
    if (t.kind == kind) return &t;
  return nullptr;
}

const KindTable* TableOf(const QString& outputType) { return TableOf(OutputKindOf(outputType)); }

// Returns the unit value of the first field whose members are all float, the frequency in the
// DVB-T, DVB-C and DVB-S tables; Ethernet has none and gives 0.
float FrequencyOf(const KindTable& t, const OutputRecord& out) {
  for (const Field& f : t.fields)
    if (const auto* m = std::get_if<Members<float>>(&f.members)) return out.*(m->unit);
  return 0;
}

void CopyToLoaded(const KindTable& t, const OutputRecord& out, LoadedConfigRecord& r) {
  // Assigns each field's loaded member from its unit member through that field's own Members type,
  // so the int16_t symbol rates are widened to int32_t on the way.
  for (const Field& f : t.fields)
    std::visit([&](const auto& m) { r.*(m.loaded) = out.*(m.unit); }, f.members);
}

}  // namespace outputfields
