#pragma once
// The two NIT editors as data: the override of units below 7.2 (two ids, each
// bypassed or set, and a name) and the generator from 7.2 (five values with
// country presets), and the NIT command that picks one and raises SETNIT.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/display/displaytypes.h"
#include "state/appstate.h"
#include "settings/selector.h"
#include "settings/textrules.h"

namespace settings {

constexpr int32_t kNitValueMax = 65535;
constexpr uint32_t kLockedBoxColour = display::Rgb(224, 224, 224);
constexpr uint32_t kWhite = display::Rgb(255, 255, 255);

// ---- The command ------------------------------------------------------------

// Channel A unless each input has its own output.
int NitChannel(const AppState& s, int inputTabShown);
bool UsesNitGenerator(const AppState& s);  // software 7.2 or later
// After the dialog: SETNIT is raised after Change and lowered after Cancel; a
// NIT read already pending is dropped only when SETNIT replaces it, so Cancel
// leaves it alone. Returns the status text to show, if any.
std::optional<QString> FinishNitCommand(AppState& s, int channel, bool pressCancel);

// ---- Override (below 7.2) --------------------------------------------------

// One identifier's row: its Bypass box and its value box.
struct NitIdRow {
  uint8_t state = 0;   // 0 bypass, 1 set
  int32_t id = 0;
  bool bypassTicked = true;  // as designed: ticked until the first opening
  bool bypassEnabled = true;
  QString boxText;
  bool boxEnabled = false;
  bool boxGrey = true;  // the system's grey-text colour; white otherwise
  bool operator==(const NitIdRow&) const = default;
};

struct NitForm {
  NitIdRow network;
  NitIdRow transport;
  QString name;
  bool operator==(const NitForm&) const = default;
};

// The Bypass box clicked (or changed by the dialog itself) to `ticked`.
void NitBypassToggle(NitIdRow& row, bool ticked);
// Activation: working values from the reported part of Nit(channel), the
// Bypass boxes as the hotel mode or the reported states want them, a box that
// changes running the toggle as a click does. `previous` is the form as the
// last showing left it (a default form the first time).
NitForm LoadNit(const AppState& s, int channel, const NitForm& previous);
// A number box of either editor leaving the focus: held to 0..65535, an
// empty box showing its working value again.
ClampedNumber NitValueLeave(const QString& boxText, int32_t working);
// An id box leaving the focus.
void NitIdLeave(NitIdRow& row, const QString& boxText);
// The name box leaving the focus: stored without outer blanks.
QString NitNameLeave(const QString& boxText);
// Change: the requested part of Nit(channel); both ids set in hotel mode.
void CommitNit(AppState& s, int channel, const NitForm& form);
// Cancel: the working values go back to nothing.
NitForm CancelNit(const NitForm& form);

constexpr int kNitWidthTwips = 4005;
// Above 6.12 the name row is inside the window; at 6.12 and below it is cut off.
int NitHeightTwips(const AppState& s);
std::vector<NamedText> NitCaptions(const QString& lang);

// ---- Generator (7.2 and later) ---------------------------------------------

struct NitPreset {
  QString name;
  // None for "Custom".
  std::optional<std::array<int32_t, 3>> values;  // original network id, network id, private data
};
const std::vector<NitPreset>& NitPresets();
constexpr int kPresetItaly = 0;
constexpr int kPresetCustom = 6;

// The serial of decimal digits, whatever its length, modulo 32767 and rotated
// left once per channel; 0 for a serial that is empty or not all digits.
int32_t DefaultTransportStreamId(const QString& deviceSerial, int channel);

struct NitGeneratorForm {
  int32_t OriginalNetworkId = 0;
  int32_t TransportId = 0;
  int32_t NetworkId = 0;
  int32_t PrivateData = 0;
  QString NetworkName;
  int preset = kPresetCustom;  // cmbPreset's selection
  bool presetBoxesLocked = false;
  bool operator==(const NitGeneratorForm&) const = default;
};

// Activation: reported values, the first country preset that matches the
// three network values selected and its boxes locked, else "Custom".
NitGeneratorForm LoadNitGenerator(const AppState& s, int channel);
// A preset picked: a country sets its three values and the default transport
// stream id and locks; "Custom" only unlocks.
void ChooseNitPreset(NitGeneratorForm& form, int preset, const AppState& s, int channel);
// Default: Italy, its default transport stream id and the default name.
void NitGeneratorDefaults(NitGeneratorForm& form, const AppState& s, int channel);
QString DefaultNetworkName(int channel);
void CommitNitGenerator(AppState& s, int channel, const NitGeneratorForm& form);
NitGeneratorForm CancelNitGenerator(const NitGeneratorForm& form);

constexpr int kNitGeneratorWidthTwips = 5685;
constexpr int kNitGeneratorHeightTwips = 2955;
std::vector<NamedText> NitGeneratorCaptions(const QString& lang);

}  // namespace settings
