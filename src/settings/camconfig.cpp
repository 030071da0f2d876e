/*
 * Moves the six CAM working-mode values between a CI slot record and the dialog's form, and turns
 * the timer boxes' texts into values and back. Loading copies from the slot picked by
 * display::ChannelIndex. Committing writes the same fields back and raises that slot's
 * working-mode request, so the expected sequence is load, edit, then commit. Captions and the
 * status text come from the language table by number.
 */
#include "settings/camconfig.h"

#include <algorithm>

#include "app/filehelpers.h"

namespace settings {
namespace {
QString text(const QString& lang, int n) { return GetLangString(lang, n); }
constexpr int kModeOptions = 3;
}  // namespace

CamConfigForm LoadCamConfig(const AppState& s, int slot) {
  const CiSlotRecord& c = s.CiSlot[display::ChannelIndex(slot)];
  // The braces fill the form in member order: mode, monitor, then the four timers as the slot
  // stores them.
  return {c.CamMode, c.CamMonitor, c.TimeoutTimer, c.PollingTimer, c.PmtToCaPmtDelay, c.CaPmtToCaPmtDelay};
}

void CommitCamConfig(AppState& s, int slot, const CamConfigForm& form) {
  const int i = display::ChannelIndex(slot);
  CiSlotRecord& c = s.CiSlot[i];
  c.CamMode = form.Mode;
  c.CamMonitor = form.Monitor;
  c.TimeoutTimer = form.TimeoutTimer;
  c.PollingTimer = form.PollingTimer;
  c.PmtToCaPmtDelay = form.PmtToCaPmtDelay;
  c.CaPmtToCaPmtDelay = form.CaPmtToCaPmtDelay;
  // Raised on every commit, even when no value differs from what the slot held.
  s.RequestSetCamWorkingMode[i] = kTrue;
}

QString CamConfigStatusText(const QString& lang) { return text(lang, 237) + QStringLiteral(" ..."); }

std::optional<int> CamModeOption(uint8_t mode) {
  const int index = SelectorIndex(mode, kModeOptions);
  // A negative selector index means the mode has no option among the three.
  return index < 0 ? std::nullopt : std::optional<int>(index);
}

int32_t CamTimerLowerBound(CamTimer timer) {
  // The two delays may be 0, while the two timers go no lower than 10.
  return timer == CamTimer::Timeout || timer == CamTimer::Polling ? 10 : 0;
}

int32_t CamTimerMember(const CamConfigForm& form, CamTimer timer) {
  switch (timer) {
    case CamTimer::Timeout: return form.TimeoutTimer;
    case CamTimer::Polling: return form.PollingTimer;
    case CamTimer::PmtToCaPmt: return form.PmtToCaPmtDelay;
    case CamTimer::CaPmtToCaPmt: return form.CaPmtToCaPmtDelay;
  }
  // Reached only for a value outside the enum's four.
  return 0;
}

void SetCamTimerMember(CamConfigForm& form, CamTimer timer, int32_t value) {
  switch (timer) {
    case CamTimer::Timeout: form.TimeoutTimer = value; break;
    case CamTimer::Polling: form.PollingTimer = value; break;
    case CamTimer::PmtToCaPmt: form.PmtToCaPmtDelay = value; break;
    case CamTimer::CaPmtToCaPmt: form.CaPmtToCaPmtDelay = value; break;
  }
}

QString CamTimerLeave(const QString& boxText, CamTimer timer, const CamConfigForm& form) {
  // Only the clamped text is kept; the member's value fills a box that was left empty.
  return ClampDigitsOnLeave(boxText, CamTimerLowerBound(timer), kCamTimerMax, CamTimerMember(form, timer)).text;
}

void CamTimersFromTexts(CamConfigForm& form, const std::array<QString, 4>& texts) {
  // Same order as the texts array and as CamTimerTexts.
  constexpr std::array<CamTimer, 4> kOrder = {CamTimer::Timeout, CamTimer::Polling, CamTimer::PmtToCaPmt,
                                              CamTimer::CaPmtToCaPmt};
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    const std::optional<int64_t> v = DigitsValue(texts[i]);
    if (!v) continue;
    // Seven digits always fit; anything longer came from outside the box.
    SetCamTimerMember(form, kOrder[i], static_cast<int32_t>(std::min<int64_t>(*v, INT32_MAX)));
  }
}

std::array<QString, 4> CamTimerTexts(const CamConfigForm& form) {
  return {QString::number(form.TimeoutTimer), QString::number(form.PollingTimer),
          QString::number(form.PmtToCaPmtDelay), QString::number(form.CaPmtToCaPmtDelay)};
}

MonitorColours CamMonitorColours(uint8_t monitor) {
  // Monitor on gives a green ON and a plain OFF; monitor off (0) gives a plain ON and a red OFF.
  if (monitor != 0) return {ButtonColour::Green, ButtonColour::Face};
  return {ButtonColour::Face, ButtonColour::Red};
}

bool CamAdvancedFramesVisible(const AppState& s) { return s.AdvancedMode != 0; }

std::vector<NamedText> CamConfigCaptions(const QString& lang) {
  // The three mode options all begin with text 239, and both delay labels use text 242.
  const QString use = text(lang, 239);
  const QString delay = text(lang, 242);
  return {{QStringLiteral("frmCamConfig"), text(lang, 237)},
          {QStringLiteral("frmCamMode"), text(lang, 238)},
          {QStringLiteral("optCamMode(0)"), use + QStringLiteral(" ONLY - ADD")},
          {QStringLiteral("optCamMode(1)"), use + QStringLiteral(" FIRST - MORE - LAST")},
          {QStringLiteral("optCamMode(2)"), use + QStringLiteral(" UPDATE")},
          {QStringLiteral("frmCamMonitor"), text(lang, 240)},
          {QStringLiteral("cmdCamMonitorOff"), QStringLiteral("OFF")},
          {QStringLiteral("cmdCamMonitorOn"), QStringLiteral("ON")},
          {QStringLiteral("frmCamConfigTimer"), text(lang, 241)},
          {QStringLiteral("lblTimeoutTimer"), QStringLiteral("Timeout Timer :")},
          {QStringLiteral("lblPollingTimer"), QStringLiteral("Polling Timer :")},
          {QStringLiteral("lblPmtToCaPmtDelay"), QStringLiteral("PMT To CAPMT ") + delay + QStringLiteral(" :")},
          {QStringLiteral("lblCaPmtToCaPmtDelay"), QStringLiteral("CAPMT To CAPMT ") + delay + QStringLiteral(" :")},
          {QStringLiteral("cmdChange"), text(lang, 93)},
          {QStringLiteral("cmdCancel"), text(lang, 4)},
          {QStringLiteral("cmdCamDefault"), QStringLiteral("Default")}};
}

}  // namespace settings
