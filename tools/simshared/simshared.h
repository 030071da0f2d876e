#pragma once
// What the simulators' executables share: quitting on SIGTERM and SIGINT,
// the failure and ready lines their callers wait for, and the cutting of
// received bytes into lines.
#include <QByteArray>
#include <QList>
#include <QString>

class QObject;

namespace simshared {

// SIGTERM and SIGINT quit the event loop (the handler only writes a byte;
// `owner` reads it on the loop); SIGPIPE is ignored, so a reader of stdout
// that has gone away does not end the simulator. False when either cannot be
// installed.
bool QuitOnSignals(QObject* owner);

// "<tool>: <text>" on stderr; returns the exit code 2.
int Fail(const char* tool, const QString& text);

// "ready <what>" on stdout, flushed at once: the line a caller waits for.
void Ready(const QString& what);

// The complete lines at the front of `pending`, each without its LF and a
// CR before it; the rest stays in `pending`.
QList<QByteArray> TakeLines(QByteArray& pending);

}  // namespace simshared
