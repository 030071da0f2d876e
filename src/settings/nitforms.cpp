/*
 * Turns the unit's NIT record for a channel into data for one of two editors, and writes the
 * edited values back as the requested part of that record. The override editor has two id rows,
 * each bypassed or set; loadRow and NitBypassToggle keep each row's state, id and box look in
 * step. The generator editor has five values and a preset choice, and ChooseNitPreset fills and
 * locks the three network values. FinishNitCommand runs after either editor and raises or lowers
 * the set request for the chosen channel.
 */
#include "settings/nitforms.h"

#include "app/filehelpers.h"
#include "app/utility.h"

namespace settings {
namespace {

// UsesNitGenerator tests this with VersionAtLeast, so software 7.2 itself already gets the
// generator.
constexpr float kGeneratorGate = 7.2f;
// NitHeightTwips tests this with VersionAbove, which is strict, so 6.12 itself gets the shorter
// height.
constexpr float kNetworkNameGate = 6.12f;  // the name is carried above it
constexpr int kHeightWithName = 2745;
constexpr int kHeightWithoutName = 2010;
// DefaultTransportStreamId keeps its running remainder below this, so remainder * 10 + 9 stays at
// most 327669 and never nears the int32 limit.
constexpr int32_t kTransportIdModulus = 32767;

// Shows the row's current id in its box and makes the box editable and white. The id itself is
// left unchanged.
void showId(NitIdRow& row) {
  row.boxText = QString::number(row.id);
  row.boxEnabled = true;
  row.boxGrey = false;
}

// Applies one reported state and id to a row. Hotel mode shows the row as set and locks the Bypass
// box. Otherwise state 1 shows the id and any other state empties and greys the box. Only a real
// change of tick calls NitBypassToggle. Example: a row left unticked that receives state 0 and id
// 5 is toggled on, which zeroes both. A row already ticked keeps id 5.
void loadRow(NitIdRow& row, uint8_t state, int32_t id, bool hotel) {
  row.state = state;
  row.id = id;
  // This is read before anything changes, because NitBypassToggle is the only code here that
  // updates bypassTicked.
  const bool wasTicked = row.bypassTicked;
  bool ticked = false;
  if (hotel) {
    // A hotel output always carries its own ids.
    row.bypassEnabled = false;
    showId(row);
  } else {
    row.bypassEnabled = true;
    if (state == 1) {
      showId(row);
    } else {
      ticked = true;
      row.boxText.clear();
      row.boxEnabled = false;
      row.boxGrey = true;
    }
  }
  // This runs exactly as a click would. Unticking in hotel mode sets state to 1 even when the unit
  // reported another state.
  if (ticked != wasTicked) NitBypassToggle(row, ticked);
}

}  // namespace

// Channel 1 is used only in REMULTIPLEXER mode with input tab 1 shown. Every other case uses
// channel 0.
int NitChannel(const AppState& s, int inputTabShown) {
  if (s.WorkingMode != QLatin1String("REMULTIPLEXER")) return 0;
  return inputTabShown == 1 ? 1 : 0;
}

bool UsesNitGenerator(const AppState& s) { return VersionAtLeast(s.SoftwareVersion, kGeneratorGate); }

// Cancel lowers only the set request and returns no status text. Change drops a pending get,
// raises set and returns language text 221 followed by " ...".
std::optional<QString> FinishNitCommand(AppState& s, int channel, bool pressCancel) {
  const int ch = display::ChannelIndex(channel);
  if (pressCancel) {
    s.RequestSetNit[ch] = kFalse;
    return std::nullopt;
  }
  // The read would only bring back what is about to be replaced.
  s.RequestGetNit[ch] = kFalse;
  s.RequestSetNit[ch] = kTrue;
  return GetLangString(s.LanguageCode, 221) + QStringLiteral(" ...");
}

// Ticked means bypass: state 0, id 0 and an empty, greyed, locked box, so a later untick shows 0.
// Unticking sets state 1 and shows the current id.
void NitBypassToggle(NitIdRow& row, bool ticked) {
  row.bypassTicked = ticked;
  if (ticked) {
    row.state = 0;
    row.id = 0;
    row.boxText.clear();
    row.boxEnabled = false;
    row.boxGrey = true;
  } else {
    row.state = 1;
    showId(row);
  }
}

// Starts from previous so that each row's earlier tick is what loadRow compares against. The name
// is taken exactly as the unit reported it.
NitForm LoadNit(const AppState& s, int channel, const NitForm& previous) {
  const NitRecord& r = s.Nit[display::ChannelIndex(channel)];
  const bool hotel = s.HotelMode != 0;
  NitForm f = previous;
  loadRow(f.network, r.NetworkIdState, r.NetworkId, hotel);
  loadRow(f.transport, r.TransportIdState, r.TransportId, hotel);
  f.name = r.NetworkName;
  return f;
}

// The range is 0..kNitValueMax. Clamping and the empty-box fallback to working come from
// ClampDigitsOnLeave.
ClampedNumber NitValueLeave(const QString& boxText, int32_t working) {
  return ClampDigitsOnLeave(boxText, 0, kNitValueMax, working);
}

// The box text and the id both take the clamped result, so the row shows the value that CommitNit
// will write.
void NitIdLeave(NitIdRow& row, const QString& boxText) {
  const ClampedNumber c = NitValueLeave(boxText, row.id);
  row.boxText = c.text;
  row.id = c.value;
}

QString NitNameLeave(const QString& boxText) { return boxText.trimmed(); }

// Writes only the Req fields of the channel's record. Hotel mode forces both states to 1 whatever
// the rows hold, while the ids are written as they stand.
void CommitNit(AppState& s, int channel, const NitForm& form) {
  NitRecord& r = s.Nit[display::ChannelIndex(channel)];
  const bool hotel = s.HotelMode != 0;
  r.ReqNetworkIdState = hotel ? 1 : form.network.state;
  r.ReqTransportIdState = hotel ? 1 : form.transport.state;
  r.ReqNetworkId = form.network.id;
  r.ReqTransportId = form.transport.id;
  r.ReqNetworkName = form.name;
}

// Zeroes the states, ids and name. Box texts, ticks and enabled flags keep their values.
NitForm CancelNit(const NitForm& form) {
  NitForm f = form;
  f.network.state = 0;
  f.network.id = 0;
  f.transport.state = 0;
  f.transport.id = 0;
  f.name.clear();
  return f;
}

int NitHeightTwips(const AppState& s) {
  return VersionAbove(s.SoftwareVersion, kNetworkNameGate) ? kHeightWithName : kHeightWithoutName;
}

// Language texts 220, 93 and 4, each keyed by the name of its control.
std::vector<NamedText> NitCaptions(const QString& lang) {
  return {{QStringLiteral("frmNIT"), GetLangString(lang, 220)},
          {QStringLiteral("cmdChange"), GetLangString(lang, 93)},
          {QStringLiteral("cmdCancel"), GetLangString(lang, 4)}};
}

// Built once on the first call. The order matters: kPresetItaly (0) and kPresetCustom (6) are
// indexes into this table, and LoadNitGenerator takes the first entry that matches.
const std::vector<NitPreset>& NitPresets() {
  using V = std::array<int32_t, 3>;
  static const std::vector<NitPreset> kPresets = {
      {QStringLiteral("Italy"), V{0x217C, 0x3001, 0x28}},
      {QStringLiteral("France"), V{0x20FA, 0x20FA, 0x28}},
      {QStringLiteral("Germany"), V{0x2114, 0x3001, 0x28}},
      {QStringLiteral("UK"), V{0x233A, 0x3002, 0x233A}},
      {QStringLiteral("Australia"), V{0x2024, 0x2024, 0x233A}},
      {QStringLiteral("Fransat"), V{0x2032, 0x2032, 0x28}},
      {QStringLiteral("Custom"), std::nullopt},
  };
  return kPresets;
}

// Reducing after each digit gives the same result as the whole number modulo 32767. Example:
// "123456" gives 123456 − 3 × 32767 = 25155, which is then rotated by the channel index through
// RotateLeftWord.
int32_t DefaultTransportStreamId(const QString& deviceSerial, int channel) {
  if (deviceSerial.isEmpty()) return 0;
  // Digit by digit, so a serial of any length has its remainder.
  int32_t remainder = 0;
  for (QChar c : deviceSerial) {
    // Any character that is not a digit makes the whole id 0; it is not simply skipped.
    if (c < u'0' || c > u'9') return 0;
    remainder = (remainder * 10 + (c.unicode() - u'0')) % kTransportIdModulus;
  }
  return RotateLeftWord(remainder, static_cast<uint8_t>(display::ChannelIndex(channel)));
}

// Starts as Custom and unlocked. A preset whose three values equal the reported ones is applied
// through ChooseNitPreset, which also overwrites TransportId.
NitGeneratorForm LoadNitGenerator(const AppState& s, int channel) {
  const int ch = display::ChannelIndex(channel);
  const NitGeneratorRecord& r = s.NitGenerator[ch];
  NitGeneratorForm f;
  f.OriginalNetworkId = r.OriginalNetworkId;
  f.NetworkId = r.NetworkId;
  f.PrivateData = r.PrivateData;
  f.preset = kPresetCustom;
  f.presetBoxesLocked = false;
  const auto& presets = NitPresets();
  for (int p = 0; p < static_cast<int>(presets.size()); ++p) {
    const auto& v = presets[static_cast<std::size_t>(p)].values;
    // Custom has no values, so it never matches. The break means that two presets with the same
    // three values resolve to the earlier one.
    if (v && (*v)[0] == f.OriginalNetworkId && (*v)[1] == f.NetworkId && (*v)[2] == f.PrivateData) {
      ChooseNitPreset(f, p, s, ch);
      break;
    }
  }
  // The unit's own transport stream id stands, whatever the preset gave.
  f.TransportId = r.TransportId;
  f.NetworkName = r.NetworkName;
  return f;
}

// An index outside the table changes nothing. Custom records the choice and unlocks but keeps the
// current values. A country writes its three values, recomputes TransportId from the device serial
// and locks the boxes.
void ChooseNitPreset(NitGeneratorForm& form, int preset, const AppState& s, int channel) {
  const auto& presets = NitPresets();
  if (preset < 0 || preset >= static_cast<int>(presets.size())) return;
  form.preset = preset;
  const auto& v = presets[static_cast<std::size_t>(preset)].values;
  if (!v) {
    form.presetBoxesLocked = false;
    return;
  }
  form.OriginalNetworkId = (*v)[0];
  form.NetworkId = (*v)[1];
  form.PrivateData = (*v)[2];
  form.TransportId = DefaultTransportStreamId(s.DeviceSerial, channel);
  form.presetBoxesLocked = true;
}

// Channel index 1 gets the suffix "B"; any other index gets "A".
QString DefaultNetworkName(int channel) {
  return QStringLiteral("Vavarazadovira - Ch. ") +
         (display::ChannelIndex(channel) == 1 ? QStringLiteral("B") : QStringLiteral("A"));
}

// Going through ChooseNitPreset locks the boxes and derives TransportId from the serial before the
// default name is set.
void NitGeneratorDefaults(NitGeneratorForm& form, const AppState& s, int channel) {
  ChooseNitPreset(form, kPresetItaly, s, channel);
  form.NetworkName = DefaultNetworkName(channel);
}

// Writes only the Req fields. The preset and the lock belong to the form alone and are not stored.
void CommitNitGenerator(AppState& s, int channel, const NitGeneratorForm& form) {
  NitGeneratorRecord& r = s.NitGenerator[display::ChannelIndex(channel)];
  r.ReqOriginalNetworkId = form.OriginalNetworkId;
  r.ReqTransportId = form.TransportId;
  r.ReqNetworkId = form.NetworkId;
  r.ReqPrivateData = form.PrivateData;
  r.ReqNetworkName = form.NetworkName;
}

// Zeroes the four numbers and the name. The preset and the lock keep their values.
NitGeneratorForm CancelNitGenerator(const NitGeneratorForm& form) {
  NitGeneratorForm f = form;
  f.OriginalNetworkId = f.TransportId = f.NetworkId = f.PrivateData = 0;
  f.NetworkName.clear();
  return f;
}

std::vector<NamedText> NitGeneratorCaptions(const QString& lang) {
  return {{QStringLiteral("frmNITgenerator"), GetLangString(lang, 220)},
          {QStringLiteral("cmdChange"), GetLangString(lang, 93)},
          {QStringLiteral("cmdCancel"), GetLangString(lang, 4)}};
}

}  // namespace settings
