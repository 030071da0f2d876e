/*
 * Implements the working-mode, table-mode, parental-mode and free-channel dialogs as data: list
 * entries, loading a form from the application state, committing it with its request flag, and
 * captions in the current language. Captions are pairs of a widget object name and a text fetched
 * by number from GetLangString, which the dialogs apply by name.
 */
#include "settings/modeforms.h"

#include <algorithm>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "link/parsers/inputkinds.h"

namespace settings {
namespace {

// Software version from which the terrestrial frame keeps its "DVB-T/T2" caption.
constexpr float kTerrestrialT2Gate = 6.0f;  // below it the tuner reads DVB-T only
const QString kRemultiplexer = QStringLiteral("REMULTIPLEXER");

QString text(const QString& lang, int n) { return GetLangString(lang, n); }
// Appends " :" to a row caption; an empty text stays empty, so blank index labels show nothing.
QString row(const QString& t) { return t.isEmpty() ? QString() : t + QStringLiteral(" :"); }

// Text number of an output type's frame caption; 0 for a type without one.
int outputText(const QString& type) {
  switch (OutputKindOf(type)) {
    case OutputKind::Dvbt: return 73;
    case OutputKind::Dvbc: return 182;
    case OutputKind::Dvbs: return 212;
    case OutputKind::Eth: return 324;
    case OutputKind::Other: break;
  }
  return 0;
}

// Adds input ch's frame caption, its five tuner-row index captions and the level and quality
// entries. An input of kind None adds nothing. The " A" or " B" suffix is used only when input B
// exists.
void inputCaptions(const AppState& s, int ch, WorkingModeCaptions& out) {
  const QString& lang = s.LanguageCode;
  const InputKind kind = InputKindOf(s.InputType[ch]);
  if (kind == InputKind::None) return;
  const bool twoInputs = s.InputType[1] != QLatin1String("NONE");
  const QString letter = ch == 1 ? QStringLiteral("B") : QStringLiteral("A");
  const QString suffix = twoInputs ? u' ' + letter : QString();

  QString frame;
  std::array<int, 5> rows{};
  switch (kind) {
    case InputKind::Satellite:
      frame = text(lang, 72);
      // A one-input unit tunes DVB-S only.
      if (!twoInputs) frame.replace(QStringLiteral("DVB-S/S2"), QStringLiteral("DVB-S"));
      // Text numbers of the five tuner-row index labels; a 0 gives an empty caption, as for the
      // first four ASI rows.
      rows = {16, 17, 71, 19, 62};
      break;
    case InputKind::Terrestrial:
      frame = text(lang, 176);
      if (!VersionAtLeast(s.SoftwareVersion, kTerrestrialT2Gate))
        frame.replace(QStringLiteral("DVB-T/T2"), QStringLiteral("DVB-T"));
      rows = {16, 26, 27, 34, 177};
      break;
    case InputKind::Asi:
      frame = text(lang, 208);
      rows = {0, 0, 0, 0, 209};
      break;
    case InputKind::None:
      return;
  }
  out.captions.push_back({QStringLiteral("frmInput") + letter, frame + suffix});
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out.captions.push_back({QStringLiteral("lblTuner%1_%2_Index").arg(r + 1).arg(letter),
                            rows[r] == 0 ? QString() : row(text(lang, rows[r]))});
  }
  // ASI has no level or quality bars, so both labels are hidden and get no caption.
  const bool bars = kind != InputKind::Asi;
  out.visible.push_back({QStringLiteral("lblLevel_") + letter, bars});
  out.visible.push_back({QStringLiteral("lblQuality_") + letter, bars});
  if (bars) {
    out.captions.push_back({QStringLiteral("lblLevel_") + letter, row(text(lang, 20))});
    out.captions.push_back({QStringLiteral("lblQuality_") + letter, row(text(lang, 21))});
  }
}

}  // namespace

QStringList WorkingMatrixEntries() {
  return {QStringLiteral("Single Remultiplexer"), QStringLiteral("Twin Multiplexer")};
}

QStringList WorkingModulatorEntries() { return {QStringLiteral("DVB-T"), QStringLiteral("DVB-C")}; }

WorkingModeForm LoadWorkingMode(const AppState& s) {
  // Any nonzero HasTwinInput counts as a twin unit.
  return {s.HasTwinInput != 0, s.WorkingMatrix, s.WorkingModulator};
}

// Twin is not written back; only the two codes are, with the mode request raised.
void CommitWorkingMode(AppState& s, const WorkingModeForm& form) {
  s.WorkingModulator = form.Modulator;
  s.WorkingMatrix = form.Matrix;
  s.RequestSetMode = kTrue;
}

WorkingModeCaptions ComputeWorkingModeCaptions(const AppState& s) {
  const QString& lang = s.LanguageCode;
  WorkingModeCaptions out;
  auto& c = out.captions;
  c.push_back({QStringLiteral("frmWorkingMode"), text(lang, 244)});
  c.push_back({QStringLiteral("frmSelectModulator"), text(lang, 366)});
  c.push_back({QStringLiteral("frmSelectMode"), text(lang, 246)});
  inputCaptions(s, 0, out);
  inputCaptions(s, 1, out);
  c.push_back({QStringLiteral("lblLockSat_A"), text(lang, 23)});
  c.push_back({QStringLiteral("lblLockSat_B"), text(lang, 23)});
  c.push_back({QStringLiteral("frmOutput"), text(lang, 245)});
  // Output A's type captions both twin frame A and the single frame; output B's type captions only
  // twin frame B.
  if (const int n = outputText(s.OutputType[0])) {
    c.push_back({QStringLiteral("frmTwin(0)"), text(lang, n) + QStringLiteral(" A")});
    c.push_back({QStringLiteral("frmSingle"), text(lang, n)});
  }
  if (const int n = outputText(s.OutputType[1])) {
    c.push_back({QStringLiteral("frmTwin(1)"), text(lang, n) + QStringLiteral(" B")});
  }
  c.push_back({QStringLiteral("lblMaxBitrate_info"), text(lang, 367)});
  c.push_back({QStringLiteral("cmdApply"), text(lang, 75)});
  c.push_back({QStringLiteral("cmdExit"), text(lang, 76)});
  // Not localised on the unit's own panels either.
  c.push_back({QStringLiteral("lblInputBitrateInput_A_index"), QStringLiteral("Bitrate Input :")});
  c.push_back({QStringLiteral("lblInputBitrateInput_B_index"), QStringLiteral("Bitrate Input :")});
  return out;
}

QStringList ModeSwitchEntries(ModeSwitch which) {
  if (which == ModeSwitch::Table) return {QStringLiteral("Mode Normal"), QStringLiteral("Mode Hotel")};
  return {QStringLiteral("Parental Disable"), QStringLiteral("Parental Enable")};
}

ModeSwitchForm LoadModeSwitch(const AppState& s, ModeSwitch which) {
  return {which == ModeSwitch::Table ? s.TableMode : s.ParentalMode};
}

// The request flag is set whichever mode changed, and only the chosen mode's value is written.
void CommitModeSwitch(AppState& s, ModeSwitch which, const ModeSwitchForm& form) {
  s.RequestSetMode = kTrue;
  if (which == ModeSwitch::Table) s.TableMode = form.Value;
  else s.ParentalMode = form.Value;
}

// Values 0 and 1 give pictures 1 and 2; any other value gives none.
std::optional<int> ModeSwitchPicture(uint8_t value) {
  if (SelectorIndex(value, 2) < 0) return std::nullopt;
  return value + 1;
}

std::vector<NamedText> ModeSwitchCaptions(ModeSwitch which, const QString& lang) {
  const bool table = which == ModeSwitch::Table;
  return {{table ? QStringLiteral("frmTableMode") : QStringLiteral("frmParentalMode"), text(lang, table ? 350 : 359)},
          {QStringLiteral("frmSelectMode"), text(lang, table ? 351 : 360)},
          {QStringLiteral("cmdApply"), text(lang, 75)},
          {QStringLiteral("cmdExit"), text(lang, 76)}};
}

// "REMULTIPLEXER" gives 16 entries with code equal to the number; other modes give 8 entries, "2"
// to "16", with code equal to half the number. In both cases entry index = code - 1.
QStringList FreeChannelEntries(const QString& workingMode) {
  QStringList out;
  if (workingMode == kRemultiplexer) {
    for (int n = 1; n <= 16; ++n) out << QString::number(n);
  } else {
    for (int n = 2; n <= 16; n += 2) out << QString::number(n);
  }
  return out;
}

// The code of the last entry, 16 or 8, matching the entry counts above.
uint8_t FreeChannelHighestCode(const QString& workingMode) { return workingMode == kRemultiplexer ? 16 : 8; }

int FreeChannelOutput(int outputTabShown) { return outputTabShown == 1 ? 1 : 0; }

// The shown output's count, capped at the highest code: outside "REMULTIPLEXER" a stored 12 loads
// as 8.
FreeChannelForm LoadFreeChannel(const AppState& s, int output) {
  const uint8_t highest = FreeChannelHighestCode(s.WorkingMode);
  return {std::min(s.FreeChannelCount[FreeChannelOutput(output)], highest)};
}

// Code 0 gives -1, so no entry is selected.
int FreeChannelIndex(uint8_t code) { return static_cast<int>(code) - 1; }

FreeChannelForm ResetFreeChannel(const QString& workingMode) { return {FreeChannelHighestCode(workingMode)}; }

// Only the shown output's count is written before the free-channel request is raised.
void CommitFreeChannel(AppState& s, int output, const FreeChannelForm& form) {
  s.FreeChannelCount[FreeChannelOutput(output)] = form.FreeChannel;
  s.RequestSetFreeChannel = kTrue;
}

std::vector<NamedText> FreeChannelCaptions(const QString& lang) {
  return {{QStringLiteral("frmFreeChannel"), text(lang, 369)},
          {QStringLiteral("frameFreeChannel"), text(lang, 370)},
          {QStringLiteral("lblFreeChannel"), row(text(lang, 371))},
          {QStringLiteral("cmdApply"), text(lang, 75)},
          {QStringLiteral("cmdExit"), text(lang, 76)},
          {QStringLiteral("cmdReset"), text(lang, 232)}};
}

}  // namespace settings
