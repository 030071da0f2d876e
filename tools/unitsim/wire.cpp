/*
 * Command line parsing, strict integer reading, reply building, and log-safe rendering of lines.
 * SplitCommand supplies the word and arguments that ToInt reads and that MaskSecrets checks.
 */
#include "wire.h"

#include "app/cp1252.h"

namespace unitsim {

CommandLine SplitCommand(const QByteArray& line) {
  CommandLine c;
  // Only the first blank splits word from rest; later blanks stay in rest.
  const qsizetype blank = line.indexOf(' ');
  if (blank < 0) {
    c.word = line;
    return c;
  }
  c.word = line.left(blank);
  c.rest = line.mid(blank + 1);
  c.hasRest = true;
  // Consecutive commas yield empty arguments, so "1,,2" gives three args with an empty middle one.
  for (const QByteArray& part : c.rest.split(',')) c.args.append(part.trimmed());
  return c;
}

std::optional<int64_t> ToInt(const QByteArray& text, int64_t lo, int64_t hi) {
  const QByteArray t = text.trimmed();
  // At most 18 characters keeps value * 10 within int64_t. A lone "-" or a leading "+" is
  // rejected.
  if (t.isEmpty() || t.size() > 18) return std::nullopt;
  qsizetype i = 0;
  const bool negative = t[0] == '-';
  if (negative) i = 1;
  if (i >= t.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    value = value * 10 + (t[i] - '0');
  }
  if (negative) value = -value;
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

Reply Ok() { return Reply{{QByteArrayLiteral("OK")}, false}; }

Reply OkFields(const QList<QByteArray>& fields) { return Reply{{"OK " + JoinFields(fields)}, false}; }

Reply Error() { return Reply{{QByteArrayLiteral("ERROR")}, false}; }

Reply Error(int code) { return Reply{{"ERROR " + Num(code)}, false}; }

// For example, three items give "OK 3" followed by the three item lines.
Reply Counted(const QList<QByteArray>& items) {
  Reply r;
  r.counted = true;
  r.lines.append("OK " + Num(items.size()));
  r.lines.append(items);
  return r;
}

QByteArray Num(int64_t value) { return QByteArray::number(static_cast<qlonglong>(value)); }

QByteArray Text(const QString& text) { return cp1252::encode(text); }

QByteArray JoinFields(const QList<QByteArray>& fields) { return fields.join(", "); }

QByteArray MaskSecrets(const QByteArray& line) {
  static const QList<QByteArray> kSecretWords = {"SETPASSWORD", "VERIFYPASSWORD", "SETRESTOREPASSWORD", "#LOGIN"};
  const CommandLine c = SplitCommand(line);
  // Masks only when arguments follow; a bare secret word is logged unchanged.
  if (c.hasRest && kSecretWords.contains(c.word)) return c.word + " ***";
  return line;
}

QByteArray EscapeForLog(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto u = static_cast<unsigned char>(ch);
    // The backslash is escaped too, so an escape cannot be confused with literal text. A CR
    // becomes "\x0d", and bytes from 0x80 up pass unchanged.
    if (u < 0x20 || u == 0x7F || ch == '\\') {
      out += "\\x";
      out += QByteArray::number(u, 16).rightJustified(2, '0');
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace unitsim
