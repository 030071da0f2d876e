/*
 * Turns run results into text: a summary line of read time against the wire-time bound, the min
 * and median over complete runs, a breakdown of where time and bytes went, and a trace of each
 * command. The wire bound divides all bytes exchanged by a byte rate of ten bit times per byte.
 * All times come from CommandRecord stamps in nanoseconds. A stamp of -1 marks a moment that never
 * came and is left out of every sum and difference.
 */
#include "readbench_report.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <vector>

#include "link/seriallink.h"

namespace readbench {

namespace {

constexpr double kNsPerS = 1e9;

double Seconds(qint64 ns) { return static_cast<double>(ns) / kNsPerS; }
double Millis(qint64 ns) { return static_cast<double>(ns) / 1e6; }

double WireSeconds(qint64 bytes, int baud) { return static_cast<double>(bytes) / WireBytesPerSecond(baud); }

QString Fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

// Sorts a copy and takes the middle value, or the mean of the middle two: {3,1,2} gives 2, and
// {4,1,3,2} gives 2.5. It is called only after the empty case has returned.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct WordTotals {
  int count = 0;
  int timeouts = 0;
  int failed = 0;
  qint64 bytesOut = 0;
  qint64 bytesIn = 0;
  qint64 lineToReplyNs = 0;
};

}  // namespace

// For example, 57600 baud gives 5760 bytes per second; a baud of 0 (unpaced) falls back to
// SerialLink::kBaudRate.
double WireBytesPerSecond(int baud) { return (baud > 0 ? baud : SerialLink::kBaudRate) / 10.0; }

// For example, 5760 bytes at 57600 baud give a bound of 1.000 s, so a read of 1.5 s shows ratio
// 1.50; a zero bound shows ratio 0.
QString SummaryLine(const RunResult& r, int baud) {
  const qint64 bytes = r.bytesSent + r.bytesReceived;
  const double read = Seconds(r.readNs);
  const double bound = WireSeconds(bytes, baud);
  return QStringLiteral("read: %1 s  wire bound: %2 s  (%3 bytes)  ratio %4")
      .arg(Fixed(read, 3), Fixed(bound, 3))
      .arg(bytes)
      .arg(Fixed(bound > 0 ? read / bound : 0, 2));
}

// Incomplete runs are skipped. Each min is taken per column, so the min read, min bound and min
// ratio may come from different runs.
QString StatisticsLines(const QList<RunResult>& runs, int baud) {
  std::vector<double> reads, bounds, ratios;
  for (const RunResult& r : runs) {
    if (!r.complete) continue;
    const double bound = WireSeconds(r.bytesSent + r.bytesReceived, baud);
    reads.push_back(Seconds(r.readNs));
    bounds.push_back(bound);
    ratios.push_back(bound > 0 ? Seconds(r.readNs) / bound : 0);
  }
  if (reads.empty()) return QStringLiteral("no run completed\n");
  const auto line = [](const char* name, double read, double bound, double ratio) {
    return QStringLiteral("%1 read: %2 s  wire bound: %3 s  ratio %4\n")
        .arg(QLatin1String(name), -6)
        .arg(Fixed(read, 3), Fixed(bound, 3), Fixed(ratio, 2));
  };
  return QStringLiteral("%1 of %2 runs complete\n").arg(reads.size()).arg(runs.size()) +
         line("min", *std::min_element(reads.begin(), reads.end()), *std::min_element(bounds.begin(), bounds.end()),
              *std::min_element(ratios.begin(), ratios.end())) +
         line("median", Median(reads), Median(bounds), Median(ratios));
}

QString Breakdown(const RunResult& r, int baud) {
  qint64 lineToReply = 0, replyToHandled = 0, inFlight = 0, timedOutNs = 0;
  int timeouts = 0;
  // Bytes of a command read again on the same channel after it once succeeded.
  qint64 repeatBytes = 0;
  // A state and channel pair enters done only after an ok record. A retry after a failure or
  // time-out is therefore not a repeat, but any later record of that pair is, whatever its
  // outcome.
  QSet<QPair<int32_t, int>> done;
  QList<QByteArray> order;
  QHash<QByteArray, WordTotals> words;
  for (const CommandRecord& c : r.commands) {
    // inFlight spans send to handled; when all three stamps exist it equals lineToReply plus
    // replyToHandled, so the printed parts add up to the read time.
    if (c.sentNs >= 0 && c.handledNs >= 0) inFlight += c.handledNs - c.sentNs;
    if (c.sentNs >= 0 && c.replyNs >= 0) lineToReply += c.replyNs - c.sentNs;
    if (c.replyNs >= 0 && c.handledNs >= 0) replyToHandled += c.handledNs - c.replyNs;
    if (c.timedOut) {
      ++timeouts;
      if (c.replyNs >= 0 && c.sentNs >= 0) timedOutNs += c.replyNs - c.sentNs;
    }
    const QPair<int32_t, int> key{c.state, c.channel};
    if (done.contains(key)) repeatBytes += c.bytesOut + c.bytesIn;
    if (c.ok) done.insert(key);
    // order keeps command words in first-seen order, because QHash iteration order is not defined.
    if (!words.contains(c.word)) order.append(c.word);
    WordTotals& w = words[c.word];
    ++w.count;
    w.timeouts += c.timedOut ? 1 : 0;
    // Only handled records that neither timed out nor succeeded count as failed, so a record still
    // open at the end counts as neither.
    w.failed += !c.ok && !c.timedOut && c.handledNs >= 0 ? 1 : 0;
    w.bytesOut += c.bytesOut;
    w.bytesIn += c.bytesIn;
    if (c.sentNs >= 0 && c.replyNs >= 0) w.lineToReplyNs += c.replyNs - c.sentNs;
  }
  const double bps = WireBytesPerSecond(baud);
  const TickCounts& t = r.ticks;
  QString out;
  out += QStringLiteral("  commands %1, timed out %2 (%3 s), port reopened %4 times\n")
             .arg(r.commands.size())
             .arg(timeouts)
             .arg(Fixed(Seconds(timedOutNs), 3))
             .arg(r.reopens);
  out += QStringLiteral("  bytes sent %1, received %2 (arrived with no command waiting: %3)\n")
             .arg(r.bytesSent)
             .arg(r.bytesReceived)
             .arg(r.strayBytes);
  out += QStringLiteral("  repeated reads (a command again on a channel it already read): %1 bytes, %2 s of wire time\n")
             .arg(repeatBytes)
             .arg(Fixed(static_cast<double>(repeatBytes) / bps, 3));
  out += QStringLiteral("  trees: input %1 / %2 nodes, output %3 / %4 nodes\n")
             .arg(r.inputNodes[0])
             .arg(r.inputNodes[1])
             .arg(r.outputNodes[0])
             .arg(r.outputNodes[1]);
  out += QStringLiteral("  time %1 s = line out to reply whole %2 s (wire share %3 s)\n")
             .arg(Fixed(Seconds(r.readNs), 3), Fixed(Seconds(lineToReply), 3),
                  Fixed(static_cast<double>(r.bytesSent + r.bytesReceived) / bps, 3));
  out += QStringLiteral("           + reply whole to handled %1 s (time-outs wait for the next tick)\n")
             .arg(Fixed(Seconds(replyToHandled), 3));
  // The time with no command in flight is the read time left after subtracting inFlight; sends
  // never made leave their span in this remainder.
  out += QStringLiteral("           + no command in flight %1 s\n").arg(Fixed(Seconds(r.readNs - inFlight), 3));
  // The mean period is read milliseconds over ticks; for example, 10000 ms over 2000 ticks gives
  // 5.00 ms. With no ticks it shows 0.
  out += QStringLiteral("  ticks %1 (mean period %2 ms): %3 with nothing to take, %4 sent a line, %5 waited, %6 ended a command\n")
             .arg(t.total)
             .arg(Fixed(t.total > 0 ? Millis(r.readNs) / t.total : 0, 2))
             .arg(t.idle)
             .arg(t.starts)
             .arg(t.waits)
             .arg(t.handled);
  // A negative field width left-aligns the text and a positive one right-aligns it, so the header
  // lines up with the rows below.
  out += QStringLiteral("  %1 %2 %3 %4 %5 %6 %7 %8\n")
             .arg(QStringLiteral("command"), -22)
             .arg(QStringLiteral("n"), 3)
             .arg(QStringLiteral("out B"), 7)
             .arg(QStringLiteral("in B"), 7)
             .arg(QStringLiteral("wire s"), 7)
             .arg(QStringLiteral("line->reply s"), 13)
             .arg(QStringLiteral("t/o"), 4)
             .arg(QStringLiteral("fail"), 4);
  for (const QByteArray& word : order) {
    const WordTotals& w = words[word];
    out += QStringLiteral("  %1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QString::fromLatin1(word), -22)
               .arg(w.count, 3)
               .arg(w.bytesOut, 7)
               .arg(w.bytesIn, 7)
               .arg(Fixed(static_cast<double>(w.bytesOut + w.bytesIn) / bps, 3), 7)
               .arg(Fixed(Seconds(w.lineToReplyNs), 3), 13)
               .arg(w.timeouts, 4)
               .arg(w.failed, 4);
  }
  return out;
}

// The gap is measured from the handling of the last handled record, starting at 0. A column shows
// -1 when one of its stamps is missing, and a record that was never sent shows a gap of 0.
QString Trace(const RunResult& r) {
  QString out = QStringLiteral("  %1 %2 %3 %4 %5 %6 %7\n")
                    .arg(QStringLiteral("sent ms"), 9)
                    .arg(QStringLiteral("gap ms"), 7)
                    .arg(QStringLiteral("command"), -22)
                    .arg(QStringLiteral("in B"), 6)
                    .arg(QStringLiteral("reply ms"), 9)
                    .arg(QStringLiteral("then ms"), 8)
                    .arg(QStringLiteral("result"));
  qint64 lastHandled = 0;
  for (const CommandRecord& c : r.commands) {
    const QString word = QString::fromLatin1(c.label);
    out += QStringLiteral("  %1 %2 %3 %4 %5 %6 %7\n")
               .arg(Fixed(c.sentNs >= 0 ? Millis(c.sentNs) : -1, 1), 9)
               .arg(Fixed(c.sentNs >= 0 ? Millis(c.sentNs - lastHandled) : 0, 1), 7)
               .arg(word, -22)
               .arg(c.bytesIn, 6)
               .arg(Fixed(c.replyNs >= 0 && c.sentNs >= 0 ? Millis(c.replyNs - c.sentNs) : -1, 1), 9)
               .arg(Fixed(c.handledNs >= 0 && c.replyNs >= 0 ? Millis(c.handledNs - c.replyNs) : -1, 1), 8)
               .arg(c.timedOut ? QStringLiteral("time-out") : c.ok ? QStringLiteral("ok") : QStringLiteral("failed"));
    // Records that were never handled leave lastHandled where it was, so the next gap spans them.
    if (c.handledNs >= 0) lastHandled = c.handledNs;
  }
  return out;
}

}  // namespace readbench
