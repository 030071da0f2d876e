/*
 * Parses fault specs of the form NAME[:ARG][@WORD][/COUNT] against a fixed table of kinds. For
 * each command it picks the matching faults, spending limited uses, and turns a reply plus those
 * faults into the delayed chunks a session sends. ParseFault and FaultSpec::text share the kind
 * table, so a name written back is the name that was read. Callers pass take's result for a
 * command word to ShapeReply, together with the generator used for garbage bytes.
 */
#include "faults.h"

#include <QHash>
#include <algorithm>

namespace unitsim {

namespace {
// takesArg says whether a :ARG part is allowed. No kind requires one; each falls back to a default
// when the argument is absent.
struct KindInfo {
  FaultKind kind;
  const char* name;
  bool takesArg;
};

constexpr KindInfo kKinds[] = {
    {FaultKind::NoReply, "noreply", false}, {FaultKind::Late, "late", true},
    {FaultKind::Split, "split", true},      {FaultKind::Double, "double", false},
    {FaultKind::Garbage, "garbage", false}, {FaultKind::WrongCount, "wrongcount", true},
    {FaultKind::Error, "error", true},      {FaultKind::Drop, "drop", false},
};

const KindInfo* FindKind(const QString& name) {
  for (const KindInfo& k : kKinds)
    if (name == QLatin1String(k.name)) return &k;
  return nullptr;
}

// Every FaultKind has an entry in kKinds, so the search always finds one.
const KindInfo& InfoOf(FaultKind kind) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const KindInfo& k) { return k.kind == kind; });
}

// Stores the message only when the caller gave somewhere to put it, and returns the empty result,
// so each parse failure is a single return.
std::optional<FaultSpec> Fail(QString* error, const QString& text) {
  if (error) *error = text;
  return std::nullopt;
}

QByteArray Joined(const QList<QByteArray>& lines) {
  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}
}  // namespace

// Writes the parts in the order ParseFault reads them. For example, split with arg 8, word STATUS
// and 2 uses left gives split:8@STATUS/2, and a spent fault shows /0.
QString FaultSpec::text() const {
  QString t = QLatin1String(InfoOf(kind).name);
  if (hasArg) t += u':' + QString::number(arg);
  if (!word.isEmpty()) t += u'@' + QString::fromLatin1(word);
  if (remaining >= 0) t += u'/' + QString::number(remaining);
  return t;
}

// Peels parts off from the right: the last '/' first, then the first '@' in what is left, then the
// first ':'. For late:500@STATUS/1 this gives count 1, word STATUS, arg 500 and name late.
std::optional<FaultSpec> ParseFault(const QString& text, QString* error) {
  QString rest = text.trimmed();
  FaultSpec f;
  if (const qsizetype slash = rest.lastIndexOf(u'/'); slash >= 0) {
    bool ok = false;
    f.remaining = rest.mid(slash + 1).toInt(&ok);
    // A count below 1 is refused, so -1 stays the only value meaning unlimited, and 0 only comes
    // from using a fault up.
    if (!ok || f.remaining < 1) return Fail(error, "bad count in fault '" + text + "'");
    rest.truncate(slash);
  }
  if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
    f.word = rest.mid(at + 1).toLatin1();
    if (f.word.isEmpty() || f.word.contains(' ')) return Fail(error, "bad command word in fault '" + text + "'");
    rest.truncate(at);
  }
  QString name = rest;
  if (const qsizetype colon = rest.indexOf(u':'); colon >= 0) {
    name = rest.left(colon);
    bool ok = false;
    f.arg = rest.mid(colon + 1).toInt(&ok);
    if (!ok) return Fail(error, "bad argument in fault '" + text + "'");
    f.hasArg = true;
  }
  const KindInfo* info = FindKind(name);
  if (!info) return Fail(error, "unknown fault '" + name + "'");
  if (f.hasArg && !info->takesArg) return Fail(error, "fault '" + name + "' takes no argument");
  f.kind = info->kind;
  // late needs a delay of zero or more and split needs at least one byte per piece. split:0 would
  // never advance ShapeReply's chunk loop.
  if ((f.kind == FaultKind::Late && f.hasArg && f.arg < 0) || (f.kind == FaultKind::Split && f.hasArg && f.arg < 1))
    return Fail(error, "argument out of range in fault '" + text + "'");
  return f;
}

QString FaultHelp() {
  return QStringLiteral(
      "Faults: NAME[:ARG][@WORD][/COUNT]\n"
      "  noreply         swallow the reply\n"
      "  late:MS         reply after MS ms (default 2500)\n"
      "  split:N         send the reply in pieces of N bytes, 30 ms apart (default 4)\n"
      "  double          send an extra \"OK\" line with the reply\n"
      "  garbage         random bytes without a line end before the reply\n"
      "  wrongcount[:D]  a counted reply announces D more lines than it sends (default 1)\n"
      "  error[:CODE]    answer \"ERROR CODE\" (or \"ERROR\") without running the command\n"
      "  drop            send half the reply, then drop the link (pty: a new pty\n"
      "                  is made and the link path re-pointed to it; tcp: the\n"
      "                  client is disconnected)\n"
      "  @WORD limits a fault to one command word, /COUNT to its first COUNT hits.\n");
}

// Returns copies of faults in the order given: each that is not spent and either has no word or
// matches this word exactly. A limited fault loses one use, so noreply/1 hits once, then reaches 0
// and is skipped.
std::vector<FaultSpec> FaultSet::take(const QByteArray& word) {
  std::vector<FaultSpec> hit;
  for (FaultSpec& f : faults_) {
    if (f.remaining == 0 || (!f.word.isEmpty() && f.word != word)) continue;
    hit.push_back(f);
    if (f.remaining > 0) --f.remaining;
  }
  return hit;
}

QByteArray Delivery::bytes() const {
  QByteArray out;
  for (const Chunk& c : chunks) out += c.bytes;
  return out;
}

// Content faults act in list order and delivery is decided afterwards. Several late faults add
// their delays, while several split faults keep the last size.
ShapedReply ShapeReply(const Reply& reply, const std::vector<FaultSpec>& faults, std::mt19937& rng) {
  ShapedReply out;
  out.lines = reply.lines;
  QByteArray prefix;
  bool swallow = false, drop = false;
  int splitBytes = 0, lateMs = 0;

  for (const FaultSpec& f : faults) {
    switch (f.kind) {
      case FaultKind::WrongCount:
        if (reply.counted && !out.lines.isEmpty()) {
          // Announces the line count minus one for the header, plus the delta, clamped at zero. A
          // header with two lines and the default delta announces 3 instead of 2.
          const int announced = std::max(0, static_cast<int>(reply.lines.size()) - 1 + (f.hasArg ? f.arg : 1));
          out.lines[0] = "OK " + Num(announced);
          out.notes.append("wrongcount: announced " + Num(announced));
        } else {
          out.notes.append("wrongcount: not a counted reply, unchanged");
        }
        break;
      case FaultKind::Double:
        out.lines.append("OK");
        out.notes.append("double");
        break;
      case FaultKind::Garbage: {
        std::uniform_int_distribution<int> length(8, 24), byte(1, 255);
        const int n = length(rng);
        for (int i = 0; i < n; ++i) {
          int b = byte(rng);
          while (b == '\r' || b == '\n') b = byte(rng);
          prefix += static_cast<char>(b);
        }
        out.notes.append("garbage: " + Num(n) + " bytes");
        break;
      }
      case FaultKind::NoReply:
        swallow = true;
        out.notes.append("noreply");
        break;
      case FaultKind::Drop:
        drop = true;
        out.notes.append("drop");
        break;
      case FaultKind::Split:
        splitBytes = f.hasArg ? f.arg : kDefaultSplitBytes;
        out.notes.append("split: " + Num(splitBytes) + " bytes");
        break;
      case FaultKind::Late:
        lateMs += f.hasArg ? f.arg : kDefaultLateMs;
        out.notes.append("late: " + Num(f.hasArg ? f.arg : kDefaultLateMs) + " ms");
        break;
      case FaultKind::Error:
        break;  // handled before the command runs
    }
  }

  QByteArray bytes = prefix + Joined(out.lines);
  // noreply clears the bytes, garbage included, and the lines too, so the log shows that nothing
  // went out.
  if (swallow) {
    out.lines.clear();
    bytes.clear();
  }
  if (drop) {
    // Half a reply, so the link goes away in the middle of it.
    bytes.truncate(bytes.size() / 2);
    out.delivery.dropLink = true;
  }
  // Pieces are splitBytes long, and only the first goes without a gap. Ten bytes with split:4 go
  // out as 4, 4 and 2 bytes at delays of 0, 30 and 30 ms.
  if (splitBytes > 0 && !bytes.isEmpty()) {
    for (qsizetype at = 0; at < bytes.size(); at += splitBytes)
      out.delivery.chunks.push_back({bytes.mid(at, splitBytes), at == 0 ? 0 : kSplitGapMs});
  } else if (!bytes.isEmpty()) {
    out.delivery.chunks.push_back({bytes, 0});
  }
  if (lateMs > 0) {
    // When noreply and drop leave nothing to send, an empty chunk carries the delay, so the link
    // drops late rather than at once.
    if (out.delivery.chunks.empty() && drop) out.delivery.chunks.push_back({{}, 0});
    if (!out.delivery.chunks.empty()) out.delivery.chunks.front().delayMs += lateMs;
  }
  return out;
}

}  // namespace unitsim
