#pragma once
// What the read benchmark learns about each command on its way through the
// engine: the line, when it went out, when its reply was whole, when the
// engine handled it and whether it succeeded. CommandLog sits between the
// engine and the real command states and changes nothing they do.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <utility>

#include "state/appstate.h"
#include "link/commandset.h"

namespace readbench {

struct CommandRecord {
  QByteArray word;       // the line up to its first blank, e.g. "GETLISTTUNER"
  QByteArray label;      // the word and, on an indexed line, its channel digit
  int32_t state = 0;
  int channel = 0;       // CurrentInput when the line was built
  qint64 bytesOut = 0;   // with CR LF
  qint64 bytesIn = 0;    // arrived between the send and the handling
  qint64 sentNs = -1;
  qint64 replyNs = -1;   // the framer had the whole reply (or the time-out fired)
  qint64 handledNs = -1;
  bool timedOut = false;
  bool ok = false;       // handled from a real reply and the state reported success
};

class CommandLog : public CommandSet {
 public:
  CommandLog(CommandSet& inner, const AppState& state, const QElapsedTimer& clock)
      : inner_(inner), s_(state), clock_(clock) {}

  Line BuildLine(int32_t state) override;
  Outcome HandleReply(int32_t state, const QString& reply, bool timedOut) override;
  Outcome Continue(int32_t state) override { return inner_.Continue(state); }
  void Abandon(int32_t state, bool lineRefused) override;
  bool WritesApplyResult(int32_t state) const override { return inner_.WritesApplyResult(state); }

  // Told by the host for each line it put on the link.
  void Sent(const QByteArray& line);
  // Told for each arrival, before the engine takes it.
  void Arrived(qint64 bytes);
  // Told when the reply time-out fired.
  void TimedOut();

  // State `state` succeeded at least once on `channel` (-1: on either).
  bool Succeeded(int32_t state, int channel = -1) const;
  // The count "OK n" of the last complete GETLISTTUNER reply of that input.
  std::optional<int> InputListCount(int channel) const;

  const QList<CommandRecord>& Records() const { return records_; }
  qint64 StrayBytes() const { return strayBytes_; }

 private:
  CommandRecord* open();

  CommandSet& inner_;
  const AppState& s_;
  const QElapsedTimer& clock_;
  QList<CommandRecord> records_;
  int channel_ = 0;
  bool inFlight_ = false;
  qint64 strayBytes_ = 0;
  std::map<std::pair<int32_t, int>, bool> succeeded_;
  std::optional<int> listCount_[2];
};

}  // namespace readbench
