#pragma once
// Named ways for the simulated unit to misbehave. A fault is written
//
//   NAME[:ARG][@WORD][/COUNT]
//
// NAME is one of noreply, late:MS, split:N, double, garbage, wrongcount[:DELTA],
// error[:CODE], drop. @WORD limits it to one command word (as sent, e.g.
// @STATUS); without it the fault hits every command. /COUNT limits it to the
// first COUNT commands it matches; without it it never wears off.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <random>
#include <vector>

#include "wire.h"

namespace unitsim {

enum class FaultKind { NoReply, Late, Split, Double, Garbage, WrongCount, Error, Drop };

struct FaultSpec {
  FaultKind kind = FaultKind::NoReply;
  int arg = 0;
  bool hasArg = false;
  QByteArray word;     // empty: every command
  int remaining = -1;  // -1: unlimited
  QString text() const;
};

std::optional<FaultSpec> ParseFault(const QString& text, QString* error);
// The names with their argument, for the help text.
QString FaultHelp();

class FaultSet {
 public:
  void add(const FaultSpec& fault) { faults_.push_back(fault); }
  bool empty() const { return faults_.empty(); }
  const std::vector<FaultSpec>& all() const { return faults_; }
  // The faults that hit this command word, in the order given; a limited
  // fault spends one use.
  std::vector<FaultSpec> take(const QByteArray& word);

 private:
  std::vector<FaultSpec> faults_;
};

// A piece of the reply: wait delayMs after the previous piece, then send.
struct Chunk {
  QByteArray bytes;
  int delayMs = 0;
};

struct Delivery {
  std::vector<Chunk> chunks;
  bool dropLink = false;  // close the link once the chunks are out
  QByteArray bytes() const;
};

struct ShapedReply {
  QList<QByteArray> lines;  // the reply lines as they go out, for the log
  Delivery delivery;
  QList<QByteArray> notes;  // what the faults did, for the log
};

constexpr int kSplitGapMs = 30;
constexpr int kDefaultLateMs = 2500;
constexpr int kDefaultSplitBytes = 4;

// Applies the faults to a reply: its content first (wrong count, an extra
// line, garbage in front), then whether it goes out (noreply, drop), then its
// timing (split, late). error faults act before the command runs, elsewhere.
ShapedReply ShapeReply(const Reply& reply, const std::vector<FaultSpec>& faults, std::mt19937& rng);

}  // namespace unitsim
