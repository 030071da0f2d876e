#pragma once
// One measured read: a fresh simulated unit, the configurator's link, engine
// and command states wired as the main window wires them, and a clock from the
// port's opening to the complete read (see readbench_complete.h).
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "readbench_log.h"

namespace readbench {

struct RunOptions {
  QString unitsim;  // the unitsim executable
  QString profile = QStringLiteral("bench");
  int baud = 57600;            // unitsim's pace; 0 unpaced
  int pollIntervalMs = 5;      // TimerSerial, config.ini's default
  int replyTimeoutMs = 2000;   // TimerReset, config.ini's default
  int limitMs = 120000;        // a read not complete by then fails
  // As at start-up: probe the ports first (not timed), so the unit's identity
  // is known when the port opens; without it, as after a reconnection.
  bool scan = true;
  // Run the window's 200 ms status display tick, which can raise list
  // requests and turns the NIT menu on.
  bool display = true;
  int shownInputTab = 0;  // 0 A, as the window starts, or 1 B
  // The window's language refresh, which every accepted VERSION reply runs,
  // asks a connected unit for its tuners and lists again; false leaves the
  // requests out (an experiment: the window always makes them).
  bool languageRequests = true;
};

struct TickCounts {
  int total = 0;
  int idle = 0;     // nothing to take: no request, or the status slot not yet due
  int starts = 0;   // a command was taken and its line went out
  int waits = 0;    // a line was out and its reply not yet handled
  int handled = 0;  // a command ended at the tick (a time-out, the end of a hold);
                    // replies that come whole end theirs as they arrive
};

struct RunResult {
  bool complete = false;
  QString error;        // the run could not be made at all
  QStringList missing;  // what the read still lacked when it stopped
  qint64 readNs = 0;    // port open to complete read
  qint64 bytesSent = 0;
  qint64 bytesReceived = 0;
  qint64 strayBytes = 0;  // arrived with no command waiting
  int reopens = 0;        // the port was reopened after a time-out
  TickCounts ticks;
  std::array<int, 2> inputNodes{};
  std::array<int, 2> outputNodes{};
  QList<CommandRecord> commands;
};

RunResult RunOnce(const RunOptions& options);

}  // namespace readbench
