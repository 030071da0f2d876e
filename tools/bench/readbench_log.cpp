/*
 * Wraps the real command states and adds one CommandRecord for each line built that was not
 * refused. Each record is stamped from the shared clock as the host reports the send, the
 * arrivals, the time-out and the handling. Only the last record can be open, meaning not yet
 * handled, so each report updates that record. Arrivals with no sent open record go to the stray
 * count instead. Successes are kept per state and channel. For the input-list state, the reply's
 * header count is kept per input for the completion check.
 */
#include "readbench_log.h"

namespace readbench {

namespace {
constexpr int32_t kListTunerState = 6;

QByteArray FirstWord(const QByteArray& line) {
  const qsizetype blank = line.indexOf(' ');
  return blank < 0 ? line : line.left(blank);
}

// Only the channel digit of an indexed line is kept: other arguments may be
// secrets.
QByteArray Label(const QByteArray& line) {
  const QList<QByteArray> parts = line.split(' ');
  const QByteArray& word = parts.first();
  // A line of exactly two words whose second word is 0 or 1 keeps both words, e.g. "GETTUNER 1";
  // any other line keeps only its first word.
  if (parts.size() == 2 && (parts[1] == "0" || parts[1] == "1")) return word + ' ' + parts[1];
  return word;
}

std::optional<int> HeaderCount(const QString& reply) {
  // Only the first line is read. "OK 201" gives 201, while a header without "OK ", a non-number or
  // a negative count gives no value.
  const QString header = reply.section(u'\n', 0, 0).trimmed();
  if (!header.startsWith(QLatin1String("OK "))) return std::nullopt;
  bool ok = false;
  const int n = header.mid(3).trimmed().toInt(&ok);
  if (!ok || n < 0) return std::nullopt;
  return n;
}
}  // namespace

CommandRecord* CommandLog::open() {
  if (records_.isEmpty()) return nullptr;
  CommandRecord& last = records_.last();
  return last.handledNs < 0 ? &last : nullptr;
}

CommandSet::Line CommandLog::BuildLine(int32_t state) {
  // CurrentInput is taken before the inner build, so the record and any later success are keyed to
  // the channel that was current when the line was built.
  channel_ = s_.CurrentInput;
  Line line = inner_.BuildLine(state);
  // A refused line gets no record. A silent line gets a record that is never stamped as sent, so
  // bytes arriving during it count as stray.
  if (line.kind != Line::Refused) {
    CommandRecord r;
    r.word = line.kind == Line::Send ? FirstWord(line.bytes) : QByteArrayLiteral("(silent)");
    r.label = line.kind == Line::Send ? Label(line.bytes) : r.word;
    r.state = state;
    r.channel = channel_;
    records_.append(r);
  }
  return line;
}

void CommandLog::Sent(const QByteArray& line) {
  if (CommandRecord* r = open()) {
    r->sentNs = clock_.nsecsElapsed();
    r->bytesOut += line.size();
  }
}

void CommandLog::Arrived(qint64 bytes) {
  CommandRecord* r = open();
  if (!r || r->sentNs < 0) {
    strayBytes_ += bytes;
    return;
  }
  r->bytesIn += bytes;
}

void CommandLog::TimedOut() {
  if (CommandRecord* r = open(); r && r->replyNs < 0) r->replyNs = clock_.nsecsElapsed();
}

CommandSet::Outcome CommandLog::HandleReply(int32_t state, const QString& reply, bool timedOut) {
  const Outcome outcome = inner_.HandleReply(state, reply, timedOut);
  // A state that read its reply leaves the good status picture.
  const bool ok = !timedOut && s_.StatusIcon == picture::kGood;
  if (CommandRecord* r = open()) {
    r->handledNs = clock_.nsecsElapsed();
    // A reply that came whole is handled on its arrival; a time-out has its
    // own moment.
    if (r->replyNs < 0) r->replyNs = r->handledNs;
    r->timedOut = timedOut;
    r->ok = ok;
  }
  if (ok) {
    succeeded_[{state, channel_}] = true;
    // A later successful list reply replaces the earlier count; a header that does not parse
    // clears it.
    if (state == kListTunerState && (channel_ == 0 || channel_ == 1)) listCount_[channel_] = HeaderCount(reply);
  }
  return outcome;
}

void CommandLog::Abandon(int32_t state, bool lineRefused) {
  inner_.Abandon(state, lineRefused);
  if (CommandRecord* r = open()) r->handledNs = clock_.nsecsElapsed();
}

bool CommandLog::Succeeded(int32_t state, int channel) const {
  // With -1, a success on channel 0 or on channel 1 counts.
  if (channel < 0) return Succeeded(state, 0) || Succeeded(state, 1);
  const auto it = succeeded_.find({state, channel});
  return it != succeeded_.end() && it->second;
}

std::optional<int> CommandLog::InputListCount(int channel) const {
  if (channel < 0 || channel > 1) return std::nullopt;
  return listCount_[channel];
}

}  // namespace readbench
