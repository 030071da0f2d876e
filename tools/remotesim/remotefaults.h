#pragma once
// The server's faults: every fault of the simulated unit, written the same
// way (NAME[:ARG][@WORD][/COUNT], WORD a command word such as #LOGIN or
// *GETVERSION), and two of the server's own:
//   identity   field 0 of an identity reply is no maker's identity
//   badport    "*LISTUSBDEVICE" also lists port 8
#include <QString>
#include <optional>
#include <vector>

#include "faults.h"

namespace remotesim {

enum class ServerFaultKind { Identity, BadPort };

struct ServerFault {
  ServerFaultKind kind = ServerFaultKind::Identity;
  QByteArray word;     // empty: every command it applies to
  int remaining = -1;  // -1: unlimited
};

class RemoteFaults {
 public:
  // Adds one fault written as on the command line; false with `error` set
  // when it does not read.
  bool add(const QString& text, QString* error);

  // The unit-style faults and the server's own that hit this command word;
  // limited ones spend a use.
  std::vector<unitsim::FaultSpec> takeUnitFaults(const QByteArray& word) { return unit_.take(word); }
  bool take(ServerFaultKind kind, const QByteArray& word);

 private:
  unitsim::FaultSet unit_;
  std::vector<ServerFault> own_;
};

QString RemoteFaultHelp();

}  // namespace remotesim
