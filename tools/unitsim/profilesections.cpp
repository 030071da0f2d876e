// The per-input, per-channel and per-slot sections of a profile.
#include <algorithm>

#include "profilereader.h"

namespace unitsim {

namespace {

// Index 0 is input/channel/slot a, index 1 is b; any other index is out of bounds.
const QString kSuffix[2] = {QStringLiteral("_a"), QStringLiteral("_b")};

// Section("input", 1) gives "input_b".
QString Section(const char* name, int index) { return QLatin1String(name) + kSuffix[index]; }

// The presence of the section replaces the whole list, so an empty [services_x] clears the input's
// services; an absent one keeps those from before.
void ReadServices(ProfileReader& r, InputState& in, const QString& section) {
  if (!r.doc().hasSection(section)) return;
  in.services.clear();
  for (const QString& key : r.doc().keys(section)) {
    const QString value = r.raw(section, key).value_or(QString());
    // LETTER, NAME; a name may itself hold commas, as some units send them.
    const qsizetype comma = value.indexOf(u',');
    // The key must parse as 1..65535 but is stored as trimmed text, so "0042" stays "0042" and
    // must be matched in that form.
    if (!ProfileReader::readNumber(key, 1, 65535) || comma < 0) {
      r.fail(section, key, QStringLiteral("a service id = LETTER, NAME"));
      // Services read before the bad key stay in the list.
      return;
    }
    Service svc;
    svc.id = key.trimmed();
    svc.letter = value.left(comma).trimmed();
    // Only the first comma splits: "V, News, Sport" gives letter "V" and name "News, Sport".
    svc.name = value.mid(comma + 1).trimmed();
    // The bitrate comes from the letter alone; the profile cannot set it per service.
    svc.bitrate = TypicalBitrate(svc.letter);
    in.services.push_back(svc);
  }
}

void ReadInput(ProfileReader& r, InputState& in, const QString& section) {
  r.flag(section, QStringLiteral("signal"), in.signal);
  r.flag(section, QStringLiteral("downloading"), in.downloading);
  // Runs whether the flag came from this document or from a base, so any input left downloading
  // restarts at 0 percent.
  if (in.downloading) in.downloadPercent = 0;
  // -1 is allowed for level and quality; the upper bound is only int32.
  r.number(section, QStringLiteral("level"), in.level, -1, INT32_MAX);
  r.number(section, QStringLiteral("quality"), in.quality, -1, INT32_MAX);
  r.number(section, QStringLiteral("network_id"), in.networkId, 0, 65535);
  r.number(section, QStringLiteral("transport_id"), in.transportId, 0, 65535);
  r.number(section, QStringLiteral("if_khz"), in.sat.ifKhz, INT32_MIN, INT32_MAX);
  r.number(section, QStringLiteral("symbol_rate"), in.sat.symbolRate, 0, 100000);
  r.number(section, QStringLiteral("search"), in.sat.search, INT32_MIN, INT32_MAX);
  r.number(section, QStringLiteral("tone"), in.sat.tone, 0, 255);
  r.number(section, QStringLiteral("polarization"), in.sat.polarization, 0, 2);
  r.number(section, QStringLiteral("oscillator"), in.sat.oscillator, 0, 255);
  r.number(section, QStringLiteral("frequency_khz"), in.dtt.frequencyKhz, 0, INT32_MAX);
  r.number(section, QStringLiteral("band"), in.dtt.band, 0, 3);
  r.number(section, QStringLiteral("offset_hz"), in.dtt.offsetHz, INT32_MIN, INT32_MAX);
  r.number(section, QStringLiteral("fec"), in.dtt.fec, 0, 8);
  r.number(section, QStringLiteral("mapping"), in.dtt.mapping, 0, 3);
  r.number(section, QStringLiteral("mode"), in.dtt.mode, 0, 5);
  r.number(section, QStringLiteral("guard"), in.dtt.guard, 0, 6);
  r.number(section, QStringLiteral("cell_id"), in.dtt.cellId, 0, 65535);
  r.number(section, QStringLiteral("bitrate"), in.asi.bitrate, 0, INT32_MAX);
  r.number(section, QStringLiteral("packet_size"), in.asi.packetSize, 0, 32767);
}

// Returns true when the key is absent. Octets are written as they parse, so "10.0.0.x" leaves 10,
// 0, 0 written and returns false. "10.0.0" fails on the part count before writing anything.
bool ReadAddress(ProfileReader& r, const QString& section, const char* key, std::array<int, 4>& ip) {
  const auto v = r.raw(section, QLatin1String(key));
  if (!v) return true;
  const QStringList parts = v->split(u'.');
  if (parts.size() != 4) return false;
  for (int k = 0; k < 4; ++k) {
    const auto n = ProfileReader::readNumber(parts[k], 0, 255);
    if (!n) return false;
    ip[k] = static_cast<int>(*n);
  }
  return true;
}

}  // namespace

// Both inputs are read before routes, which look services up by input.
void ReadInputSections(ProfileReader& r, Profile& p) {
  for (int i = 0; i < 2; ++i) {
    ReadInput(r, p.state.inputs[i], Section("input", i));
    ReadServices(r, p.state.inputs[i], Section("services", i));
  }
}

void ReadOutputSection(ProfileReader& r, Profile& p) {
  const QString o = QStringLiteral("output");
  Modulator& m = p.state.out;
  r.number(o, QStringLiteral("dvbt_khz"), m.dvbtKhz, 0, INT32_MAX);
  r.number(o, QStringLiteral("dvbt_fec"), m.dvbtFec, 0, 8);
  r.number(o, QStringLiteral("dvbt_mapping"), m.dvbtMapping, 0, 3);
  r.number(o, QStringLiteral("dvbt_band"), m.dvbtBand, 0, 3);
  r.number(o, QStringLiteral("dvbt_mode"), m.dvbtMode, 0, 5);
  r.number(o, QStringLiteral("dvbt_guard"), m.dvbtGuard, 0, 6);
  r.number(o, QStringLiteral("dvbt_in_depth"), m.dvbtInDepth, 0, 1);
  r.number(o, QStringLiteral("dvbt_cell_id_status"), m.dvbtCellIdStatus, 0, 1);
  r.number(o, QStringLiteral("dvbt_cell_id"), m.dvbtCellId, 0, 65535);
  r.number(o, QStringLiteral("dvbc_khz"), m.dvbcKhz, 0, INT32_MAX);
  r.number(o, QStringLiteral("dvbc_mapping"), m.dvbcMapping, 0, 4);
  r.number(o, QStringLiteral("dvbc_rolloff"), m.dvbcRolloff, 0, 2);
  r.number(o, QStringLiteral("dvbc_symbol_rate"), m.dvbcSymbolRate, 0, 32767);
  r.number(o, QStringLiteral("dvbs_khz"), m.dvbsKhz, 0, INT32_MAX);
  r.number(o, QStringLiteral("dvbs_fec"), m.dvbsFec, 0, 4);
  r.number(o, QStringLiteral("dvbs_rolloff"), m.dvbsRolloff, 0, 2);
  r.number(o, QStringLiteral("dvbs_symbol_rate"), m.dvbsSymbolRate, 0, 32767);
  r.number(o, QStringLiteral("eth_rate"), m.ethRate, 0, INT32_MAX);
  r.number(o, QStringLiteral("eth_source_port"), m.ethSourcePort, 0, 65535);
  r.number(o, QStringLiteral("eth_destination_port"), m.ethDestinationPort, 0, 65535);
  r.number(o, QStringLiteral("eth_mode"), m.ethMode, 0, 1);
  // Short-circuit: if the source address fails, the destination is not read, and one error covers
  // both keys.
  if (!ReadAddress(r, o, "eth_source_ip", m.ethSourceIp) || !ReadAddress(r, o, "eth_destination_ip", m.ethDestinationIp))
    r.fail(o, QStringLiteral("eth_..._ip"), QStringLiteral("four octets joined by ."));
  // Parts are hex with no 0x, e.g. "00:1A:2B:3C:4D:5E". A bad part stops parsing, but the bytes
  // before it are already written.
  if (const auto mac = r.raw(o, QStringLiteral("eth_mac"))) {
    const QStringList parts = mac->split(u':');
    bool ok = parts.size() == 6;
    for (int k = 0; ok && k < 6; ++k) {
      const auto n = ProfileReader::readNumber(parts[k], 0, 255, 16);
      ok = n.has_value();
      if (ok) m.ethMac[k] = static_cast<int>(*n);
    }
    if (!ok) r.fail(o, QStringLiteral("eth_mac"), QStringLiteral("six hex bytes joined by :"));
  }
}

void ReadChannelSections(ProfileReader& r, Profile& p) {
  for (int c = 0; c < 2; ++c) {
    const QString sec = Section("channel", c);
    NitState& n = p.state.nit[c];
    r.number(sec, QStringLiteral("nit_network_id_state"), n.networkIdState, 0, 1);
    r.number(sec, QStringLiteral("nit_network_id"), n.networkId, 0, 65535);
    r.number(sec, QStringLiteral("nit_transport_id_state"), n.transportIdState, 0, 1);
    r.number(sec, QStringLiteral("nit_transport_id"), n.transportId, 0, 65535);
    r.number(sec, QStringLiteral("nit_original_network_id"), n.originalNetworkId, 0, 65535);
    r.number(sec, QStringLiteral("nit_private_data"), n.privateData, 0, INT32_MAX);
    r.text(sec, QStringLiteral("nit_network_name"), n.networkName);
    // A present list first zeroes every position and then fills them in order. Entries beyond
    // kMaxPositions are ignored, and a blank value leaves all positions 0.
    if (const auto lcns = r.numbers(sec, QStringLiteral("position_lcns"), 0, 9999)) {
      p.state.positionLcn[c].fill(0);
      for (size_t k = 0; k < lcns->size() && k < kMaxPositions; ++k) p.state.positionLcn[c][k] = static_cast<int16_t>((*lcns)[k]);
    }
  }
}

// INPUT, SID, LCN, DECRYPT, PARENTAL[, POSITION[, NEWID]]; INPUT is A or B.
void ReadRoutesSection(ProfileReader& r, Profile& p) {
  // Like services, a present [routes] replaces every route. Routes copy letter and name from the
  // service they name, so ReadInputSections must run first.
  const QString sec = QStringLiteral("routes");
  if (!r.doc().hasSection(sec)) return;
  UnitState& s = p.state;
  s.routes.clear();
  for (const QString& key : r.doc().keys(sec)) {
    const QStringList f = r.raw(sec, key).value_or(QString()).split(u',');
    // "B" or "1" selects input b; anything else, including "C" or an empty field, selects input a.
    const QString in = f.value(0).trimmed().toUpper();
    Route route;
    route.input = in == u"B" || in == u"1" ? 1 : 0;
    route.sid = f.value(1).trimmed();
    const auto lcn = ProfileReader::readNumber(f.value(2), 0, 9999);
    const auto decrypt = ProfileReader::readNumber(f.value(3), 0, 255);
    const auto parental = ProfileReader::readNumber(f.value(4), 0, 15);
    // An absent position defaults to -1. An absent new id defaults to 0, which means no new id.
    const auto position = f.size() > 5 ? ProfileReader::readNumber(f[5], -1, kMaxPositions - 1) : std::optional<int64_t>(-1);
    const auto newId = f.size() > 6 ? ProfileReader::readNumber(f[6], 0, 65535) : std::optional<int64_t>(0);
    const Service* svc = s.findService(route.input, route.sid);
    // E.g. "B, 101, 5, 0, 0" passes if input b lists service "101". The route then gets lcn 5,
    // position -1 and no new sid. Routes accepted before a bad one are kept.
    if (f.size() < 5 || !lcn || !decrypt || !parental || !position || !newId || !svc) {
      r.fail(sec, key, QStringLiteral("INPUT, SID, LCN, DECRYPT, PARENTAL[, POSITION[, NEWID]] of a listed service"));
      return;
    }
    route.letter = svc->letter;
    route.name = svc->name;
    route.lcn = static_cast<int16_t>(*lcn);
    route.decrypt = static_cast<uint8_t>(*decrypt);
    route.parental = static_cast<int16_t>(*parental);
    route.position = static_cast<int16_t>(*position);
    route.newId = *newId != 0;
    // The new sid is stored as decimal text, e.g. 258 gives "258".
    if (route.newId) route.newSid = QString::number(*newId);
    s.routes.push_back(route);
  }
}

void ReadCiSections(ProfileReader& r, Profile& p) {
  for (int i = 0; i < 2; ++i) {
    const QString sec = Section("ci", i);
    CiSlotState& m = p.state.ci[i];
    r.flag(sec, QStringLiteral("module"), m.module);
    r.number(sec, QStringLiteral("state"), m.moduleState, 0, 255);
    r.number(sec, QStringLiteral("kind"), m.moduleKind, 0, 255);
    r.number(sec, QStringLiteral("buffer_size"), m.linkBufferSize, 0, INT32_MAX);
    r.number(sec, QStringLiteral("manufacturer_id"), m.manufacturerId, 0, INT32_MAX);
    r.number(sec, QStringLiteral("device_id"), m.deviceId, 0, INT32_MAX);
    r.number(sec, QStringLiteral("application"), m.application, 0, INT32_MAX);
    r.number(sec, QStringLiteral("manufacturer"), m.manufacturer, 0, INT32_MAX);
    r.text(sec, QStringLiteral("name"), m.moduleName);
    // CA ids are read in hex, so "0B00" gives 0x0B00.
    if (const auto ids = r.numbers(sec, QStringLiteral("ca_ids"), 0, 0xFFFF, 16)) m.caIds.assign(ids->begin(), ids->end());
    r.number(sec, QStringLiteral("cam_mode"), m.camMode, 0, 255);
    r.number(sec, QStringLiteral("cam_monitor"), m.camMonitor, 0, 1);
    r.number(sec, QStringLiteral("timeout_timer"), m.timeoutTimer, 0, 600000);
    r.number(sec, QStringLiteral("polling_timer"), m.pollingTimer, 0, 600000);
    r.number(sec, QStringLiteral("pmt_delay"), m.pmtDelay, 0, 600000);
    r.number(sec, QStringLiteral("capmt_delay"), m.capmtDelay, 0, 600000);

    const QString audio = Section("audio", i);
    // Without an audio section the slot's masks from before are kept.
    if (!r.doc().hasSection(audio)) continue;
    m.audio.clear();
    for (const QString& sid : r.doc().keys(audio)) {
      const auto mask = ProfileReader::readNumber(r.raw(audio, sid).value_or(QString()), 0, 65535);
      // The service id must parse as 1..65535 and is kept as trimmed text; one entry past
      // kMaxAudioEntries fails.
      if (!mask || !ProfileReader::readNumber(sid, 1, 65535) || m.audio.size() >= kMaxAudioEntries) {
        r.fail(audio, sid, QStringLiteral("a service id = mask, at most 16"));
        // Returning here also skips slot b's sections when slot a's audio is bad.
        return;
      }
      m.audio.push_back({sid.trimmed(), static_cast<int32_t>(*mask)});
    }
  }
}

}  // namespace unitsim
