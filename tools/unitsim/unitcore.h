#pragma once
// The simulated unit without any transport: a received line goes in, the
// reply bytes (shaped by the injected faults) and the log lines come out,
// and the unit's state changes as the command says.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <random>

#include "faults.h"
#include "handlers.h"
#include "unitstate.h"

namespace unitsim {

struct Exchange {
  QByteArray line;               // as received, without its line end
  QList<QByteArray> replyLines;  // as they go out, without line ends
  Delivery delivery;             // the bytes to send and when
  QList<QByteArray> log;         // "> line", "< line", "! fault note"
};

class UnitCore {
 public:
  explicit UnitCore(UnitState initial, FaultSet faults = {}, uint32_t seed = 1);

  // One command line, without its CR LF. An empty line is ignored: no reply,
  // no log.
  Exchange handle(const QByteArray& line);

  // The link went away: whoever had signed in is signed out.
  void linkDropped();

  UnitState& state() { return state_; }
  const UnitState& state() const { return state_; }
  FaultSet& faults() { return faults_; }

 private:
  UnitState initial_;
  UnitState state_;
  FaultSet faults_;
  std::mt19937 rng_;
  CommandTable table_;
};

}  // namespace unitsim
