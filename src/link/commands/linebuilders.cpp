/*
 * Builds the text command lines sent to the unit from the AppState records of one input, one
 * channel or the whole unit. Fields are turned into decimal text and joined with ", ". Free text
 * is checked by SafeTextArgument and sent as CP1252, service ids by DecimalId, and frequencies go
 * through a range-checked kHz conversion. A builder returns Send with the bytes, Refused when a
 * check fails, or Silent when the input or output kind has no line. On a two-input unit most
 * per-input lines put the channel digit right after the command word.
 */
#include "link/commands/linebuilders.h"

#include <cmath>
#include <limits>

#include "app/cp1252.h"
#include "app/utility.h"
#include "state/capabilities.h"
#include "state/lnboscillator.h"

namespace lines {
namespace {
Line send(QByteArray bytes) { return Line{Line::Send, std::move(bytes)}; }
Line refused() { return Line{Line::Refused, {}}; }

QByteArray num(long long v) { return QByteArray::number(v); }

// For example, {"474000", "8"} joins to "474000, 8".
QByteArray joined(const QList<QByteArray>& fields) { return fields.join(", "); }

// "WORD " followed, on a two-input unit, by the channel digit and ", ".
QByteArray prefixed(const AppState& s, const char* word, int i) {
  QByteArray line(word);
  line += ' ';
  // For example, "TUNER" with i = 1 gives "TUNER 1, " on a twin-input unit and "TUNER " on a
  // single-input unit.
  if (s.HasTwinInput) line += num(i) + ", ";
  return line;
}
}  // namespace

// CR, LF and NUL would end the line and a comma would split a field, so any of them refuses the
// argument. Empty text passes.
bool SafeTextArgument(const QString& text) {
  for (const QChar c : text)
    if (c == u'\r' || c == u'\n' || c == QChar(0) || c == u',') return false;
  return true;
}

bool DecimalId(const QString& text) {
  // At most nine digits keeps the value below 1,000,000,000, which fits a 32-bit integer. Empty
  // text is rejected.
  if (text.isEmpty() || text.size() > 9) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool MhzToKhz(float mhz, int32_t& khz) {
  // The float is widened to double before scaling. nearbyint then rounds under the current
  // rounding mode, for example 474.0 MHz to 474000 kHz.
  const double v = std::nearbyint(static_cast<double>(mhz) * 1000.0);
  // NaN, infinity and out-of-range values are rejected before the cast, because casting them to
  // int32_t would be undefined.
  if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  khz = static_cast<int32_t>(v);
  return true;
}

bool SatelliteIfKhz(int32_t mhz, uint8_t oscillator, int32_t& khz) {
  // An oscillator code that LnbOscillatorOfCode does not know leaves v at 0, so an IF of 0 kHz is
  // sent rather than the line being refused.
  long long v = 0;
  if (const auto lnb = LnbOscillatorOfCode(oscillator)) {
    const long long above = static_cast<long long>(mhz) - LocalMhz(*lnb);
    // For a 9750 MHz oscillator that is not below the signal, 11000 MHz gives above = 1250 and
    // 1250000 kHz. When the oscillator is below, the sign flips: 3700 MHz against 5150 gives
    // -1450, which becomes 1450000 kHz.
    v = (BelowOscillator(*lnb) ? -above : above) * 1000;
  }
  // The product is formed in long long, so only this range check can refuse the result.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  khz = static_cast<int32_t>(v);
  return true;
}

Line Plain(const char* word) { return send(word); }

// The channel number is appended only on a twin-input unit, giving "WORD 1". A single-input unit
// gets the bare word.
Line Indexed(const AppState& s, const char* word, int channel) {
  QByteArray line(word);
  if (s.HasTwinInput) line += ' ' + num(channel);
  return send(line);
}

Line Tuner(const AppState& s, int i) {
  const InputRecord& in = s.Input[i];
  switch (InputKindOf(s.InputType[i])) {
    case InputKind::Satellite: {
      int32_t ifKhz = 0;
      if (!SatelliteIfKhz(in.ReqSatFrequency, in.ReqSatOscillator, ifKhz)) return refused();
      // The field order is IF kHz, symbol rate, the literal "999", tone, polarization and
      // oscillator code.
      return send(prefixed(s, "TUNER", i) + joined({num(ifKhz), num(in.ReqSatSymbolRate), "999",
                                                    num(in.ReqSatTone), num(in.ReqSatPolarization),
                                                    num(in.ReqSatOscillator)}));
    }
    case InputKind::Terrestrial: {
      int32_t khz = 0;
      if (!MhzToKhz(in.ReqDttFrequency, khz)) return refused();
      return send(prefixed(s, "TUNER", i) + joined({num(khz), num(in.ReqDttBand)}));
    }
    // An ASI input sends the bare word, with no channel digit even on a twin-input unit.
    case InputKind::Asi: return send("TUNER");
    case InputKind::None: break;
  }
  // An input of kind None sends nothing, and the reply time-out then ends the state.
  return Line{Line::Silent, {}};
}

Line Channel(const AppState& s) {
  // Only output 0 is read; the CHANNEL line carries no channel digit.
  const OutputRecord& o = s.Output[0];
  const OutputKind kind = OutputKindOf(s.OutputType[0]);
  int32_t khz = 0;
  if (kind == OutputKind::Dvbt) {
    if (!MhzToKhz(o.DvbtFrequency, khz)) return refused();
    QList<QByteArray> f = {num(khz), num(o.DvbtFec), num(o.DvbtMapping), num(o.DvbtBand)};
    // Units with this capability take 7 DVB-T fields, omitting mode and interleaving depth. Other
    // units take 9.
    if (DvbtWithoutModeAndInDepth(s)) {
      f << num(o.DvbtGuard) << num(o.DvbtCellIdStatus) << num(o.DvbtCellIdValue);
    } else {
      f << num(o.DvbtMode) << num(o.DvbtGuard) << num(o.DvbtInDepth) << num(o.DvbtCellIdStatus)
        << num(o.DvbtCellIdValue);
    }
    return send("CHANNEL " + joined(f));
  }
  if (kind == OutputKind::Dvbc) {
    if (!MhzToKhz(o.DvbcFrequency, khz)) return refused();
    return send("CHANNEL " + joined({num(khz), num(o.DvbcMapping), num(o.DvbcRolloff), num(o.DvbcSymbolRate)}));
  }
  if (kind == OutputKind::Dvbs) {
    if (!MhzToKhz(o.DvbsFrequency, khz)) return refused();
    return send("CHANNEL " + joined({num(khz), num(o.DvbsFec), num(o.DvbsRolloff), num(o.DvbsSymbolRate)}));
  }
  if (kind == OutputKind::Eth) {
    // Joins four int16 octets with dots. The octet values are not range-checked here.
    const auto ip = [](const std::array<int16_t, 4>& a) {
      return num(a[0]) + '.' + num(a[1]) + '.' + num(a[2]) + '.' + num(a[3]);
    };
    QStringList mac;
    // Each MAC byte becomes two upper-case hex digits, so 10 becomes "0A". The bytes are joined
    // with ':'.
    for (int16_t b : o.EthMacAddress) mac << PadLeftZeros(QString::number(b, 16).toUpper(), 2);
    return send("CHANNEL " + joined({num(o.EthOutputRate), ip(o.EthSourceIp), ip(o.EthDestinationIp),
                                     mac.join(u':').toLatin1(), num(o.EthSourcePort), num(o.EthDestinationPort),
                                     num(o.EthOutputMode)}));
  }
  return Line{Line::Silent, {}};
}

Line ListChannel(const AppState& s, int i) {
  if (!s.HasTwinInput) return send("GETLISTCHANNEL");
  // On a twin-input unit that is not a remultiplexer the digit is always 0.
  const int digit = IsRemultiplexer(s) ? i : 0;
  return send("GETLISTCHANNEL " + num(digit));
}

Line ServiceAdd(const AppState& s, int i) {
  const QString& sidText = s.AddSid[i];
  if (!DecimalId(sidText)) return refused();
  const QByteArray sid = sidText.toLatin1();
  // Only -1 counts as having an LCN. When there is none, "0" stands in its field.
  const bool hasLcn = s.AddHasLcn[i] == -1;
  const bool cam = CiSlotCount(s.CamType) > 0;
  const bool hotel = InHotelMode(s);
  const bool parental = s.ParentalEnabled != 0;
  const QByteArray lcn = hasLcn ? num(s.AddLcn[i]) : QByteArray("0");
  QList<QByteArray> f;
  // The hotel layout is position and sid, then the decrypt value with a CAM, or "0" when parental
  // control is on or there is no LCN. The other layout is sid, LCN, then decrypt or the "0"
  // placeholder. For example, a non-hotel unit with no CAM, parental on, LCN 5, sid 1001 and
  // parental value 1 gives "1001, 5, 0, 1".
  if (hotel) {
    f << num(s.AddPosition[i]) << sid;
    if (cam) f << num(s.AddDecrypt[i]);
    else if (parental || !hasLcn) f << "0";
  } else {
    f << sid << lcn;
    // Without a CAM the descrambling field still holds its place before the
    // parental value, unless the "0" standing for the LCN already does.
    if (cam) f << num(s.AddDecrypt[i]);
    else if (parental && hasLcn) f << "0";
  }
  if (parental) f << num(s.AddParental[i]);
  return send(prefixed(s, "SERVICEADD", i) + joined(f));
}

Line ServiceRemove(const AppState& s, int i) {
  QString id = s.Selection[i].OutputKey;
  // Removes every "S<i>" in the key, so "S1204" with i = 1 leaves "204". The line is refused
  // unless what remains is decimal digits.
  id.remove(QStringLiteral("S") + QString::number(i));
  if (!DecimalId(id)) return refused();
  return send(prefixed(s, "SERVICEREMOVE", i) + id.toLatin1());
}

Line SetNit(const AppState& s, int i) {
  // A NIT-generating unit takes five fields with the network name last. Otherwise the four state
  // and id fields are sent, plus the name only when the unit carries one.
  if (GeneratesNit(s)) {
    const NitGeneratorRecord& g = s.NitGenerator[i];
    if (!SafeTextArgument(g.ReqNetworkName)) return refused();
    return send(prefixed(s, "SETNIT", i) + joined({num(g.ReqOriginalNetworkId), num(g.ReqTransportId),
                                                   num(g.ReqNetworkId), num(g.ReqPrivateData),
                                                   cp1252::encode(g.ReqNetworkName)}));
  }
  const NitRecord& n = s.Nit[i];
  QList<QByteArray> f = {num(n.ReqNetworkIdState), num(n.ReqNetworkId), num(n.ReqTransportIdState),
                         num(n.ReqTransportId)};
  if (NitCarriesNetworkName(s)) {
    if (!SafeTextArgument(n.ReqNetworkName)) return refused();
    f << cp1252::encode(n.ReqNetworkName);
  }
  return send(prefixed(s, "SETNIT", i) + joined(f));
}

Line SetCamWorkingMode(const AppState& s, int i) {
  const CiSlotRecord& c = s.CiSlot[i];
  QByteArray line = "SETCAMWORKINGMODE ";
  // The slot number depends on this capability alone, not on HasTwinInput.
  if (CamWorkingModeNamesSlot(s)) line += num(i) + ", ";
  return send(line + joined({num(c.CamMode), num(c.CamMonitor), num(c.TimeoutTimer), num(c.PollingTimer),
                             num(c.PmtToCaPmtDelay), num(c.CaPmtToCaPmtDelay)}));
}

Line SetMode(const AppState& s) {
  QList<QByteArray> f = {num(s.WorkingMatrix), num(s.WorkingModulator)};
  if (ModeCarriesTableMode(s)) f << num(s.TableMode);
  if (HasParentalMode(s)) f << num(s.ParentalMode);
  // "microchip" is always the first field. Table mode and parental mode are appended only when
  // supported, so there are two to four numbers.
  return send("SETMODE microchip, " + joined(f));
}

Line ServiceAddAudio(const AppState& s, int i) {
  if (!DecimalId(s.AudioService)) return refused();
  return send(prefixed(s, "SERVICEADDAUDIO", i) + joined({s.AudioService.toLatin1(), num(s.AudioMask)}));
}

namespace {
// The secret is checked for line-breaking characters and the comma, then encoded as CP1252 after
// the word and one space.
Line withSecret(const char* word, const QString& secret) {
  if (!SafeTextArgument(secret)) return refused();
  return send(QByteArray(word) + ' ' + cp1252::encode(secret));
}
}  // namespace

Line SetPassword(const AppState& s) { return withSecret("SETPASSWORD", s.NewAccessPassword); }
Line VerifyPassword(const AppState& s) { return withSecret("VERIFYPASSWORD", s.LoginPassword); }
Line SetRestorePassword(const AppState& s) { return withSecret("SETRESTOREPASSWORD", s.RestoreUnlockCode); }

Line ServiceAddLcnTable(const AppState& s, int i) {
  QList<QByteArray> f;
  // One field per table entry, in table order.
  for (int16_t v : s.LcnTable[i]) f << num(v);
  return send(prefixed(s, "SERVICEADDLCNTABLE", i) + joined(f));
}

Line SetFreeChannel(const AppState& s) {
  return send("SETFREECHANNEL " + joined({num(s.FreeChannelCount[0]), num(s.FreeChannelCount[1])}));
}

Line RemoteLogin(const AppState& s) {
  if (!SafeTextArgument(s.PendingUser) || !SafeTextArgument(s.PendingPassword)) return refused();
  // Both the user and the password must pass the check, or the whole login line is refused.
  return send("#LOGIN CONFIGURATOR, " + cp1252::encode(s.PendingUser) + ", " + cp1252::encode(s.PendingPassword));
}

Line SelectConcentrator(const AppState& s) { return send("#SELECTDEVICE " + num(s.SelectedConcentratorId)); }

Line SelectUsbDevice(const AppState& s) {
  // Ports outside 0 to 7 are refused. The concentrator id above is sent unchecked.
  if (s.SelectedUsbPort < 0 || s.SelectedUsbPort > 7) return refused();
  return send("*SELECTUSBDEVICE " + num(s.SelectedUsbPort));
}
}  // namespace lines
