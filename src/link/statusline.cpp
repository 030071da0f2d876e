#include "link/statusline.h"

#include "state/pictures.h"

namespace statusline {

void Show(AppState& s, EngineHost& host, const QString& text) {
  if (s.StatusFailureHeld != kTrue) host.SetStatusMessage(text);
}

void ShowFailure(AppState& s, EngineHost& host, const QString& text) {
  host.SetStatusMessage(text);
  // After the write: the window takes whatever else reaches the panel for a
  // command of the user's, which ends a hold.
  s.StatusFailureHeld = kTrue;
}

int32_t Picture(const AppState& s) { return s.StatusFailureHeld == kTrue ? picture::kOffline : s.StatusIcon; }

}  // namespace statusline
