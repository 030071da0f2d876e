#pragma once
// The command states 1..41 as the engine's frame sees them: a line to send on
// the first tick and a reply to handle on a later one.
#include <QByteArray>
#include <QString>
#include <cstdint>

class CommandSet {
 public:
  struct Line {
    enum Kind {
      Send,     // bytes (without CR LF) go to the unit
      Silent,   // nothing is sent; the reply time-out still ends the state
      Refused,  // the line cannot be built (bad argument): the command fails
    } kind = Send;
    QByteArray bytes;
  };

  // Done ends the command; Hold keeps it (without a reply pending) and the
  // engine asks Continue on each later tick until it says Done.
  enum class Outcome { Done, Hold };

  virtual ~CommandSet() = default;
  virtual Line BuildLine(int32_t state) = 0;
  // `timedOut`: no reply came; `reply` then reads "TIMEOUT" CR LF.
  virtual Outcome HandleReply(int32_t state, const QString& reply, bool timedOut) = 0;
  virtual Outcome Continue(int32_t state) { (void)state; return Outcome::Done; }
  // The command is abandoned: its result variable gets its failure value;
  // when its line could not be built it also shows its failure message.
  virtual void Abandon(int32_t state, bool lineRefused) = 0;
  // Whether the state reports through ApplyResult (so a time-out writes 3).
  virtual bool WritesApplyResult(int32_t state) const = 0;
};
