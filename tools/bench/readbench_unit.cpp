/*
 * Starts the simulated unit as a child process and waits for its "ready" line; Stop ends it with
 * SIGTERM, then a kill if it lingers, and runs both on a failed start and from the destructor.
 */
#include "readbench_unit.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace readbench {

namespace {
constexpr int kStartWaitMs = 10000;
constexpr int kStopWaitMs = 5000;
}  // namespace

bool UnitProcess::Start(const QString& program, const QString& ptyPath, const QString& logPath,
                        const QStringList& extra, QString* error) {
  // Only the child's stderr is forwarded; stdout stays readable for the ready line.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(program, QStringList{QStringLiteral("--pty"), ptyPath, QStringLiteral("--log"), logPath} + extra);
  if (!process_.waitForStarted(kStartWaitMs)) {
    *error = program + QStringLiteral(": ") + process_.errorString();
    return false;
  }
  const QDeadlineTimer deadline(kStartWaitMs);
  // The loop ends on a whole line, the child's exit or the deadline; each wait gets at least 1 ms.
  while (!process_.canReadLine() && process_.state() == QProcess::Running && !deadline.hasExpired())
    process_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
  // After an exit or a time-out this may be partial or empty, which fails the check below.
  const QByteArray ready = process_.readLine().trimmed();
  if (!ready.startsWith("ready")) {
    *error = QStringLiteral("unitsim did not get ready (%1)").arg(QString::fromLocal8Bit(ready));
    Stop();
    return false;
  }
  return true;
}

void UnitProcess::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(kStopWaitMs)) {
    process_.kill();
    process_.waitForFinished(kStopWaitMs);
  }
}

}  // namespace readbench
