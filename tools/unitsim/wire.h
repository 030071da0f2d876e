#pragma once
// Line-level helpers of the unit's protocol: cutting a command line into its
// word and arguments, reading numbers strictly, building reply lines, and the
// log's masking of secrets.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace unitsim {

struct CommandLine {
  QByteArray word;  // up to the first blank
  QByteArray rest;  // everything after that blank, untouched
  bool hasRest = false;
  QList<QByteArray> args;  // rest split at "," with blanks trimmed; empty when no rest
};

CommandLine SplitCommand(const QByteArray& line);

// A decimal integer with an optional minus sign, blanks around it allowed,
// within [lo, hi]; nullopt otherwise.
std::optional<int64_t> ToInt(const QByteArray& text, int64_t lo, int64_t hi);

// A reply: its lines without line ends. Counted replies carry "OK n" first.
struct Reply {
  QList<QByteArray> lines;
  bool counted = false;
};

Reply Ok();
Reply OkFields(const QList<QByteArray>& fields);
Reply Error();
Reply Error(int code);
Reply Counted(const QList<QByteArray>& items);

QByteArray Num(int64_t value);
// Wire text is Windows-1252.
QByteArray Text(const QString& text);
QByteArray JoinFields(const QList<QByteArray>& fields);

// The received line as the log may show it: the arguments of the password
// and sign-in commands replaced by "***".
QByteArray MaskSecrets(const QByteArray& line);
// Control bytes as \xNN, so one log line stays one line.
QByteArray EscapeForLog(const QByteArray& bytes);

}  // namespace unitsim
