/*
 * Fills s.LoadedConfig from a parsed INI document in two ways. LoadConfigFile, for applying, reads
 * the input, output, services, NIT and CAM groups. It takes each group's field list from the kind
 * table of the unit's own type, and the unit's current records give the defaults for missing or
 * unreadable keys. ViewConfigFile, for showing a file, derives the kinds from the file's own keys
 * and reads the input with empty defaults. Every key passes through WholeNumber, DecimalNumber or
 * HexNumber, which accept only plain text within range.
 */
#include "configfiles/configload.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "configfiles/configkinds.h"
#include "configfiles/filenames.h"
#include "configfiles/configreader.h"
#include "configfiles/inputfields.h"
#include "configfiles/outputfields.h"
#include "link/parsers/planname.h"
#include "state/appstate.h"
#include "state/capabilities.h"

namespace configload {

namespace {

const QString kInput = QStringLiteral("input");
const QString kOutput = QStringLiteral("output");

// One key: its value, or `def` when missing; the value when it converts, else
// the default converted (the default is the unit's own value, so it always does).
template <class T, class Convert>
T Read(const IniDocument& doc, const QString& section, const QString& key, T def, Convert convert) {
  // ProfileValue gives the text cut to the profile buffer. The separate presence test sends a
  // missing key straight to def; a key that is present but empty or does not convert also falls to
  // def.
  const QString text = ProfileValue(doc, section, key, QString());
  if (doc.value(section, key).has_value())
    if (const auto v = convert(text)) return static_cast<T>(*v);
  return def;
}

uint8_t ReadByte(const IniDocument& doc, const QString& section, const QString& key, uint8_t def) {
  // Out-of-range text gives def: "300" for a byte keeps the unit's value.
  return Read<uint8_t>(doc, section, key, def, [](const QString& t) { return WholeNumber(t, 0, 255); });
}
int32_t ReadLong(const IniDocument& doc, const QString& section, const QString& key, int32_t def) {
  return Read<int32_t>(doc, section, key, def,
                       [](const QString& t) { return WholeNumber(t, INT32_MIN, INT32_MAX); });
}
float ReadFloat(const IniDocument& doc, const QString& section, const QString& key, float def) {
  return Read<float>(doc, section, key, def, [](const QString& t) { return DecimalNumber(t); });
}
QString ReadText(const IniDocument& doc, const QString& section, const QString& key, const QString& def) {
  return ProfileValue(doc, section, key, def);
}

// "00:0A:35:01:02:FF" read part by part; a part that is missing or does not
// convert keeps the default's byte.
std::array<int16_t, 6> ReadMac(const IniDocument& doc, const QString& key, const std::array<int16_t, 6>& def) {
  std::array<int16_t, 6> out = def;
  // A missing key leaves all six bytes at the default. A present key replaces only the parts that
  // convert: "00:0A" sets bytes 0 and 1 and keeps the other four, and a part "1FF" fails the 0 to
  // 255 range.
  if (!doc.value(kOutput, key)) return out;
  const QStringList parts = ProfileValue(doc, kOutput, key).split(u':');
  for (size_t k = 0; k < out.size(); ++k)
    if (static_cast<qsizetype>(k) < parts.size())
      if (const auto v = HexNumber(parts[static_cast<qsizetype>(k)], 0, 255)) out[k] = static_cast<int16_t>(*v);
  return out;
}

std::array<int16_t, 4> ReadIp(const IniDocument& doc, const QString& key, const std::array<int16_t, 4>& def) {
  std::array<int16_t, 4> out = def;
  if (!doc.value(kOutput, key)) return out;
  // Parts are decimal here: "192.168.1" sets the first three bytes, and the fourth keeps the
  // default's.
  const QStringList parts = ProfileValue(doc, kOutput, key).split(u'.');
  for (size_t k = 0; k < out.size(); ++k)
    if (static_cast<qsizetype>(k) < parts.size())
      if (const auto v = WholeNumber(parts[static_cast<qsizetype>(k)], 0, 255)) out[k] = static_cast<int16_t>(*v);
  return out;
}

// One setting into the loaded record's form `v`, by that form; `def` when
// the key is missing or unreadable.
template <class Default>
void ReadSetting(float& v, const IniDocument& doc, const QString& section, const QString& key, Default def) {
  // Every float field reads through DecimalNumber whatever type the unit record's value has, so
  // that default is cast to float first.
  v = ReadFloat(doc, section, key, static_cast<float>(def));
}
void ReadSetting(uint8_t& v, const IniDocument& doc, const QString& section, const QString& key, uint8_t def) {
  v = ReadByte(doc, section, key, def);
}
void ReadSetting(int32_t& v, const IniDocument& doc, const QString& section, const QString& key, int32_t def) {
  v = ReadLong(doc, section, key, def);
}
void ReadSetting(std::array<int16_t, 6>& v, const IniDocument& doc, const QString&, const QString& key,
                 const std::array<int16_t, 6>& def) {
  v = ReadMac(doc, key, def);
}
void ReadSetting(std::array<int16_t, 4>& v, const IniDocument& doc, const QString&, const QString& key,
                 const std::array<int16_t, 4>& def) {
  v = ReadIp(doc, key, def);
}

// Every setting of a kind's table from `section`, each missing or unreadable
// one taking its value in the unit's record `def`.
template <class Fields, class Record>
void ReadFields(LoadedConfigRecord& r, const IniDocument& doc, const QString& section, const Fields& fields,
                const Record& def) {
  // Each table entry's variant holds two member pointers, one into the loaded record and one into
  // the unit record. The visitor picks the ReadSetting overload by the loaded member's type. The
  // MAC and IP overloads ignore `section` and always read from the output section.
  for (const auto& f : fields)
    std::visit([&](const auto& m) { ReadSetting(r.*(m.loaded), doc, section, QString::fromLatin1(f.key), def.*(m.unit)); },
               f.members);
}

void LoadInput(AppState& s, const IniDocument& doc, int16_t i) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const InputRecord& in = s.Input[static_cast<size_t>(i)];
  const inputfields::KindTable* table = inputfields::TableOf(s.InputType[static_cast<size_t>(i)]);
  // An input type without a kind table reads nothing into the record.
  if (!table) return;
  ReadFields(r, doc, kInput, table->fields, in);
  // The name is looked up in this input's plan entries with the frequency just read, so it follows
  // the file's value or else the unit's.
  if (table->planEntries) r.InChannelName = ChannelPlanName(in.*(table->planEntries), r.InFrequency);
}

void LoadOutput(AppState& s, const IniDocument& doc, int16_t o) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const OutputRecord& a = s.Output[0];
  const OutputKind kind = OutputKindOf(s.OutputType[static_cast<size_t>(o)]);
  const outputfields::KindTable* table = outputfields::TableOf(kind);
  if (!table) return;
  // With a twin input, a DVB-T or DVB-C output on tab 1 takes nothing from the file. All modulator
  // values and both channel names come from output A; only the second frequency comes from the
  // unit's output B record.
  const bool sharedModulator = s.HasTwinInput != 0 && o == 1 && (kind == OutputKind::Dvbt || kind == OutputKind::Dvbc);
  if (sharedModulator) {
    // The unit holds one set of modulator settings: channel B is shown with
    // output A's and keeps B's own frequency beside them.
    outputfields::CopyToLoaded(*table, a, r);
    r.OutFrequencyB = outputfields::FrequencyOf(*table, s.Output[1]);
    r.OutChannelName = ChannelPlanName(a.*(table->planEntries), r.OutFrequency);
    r.OutChannelNameB = ChannelPlanName(a.*(table->planEntries), r.OutFrequencyB);
    return;
  }
  // Otherwise the file's output keys are read with the chosen output's values as defaults, while
  // the plan entries for the channel name still come from output A.
  ReadFields(r, doc, kOutput, table->fields, s.Output[static_cast<size_t>(o)]);
  if (table->planEntries) r.OutChannelName = ChannelPlanName(a.*(table->planEntries), r.OutFrequency);
  else r.OutChannelName.clear();
}

void LoadNit(AppState& s, const IniDocument& doc, int16_t i) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const QString value = QStringLiteral("value");
  const QString state = QStringLiteral("state");
  const QString networkId = QStringLiteral("networkid");
  const QString transportId = QStringLiteral("transportid");
  const QString networkName = QStringLiteral("networkname");
  // Without NIT generation, each identifier lives in its own section with a state key and a value
  // key, defaulting to the unit's NIT record for input i. The network name is read only when the
  // NIT carries one.
  if (!GeneratesNit(s)) {
    const NitRecord& nit = s.Nit[static_cast<size_t>(i)];
    r.NetworkIdState = ReadByte(doc, networkId, state, nit.NetworkIdState);
    r.NetworkId = ReadLong(doc, networkId, value, nit.NetworkId);
    r.TransportIdState = ReadByte(doc, transportId, state, nit.TransportIdState);
    r.TransportId = ReadLong(doc, transportId, value, nit.TransportId);
    if (NitCarriesNetworkName(s)) r.NetworkName = ReadText(doc, networkName, value, nit.NetworkName).trimmed();
    return;
  }
  const NitGeneratorRecord& gen = s.NitGenerator[static_cast<size_t>(i)];
  r.OriginalNetworkId = ReadLong(doc, QStringLiteral("originalnetworkid"), value, gen.OriginalNetworkId);
  r.TransportId = ReadLong(doc, transportId, value, gen.TransportId);
  // A transport identifier of 0 in the file falls back to the generator's value, and so does a
  // network identifier of 0. The original network identifier and the private data keep a 0 read
  // from the file.
  if (r.TransportId == 0) r.TransportId = gen.TransportId;
  r.NetworkId = ReadLong(doc, networkId, value, gen.NetworkId);
  if (r.NetworkId == 0) r.NetworkId = gen.NetworkId;
  r.PrivateData = ReadLong(doc, QStringLiteral("privatedata"), value, gen.PrivateData);
  r.NetworkName = ReadText(doc, networkName, value, gen.NetworkName).trimmed();
}

void LoadCam(AppState& s, const IniDocument& doc) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const QString cam = QStringLiteral("camconfig");
  // The CAM defaults are fixed numbers, not the unit's values: mode 0, monitor 1, timeout timer
  // 2000, polling timer 100, and 1000 for both delays.
  r.CamMode = ReadByte(doc, cam, QStringLiteral("mode"), 0);
  r.CamMonitor = ReadByte(doc, cam, QStringLiteral("monitor"), 1);
  r.CamTimeoutTimer = ReadLong(doc, cam, QStringLiteral("timeouttimer"), 2000);
  r.CamPollingTimer = ReadLong(doc, cam, QStringLiteral("pollingtimer"), 100);
  r.CamPmtToCaPmtDelay = ReadLong(doc, cam, QStringLiteral("pmttocapmtdelay"), 1000);
  r.CamCaPmtToCaPmtDelay = ReadLong(doc, cam, QStringLiteral("capmttocapmtdelay"), 1000);
  r.CamAudio = ReadAudioLines(doc);
}

QString DialogTitle(const AppState& s) {
  return GetLangString(s.LanguageCode, 105) + u' ' + s.BrandName + u' ' + GetLangString(s.LanguageCode, 175);
}

}  // namespace

std::optional<int64_t> WholeNumber(const QString& text, int64_t lo, int64_t hi) {
  const QString t = text.trimmed();
  // Skips one leading sign. Empty text and a bare "+" are rejected, as is text over 20 characters,
  // before any conversion. "  -12 " gives -12; "1e3" fails the digit check; "256" with hi 255
  // fails the range.
  const qsizetype at = (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) ? 1 : 0;
  if (at == t.size() || t.size() > 20) return std::nullopt;
  for (qsizetype k = at; k < t.size(); ++k)
    if (t[k] < u'0' || t[k] > u'9') return std::nullopt;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (!ok || v < lo || v > hi) return std::nullopt;
  return v;
}

std::optional<float> DecimalNumber(const QString& text) {
  const QString t = text.trimmed();
  // Digits with at most one "." and an optional sign; no exponent, no
  // grouping, no "nan" or "inf".
  const qsizetype at = (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) ? 1 : 0;
  // "-.5" gives -0.5; "." fails for lack of a digit; "1.2.3" fails at the second point; "1,5"
  // fails at the comma.
  bool digit = false;
  bool point = false;
  for (qsizetype k = at; k < t.size(); ++k) {
    if (t[k] >= u'0' && t[k] <= u'9') {
      digit = true;
    } else if (t[k] == u'.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);  // QString's conversion is the C locale's
  // A value past float's largest magnitude is rejected, not turned into infinity by the cast.
  if (!ok || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<int64_t> HexNumber(const QString& text, int64_t lo, int64_t hi) {
  const QString t = text.trimmed();
  // Text over eight characters fails before conversion; "FF" gives 255, and any value outside [lo,
  // hi] fails.
  if (t.isEmpty() || t.size() > 8) return std::nullopt;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok, 16);
  if (!ok || v < lo || v > hi) return std::nullopt;
  return v;
}

platform::FileRequest LoadDialogRequest(const AppState& s, int16_t i, int16_t o,
                                        const platform::FileRequest& previous) {
  platform::FileRequest r = previous;
  r.title = DialogTitle(s);
  r.startFolder = ::SaveFolder(s);
  // For a satellite input on a DVB-T output, the dialog opens on "default.s2t" with filter "Text
  // File (*.s2t)|*.s2t" and extension "S2T".
  if (const auto kind = ConfigFileKind(s.InputType[static_cast<size_t>(i)], s.OutputType[static_cast<size_t>(o)])) {
    r.filter = ConfigFileFilter(*kind);
    r.defaultExtension = ConfigDefaultExtension(*kind);
    r.fileName = QStringLiteral("default.") + *kind;
    r.filterIndex = 1;
  }
  return r;
}

platform::FileRequest InfoDialogRequest(const AppState& s, const platform::FileRequest& previous) {
  platform::FileRequest r = previous;
  r.title = DialogTitle(s);
  r.filter = QStringLiteral(
      "Text File (*.s2t, *.s2c, *.s2s, *.t2t, *.t2c, *.t2s, *.a2t, *.a2c, *.a2s, *.s2e, *.t2e, *.a2e)|"
      "*.s2t;*.s2c;*.s2s;*.t2t;*.t2c;*.t2s;*.a2t;*.a2c;*.a2s;*.s2e;*.t2e;*.a2e");
  r.filterIndex = 1;
  r.startFolder = ::SaveFolder(s);
  return r;
}

// Input channel i picks the input table and the NIT record. Output tab o picks the output table
// and decides whether the service lines' decrypt column is read.
void LoadConfigFile(AppState& s, const IniDocument& doc, int16_t i, int16_t o) {
  LoadInput(s, doc, i);
  LoadOutput(s, doc, o);
  s.LoadedConfig.Services = ReadServiceLines(doc, DecryptFieldTaken(s, o));
  LoadNit(s, doc, i);
  LoadCam(s, doc);
}

QString ViewedInputKind(const IniDocument& doc) {
  const QString f = ProfileValue(doc, kInput, QStringLiteral("frequency"), QString());
  // An empty or missing frequency is ASI, "474.000" is terrestrial and "11766" is satellite.
  if (f.isEmpty()) return QStringLiteral("DVB-ASI");
  return f.contains(u'.') ? QStringLiteral("DVB-DTT") : QStringLiteral("DVB-SAT");
}

QString ViewedOutputKind(const IniDocument& doc) {
  const QString f = ProfileValue(doc, kOutput, QStringLiteral("frequency"), QString());
  // A frequency without a ".", a missing one included, marks an IP output before the cable test is
  // made.
  if (!f.contains(u'.')) return QStringLiteral("DVB-ETH");
  // A cable file names its roll-off and symbol rate but no code rate; a
  // satellite output file names all three.
  if (doc.value(kOutput, QStringLiteral("rolloff")) && doc.value(kOutput, QStringLiteral("symbolrate")) &&
      !doc.value(kOutput, QStringLiteral("fec")))
    return QStringLiteral("DVB-C");
  const auto mhz = DecimalNumber(f);
  // A frequency that does not convert counts as DVB-T; "1200.5" gives DVB-S and "474.0" gives
  // DVB-T.
  return mhz && *mhz >= 950.0f ? QStringLiteral("DVB-S") : QStringLiteral("DVB-T");
}

ViewedKinds ViewConfigFile(AppState& s, const IniDocument& doc, int16_t outputTab) {
  LoadedConfigRecord& r = s.LoadedConfig;
  ViewedKinds kinds{ViewedInputKind(doc), ViewedOutputKind(doc)};

  // The file alone tells the input's values: a missing key reads as 0.
  if (const inputfields::KindTable* table = inputfields::TableOf(kinds.Tuner)) {
    // A value-initialised InputRecord gives the defaults. The channel name comes from
    // FrequencyToChannelName rather than from the unit's plan entries.
    ReadFields(r, doc, kInput, table->fields, InputRecord{});
    if (table->planEntries) r.InChannelName = FrequencyToChannelName(r.InFrequency);
  }

  // Tab 1 takes output B's values as defaults; any other tab value takes output A's.
  const OutputRecord& out = s.Output[static_cast<size_t>(outputTab == 1 ? 1 : 0)];
  if (const outputfields::KindTable* table = outputfields::TableOf(kinds.Modulatore)) {
    ReadFields(r, doc, kOutput, table->fields, out);
    if (table->channelName) r.OutChannelName = FrequencyToChannelName(r.OutFrequency);
    else r.OutChannelName.clear();
  }

  r.Services = ReadServiceLines(doc, DecryptFieldTaken(s, outputTab));
  return kinds;
}

}  // namespace configload
