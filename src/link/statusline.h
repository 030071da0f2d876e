#pragma once
// The engine's share of the status bar: panel "Msg" and panel "Status".
// A command the user started that the unit refused or left unanswered
// stays there, with the failure picture, until the user starts another
// command or opens a dialog (the windows then clear StatusFailureHeld).
// The read-backs and polls the failure raises follow within milliseconds,
// and their "... OK." would otherwise replace it before anyone could read
// it, while the dialog that made the change has already closed.
#include <QString>
#include <cstdint>

#include "link/enginehost.h"
#include "state/appstate.h"

namespace statusline {

// A message of the engine's own; it waits behind a held failure.
void Show(AppState& s, EngineHost& host, const QString& text);
// The failure of a command the user started: shown, and held.
void ShowFailure(AppState& s, EngineHost& host, const QString& text);
// What panel "Status" shows: the failure picture while a failure is held,
// else StatusIcon, which alone says whether the unit answers.
int32_t Picture(const AppState& s);

}  // namespace statusline
