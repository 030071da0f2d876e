#pragma once
// The simulated unit as a child process on a pseudo-terminal.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace readbench {

class UnitProcess {
 public:
  UnitProcess() = default;
  UnitProcess(const UnitProcess&) = delete;
  UnitProcess& operator=(const UnitProcess&) = delete;
  ~UnitProcess() { Stop(); }

  // Starts `program --pty ptyPath --log logPath` plus `extra` and waits for
  // its "ready" line; false with *error set when it does not come.
  bool Start(const QString& program, const QString& ptyPath, const QString& logPath, const QStringList& extra,
             QString* error);
  // SIGTERM, so it removes its link; a kill if it does not end in time.
  void Stop();

 private:
  QProcess process_;
};

}  // namespace readbench
