#include "configfiles/configload.h"

#include <QStringList>
#include <cmath>
#include <limits>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "configfiles/configkinds.h"
#include "configfiles/filenames.h"
#include "configfiles/configreader.h"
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
  const QString text = ProfileValue(doc, section, key, QString());
  if (doc.value(section, key).has_value())
    if (const auto v = convert(text)) return static_cast<T>(*v);
  return def;
}

uint8_t ReadByte(const IniDocument& doc, const QString& section, const QString& key, uint8_t def) {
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
  const QStringList parts = ProfileValue(doc, kOutput, key).split(u'.');
  for (size_t k = 0; k < out.size(); ++k)
    if (static_cast<qsizetype>(k) < parts.size())
      if (const auto v = WholeNumber(parts[static_cast<qsizetype>(k)], 0, 255)) out[k] = static_cast<int16_t>(*v);
  return out;
}

void ReadDvbt(LoadedConfigRecord& r, const IniDocument& doc, const OutputRecord& def) {
  r.Fec = ReadByte(doc, kOutput, QStringLiteral("fec"), def.DvbtFec);
  r.Mapping = ReadByte(doc, kOutput, QStringLiteral("mapping"), def.DvbtMapping);
  r.Mode = ReadByte(doc, kOutput, QStringLiteral("mode"), def.DvbtMode);
  r.Guard = ReadByte(doc, kOutput, QStringLiteral("guard"), def.DvbtGuard);
  r.Band = ReadByte(doc, kOutput, QStringLiteral("band"), def.DvbtBand);
  r.InDepth = ReadByte(doc, kOutput, QStringLiteral("indepth"), def.DvbtInDepth);
  r.CellIdStatus = ReadByte(doc, kOutput, QStringLiteral("cellidstatus"), def.DvbtCellIdStatus);
  r.CellIdValue = ReadLong(doc, kOutput, QStringLiteral("cellidvalue"), def.DvbtCellIdValue);
}

void ReadDvbc(LoadedConfigRecord& r, const IniDocument& doc, const OutputRecord& def) {
  r.Mapping = ReadByte(doc, kOutput, QStringLiteral("mapping"), def.DvbcMapping);
  r.Rolloff = ReadByte(doc, kOutput, QStringLiteral("rolloff"), def.DvbcRolloff);
  r.OutSymbolRate = ReadLong(doc, kOutput, QStringLiteral("symbolrate"), def.DvbcSymbolRate);
}

void ReadDvbs(LoadedConfigRecord& r, const IniDocument& doc, const OutputRecord& def) {
  r.Fec = ReadByte(doc, kOutput, QStringLiteral("fec"), def.DvbsFec);
  r.Rolloff = ReadByte(doc, kOutput, QStringLiteral("rolloff"), def.DvbsRolloff);
  r.OutSymbolRate = ReadLong(doc, kOutput, QStringLiteral("symbolrate"), def.DvbsSymbolRate);
}

void ReadEth(LoadedConfigRecord& r, const IniDocument& doc, const OutputRecord& def) {
  r.OutChannelName.clear();
  r.MacAddress = ReadMac(doc, QStringLiteral("macaddress"), def.EthMacAddress);
  r.SourceIp = ReadIp(doc, QStringLiteral("sourceip"), def.EthSourceIp);
  r.SourcePort = ReadLong(doc, kOutput, QStringLiteral("sourceport"), def.EthSourcePort);
  r.DestinationIp = ReadIp(doc, QStringLiteral("destinationip"), def.EthDestinationIp);
  r.DestinationPort = ReadLong(doc, kOutput, QStringLiteral("destinationport"), def.EthDestinationPort);
  r.OutputRate = ReadLong(doc, kOutput, QStringLiteral("outputrate"), def.EthOutputRate);
  r.OutputMode = ReadByte(doc, kOutput, QStringLiteral("outputmode"), def.EthOutputMode);
}

void LoadInput(AppState& s, const IniDocument& doc, int16_t i) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const InputRecord& in = s.Input[static_cast<size_t>(i)];
  switch (InputKindOf(s.InputType[static_cast<size_t>(i)])) {
    case InputKind::Satellite:
      r.InFrequency = ReadFloat(doc, kInput, QStringLiteral("frequency"), static_cast<float>(in.SatFrequency));
      r.InSymbolRate = ReadLong(doc, kInput, QStringLiteral("symbolrate"), in.SatSymbolRate);
      r.InPolarization = ReadByte(doc, kInput, QStringLiteral("polarization"), in.SatPolarization);
      r.InTone = ReadByte(doc, kInput, QStringLiteral("tone"), in.SatTone);
      r.InOscillator = ReadByte(doc, kInput, QStringLiteral("oscillator"), in.SatOscillator);
      break;
    case InputKind::Terrestrial:
      r.InFrequency = ReadFloat(doc, kInput, QStringLiteral("frequency"), in.DttFrequency);
      r.InBand = ReadByte(doc, kInput, QStringLiteral("band"), in.DttBand);
      r.InChannelName = ChannelPlanName(in.DttChannelEntries, r.InFrequency);
      break;
    case InputKind::Asi:
    case InputKind::None:
      break;
  }
}

void LoadOutput(AppState& s, const IniDocument& doc, int16_t o) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const OutputRecord& a = s.Output[0];
  const OutputRecord& b = s.Output[1];
  const OutputRecord& out = s.Output[static_cast<size_t>(o)];
  const OutputKind kind = OutputKindOf(s.OutputType[static_cast<size_t>(o)]);
  const bool sharedModulator = s.HasTwinInput != 0 && o == 1 && (kind == OutputKind::Dvbt || kind == OutputKind::Dvbc);
  if (sharedModulator) {
    // The unit holds one set of modulator settings: channel B is shown with
    // output A's and keeps B's own frequency beside them.
    if (kind == OutputKind::Dvbt) {
      r.OutFrequency = a.DvbtFrequency;
      r.OutFrequencyB = b.DvbtFrequency;
      r.OutChannelName = ChannelPlanName(a.DvbtChannelEntries, r.OutFrequency);
      r.OutChannelNameB = ChannelPlanName(a.DvbtChannelEntries, r.OutFrequencyB);
      r.Fec = a.DvbtFec;
      r.Mapping = a.DvbtMapping;
      r.Mode = a.DvbtMode;
      r.Guard = a.DvbtGuard;
      r.Band = a.DvbtBand;
      r.InDepth = a.DvbtInDepth;
      r.CellIdStatus = a.DvbtCellIdStatus;
      r.CellIdValue = a.DvbtCellIdValue;
    } else {
      r.OutFrequency = a.DvbcFrequency;
      r.OutFrequencyB = b.DvbcFrequency;
      r.OutChannelName = ChannelPlanName(a.DvbcChannelEntries, r.OutFrequency);
      r.OutChannelNameB = ChannelPlanName(a.DvbcChannelEntries, r.OutFrequencyB);
      r.Mapping = a.DvbcMapping;
      r.Rolloff = a.DvbcRolloff;
      r.OutSymbolRate = a.DvbcSymbolRate;
    }
    return;
  }
  switch (kind) {
    case OutputKind::Dvbt:
      r.OutFrequency = ReadFloat(doc, kOutput, QStringLiteral("frequency"), out.DvbtFrequency);
      r.OutChannelName = ChannelPlanName(a.DvbtChannelEntries, r.OutFrequency);
      ReadDvbt(r, doc, out);
      break;
    case OutputKind::Dvbc:
      r.OutFrequency = ReadFloat(doc, kOutput, QStringLiteral("frequency"), out.DvbcFrequency);
      r.OutChannelName = ChannelPlanName(a.DvbcChannelEntries, r.OutFrequency);
      ReadDvbc(r, doc, out);
      break;
    case OutputKind::Dvbs:
      r.OutFrequency = ReadFloat(doc, kOutput, QStringLiteral("frequency"), out.DvbsFrequency);
      r.OutChannelName.clear();
      ReadDvbs(r, doc, out);
      break;
    case OutputKind::Eth:
      ReadEth(r, doc, out);
      break;
    case OutputKind::Other:
      break;
  }
}

void LoadNit(AppState& s, const IniDocument& doc, int16_t i) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const QString value = QStringLiteral("value");
  const QString state = QStringLiteral("state");
  const QString networkId = QStringLiteral("networkid");
  const QString transportId = QStringLiteral("transportid");
  const QString networkName = QStringLiteral("networkname");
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
  if (r.TransportId == 0) r.TransportId = gen.TransportId;
  r.NetworkId = ReadLong(doc, networkId, value, gen.NetworkId);
  if (r.NetworkId == 0) r.NetworkId = gen.NetworkId;
  r.PrivateData = ReadLong(doc, QStringLiteral("privatedata"), value, gen.PrivateData);
  r.NetworkName = ReadText(doc, networkName, value, gen.NetworkName).trimmed();
}

void LoadCam(AppState& s, const IniDocument& doc) {
  LoadedConfigRecord& r = s.LoadedConfig;
  const QString cam = QStringLiteral("camconfig");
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
  if (!ok || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<int64_t> HexNumber(const QString& text, int64_t lo, int64_t hi) {
  const QString t = text.trimmed();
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

void LoadConfigFile(AppState& s, const IniDocument& doc, int16_t i, int16_t o) {
  LoadInput(s, doc, i);
  LoadOutput(s, doc, o);
  s.LoadedConfig.Services = ReadServiceLines(doc, DecryptFieldTaken(s, o));
  LoadNit(s, doc, i);
  LoadCam(s, doc);
}

QString ViewedInputKind(const IniDocument& doc) {
  const QString f = ProfileValue(doc, kInput, QStringLiteral("frequency"), QString());
  if (f.isEmpty()) return QStringLiteral("DVB-ASI");
  return f.contains(u'.') ? QStringLiteral("DVB-DTT") : QStringLiteral("DVB-SAT");
}

QString ViewedOutputKind(const IniDocument& doc) {
  const QString f = ProfileValue(doc, kOutput, QStringLiteral("frequency"), QString());
  if (!f.contains(u'.')) return QStringLiteral("DVB-ETH");
  // A cable file names its roll-off and symbol rate but no code rate; a
  // satellite output file names all three.
  if (doc.value(kOutput, QStringLiteral("rolloff")) && doc.value(kOutput, QStringLiteral("symbolrate")) &&
      !doc.value(kOutput, QStringLiteral("fec")))
    return QStringLiteral("DVB-C");
  const auto mhz = DecimalNumber(f);
  return mhz && *mhz >= 950.0f ? QStringLiteral("DVB-S") : QStringLiteral("DVB-T");
}

ViewedKinds ViewConfigFile(AppState& s, const IniDocument& doc, int16_t outputTab) {
  LoadedConfigRecord& r = s.LoadedConfig;
  ViewedKinds kinds{ViewedInputKind(doc), ViewedOutputKind(doc)};

  if (kinds.Tuner == u"DVB-SAT") {
    r.InFrequency = ReadFloat(doc, kInput, QStringLiteral("frequency"), 0);
    r.InSymbolRate = ReadLong(doc, kInput, QStringLiteral("symbolrate"), 0);
    r.InPolarization = ReadByte(doc, kInput, QStringLiteral("polarization"), 0);
    r.InTone = ReadByte(doc, kInput, QStringLiteral("tone"), 0);
    r.InOscillator = ReadByte(doc, kInput, QStringLiteral("oscillator"), 0);
  } else if (kinds.Tuner == u"DVB-DTT") {
    r.InFrequency = ReadFloat(doc, kInput, QStringLiteral("frequency"), 0);
    r.InBand = ReadByte(doc, kInput, QStringLiteral("band"), 0);
    r.InChannelName = FrequencyToChannelName(r.InFrequency);
  }

  const OutputRecord& out = s.Output[static_cast<size_t>(outputTab == 1 ? 1 : 0)];
  if (kinds.Modulatore == u"DVB-T") {
    r.OutFrequency = ReadFloat(doc, kOutput, QStringLiteral("frequency"), out.DvbtFrequency);
    r.OutChannelName = FrequencyToChannelName(r.OutFrequency);
    ReadDvbt(r, doc, out);
  } else if (kinds.Modulatore == u"DVB-C") {
    r.OutFrequency = ReadFloat(doc, kOutput, QStringLiteral("frequency"), out.DvbcFrequency);
    r.OutChannelName = FrequencyToChannelName(r.OutFrequency);
    ReadDvbc(r, doc, out);
  } else if (kinds.Modulatore == u"DVB-S") {
    r.OutFrequency = ReadFloat(doc, kOutput, QStringLiteral("frequency"), out.DvbsFrequency);
    r.OutChannelName = FrequencyToChannelName(r.OutFrequency);
    ReadDvbs(r, doc, out);
  } else {
    ReadEth(r, doc, out);
  }

  r.Services = ReadServiceLines(doc, DecryptFieldTaken(s, outputTab));
  return kinds;
}

}  // namespace configload
