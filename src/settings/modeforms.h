#pragma once
// The three mode dialogs and the free-channel dialog as data: the values the
// dialogs edit, what their lists offer, their captions, and what the openers
// write back before they raise the request.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "state/appstate.h"
#include "settings/selector.h"

namespace settings {

// ---- Working mode ---------------------------------------------------------

struct WorkingModeForm {
  bool Twin = false;      // the unit has a second input
  uint8_t Matrix = 0;     // 0 single remultiplexer, 1 twin multiplexer
  uint8_t Modulator = 0;  // 0 DVB-T, 1 DVB-C, 2 DVB-S (shown, not offered)
  bool operator==(const WorkingModeForm&) const = default;
};

// Entries of cmbWorkingMode and cmbWorkingModulator, index = code.
QStringList WorkingMatrixEntries();
QStringList WorkingModulatorEntries();

WorkingModeForm LoadWorkingMode(const AppState& s);
// After Apply: both values go back, changed or not, and the mode line is
// requested.
void CommitWorkingMode(AppState& s, const WorkingModeForm& form);

// Captions of frmWorkingMode in the current language, applied at load and at
// the end of each activation. Frames of an input of another kind ("NONE") and
// output frames of an unknown output type are not listed: they keep their
// captions. The level and quality labels are shown or hidden by input kind.
struct WorkingModeCaptions {
  std::vector<NamedText> captions;
  std::vector<NamedFlag> visible;
};
WorkingModeCaptions ComputeWorkingModeCaptions(const AppState& s);

// ---- Table mode and parental mode ----------------------------------------

enum class ModeSwitch { Table, Parental };

struct ModeSwitchForm {
  uint8_t Value = 0;  // Table: 0 normal, 1 hotel; Parental: 0 off, 1 on
  bool operator==(const ModeSwitchForm&) const = default;
};

QStringList ModeSwitchEntries(ModeSwitch which);
ModeSwitchForm LoadModeSwitch(const AppState& s, ModeSwitch which);
void CommitModeSwitch(AppState& s, ModeSwitch which, const ModeSwitchForm& form);
// imgTable's picture: 1 for value 0, 2 for value 1, none for a value the list
// cannot show.
std::optional<int> ModeSwitchPicture(uint8_t value);
// Window, frmSelectMode and button captions; the window is named by its form.
std::vector<NamedText> ModeSwitchCaptions(ModeSwitch which, const QString& lang);

// ---- Free channels ---------------------------------------------------------

struct FreeChannelForm {
  uint8_t FreeChannel = 0;  // the count code; 0 none chosen
  bool operator==(const FreeChannelForm&) const = default;
};

// "REMULTIPLEXER": "1".."16", code = number; other modes: "2".."16" in pairs,
// code = half the number.
QStringList FreeChannelEntries(const QString& workingMode);
uint8_t FreeChannelHighestCode(const QString& workingMode);
// The output of the output tab shown.
int FreeChannelOutput(int outputTabShown);
// At each activation: the output's count, a code at or above the highest
// brought down to it.
FreeChannelForm LoadFreeChannel(const AppState& s, int output);
// The entry to select: code - 1, or -1 for code 0.
int FreeChannelIndex(uint8_t code);
// Reset selects the last entry.
FreeChannelForm ResetFreeChannel(const QString& workingMode);
// After Apply: only this output's count changes; the line carries both.
void CommitFreeChannel(AppState& s, int output, const FreeChannelForm& form);
std::vector<NamedText> FreeChannelCaptions(const QString& lang);

}  // namespace settings
