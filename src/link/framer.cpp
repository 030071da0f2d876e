#include "link/framer.h"

#include "app/cp1252.h"
#include "app/utility.h"
#include "link/replyfields.h"

int ReplyFramer::AnnouncedLines(const EngineGlobals& g) const {
  if (!IsCountedState(g.CommandState) || g.LastReply.isEmpty() || counted_.expected <= 0) return 1;
  return counted_.expected;
}

bool ReplyFramer::Receive(QByteArrayView bytes, EngineGlobals& g) {
  rx_ += cp1252::decode(bytes);
  const qsizetype last = rx_.lastIndexOf(QLatin1String("\r\n"));
  if (last < 0) {
    if (rx_.size() > kMaxFragment) rx_.clear();
    return false;
  }
  const QString chunk = rx_.left(last + 2);
  rx_.remove(0, last + 2);

  const int32_t state = g.CommandState;
  if (state == kStateIdle || state == kStateParked) {
    // Unsolicited text never reaches a parser.
    g.ReplyReady = kFalse;
    return false;
  }
  if (IsCountedState(state)) return countedChunk(chunk, g);
  g.LastReply = TrimLeadingCrLf(chunk);
  g.ReplyReady = kTrue;
  return true;
}

bool ReplyFramer::countedChunk(const QString& received, EngineGlobals& g) {
  // Empty lines ahead of the header are dropped at hand-over anyway; dropping
  // them now keeps the header on the first line.
  const QString chunk = g.LastReply.isEmpty() ? TrimLeadingCrLf(received) : received;
  if (g.LastReply.isEmpty()) counted_ = Counted{};
  if (chunk.isEmpty()) return false;
  g.LastReply += chunk;
  counted_.lines += static_cast<int>(chunk.count(QLatin1String("\r\n")));
  // The parsers' own test, so the framer never hands over a list they read as good.
  bool complete = reply::HasErrorLine(chunk);
  if (!complete) {
    if (counted_.expected == 0) {
      const qsizetype eol = g.LastReply.indexOf(QLatin1String("\r\n"));
      const qsizetype blank = g.LastReply.indexOf(u' ');
      bool ok = false;
      const int n = (blank >= 0 && blank < eol) ? QStringView(g.LastReply).mid(blank, eol - blank).trimmed().toInt(&ok) : -1;
      if (ok && n >= 0 && n < 32767) counted_.expected = n + 1;
      // An audio list that declares no entries is whole with its header: its
      // parser takes a count of 0 or less as an empty list.
      else if (ok && n < 0 && g.CommandState == cmd::GetListChannelAudio) counted_.expected = 1;
      else counted_.expected = -1;
    }
    complete = counted_.lines == counted_.expected;
  }
  if (!complete) return false;
  g.ReplyReady = kTrue;
  return true;
}
