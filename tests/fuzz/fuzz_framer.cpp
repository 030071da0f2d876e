// Fuzz target: the reply framer, fed the unit's bytes in arrivals cut at
// reproducible points, with what the engine does to the hand-over between
// arrivals (taking a reply, its time-out, the next command).
//
// Input: byte 0 the command state; byte 1 the seed of the cuts and of the
// engine's moments; byte 2 what the engine does (bit 0 takes replies, bit 1
// times out, bit 2 moves on to other commands, bit 3 a time-out on the serial
// link forgets the partial line, bits 4-5 the longest arrival: 1, 7, 64 bytes
// or all, bits 6 and 7 both set a babbling peer: the first pieces repeated
// into arrivals of kBabbleArrival bytes until kBabbleBytes went by, so a
// short input goes past the fragment cap); the rest is what the unit sends.
#include <QString>
#include <algorithm>
#include <optional>

#include "app/cp1252.h"
#include "app/utility.h"
#include "fuzz_support.h"
#include "link/framer.h"
#include "link/replyfields.h"

namespace {
constexpr int32_t kStates[] = {kStateIdle, 2, 6, 7, 11, 13, 20, 41, kStateParked};
constexpr uint32_t kLongestArrival[] = {1, 7, 64, 1u << 30};
constexpr qsizetype kBabbleArrival = 9 * 1024;
// Just past the cap: more would only slow the run.
constexpr qsizetype kBabbleBytes = ReplyFramer::kMaxFragment + 2 * kBabbleArrival;
const QString kLineEnd = QStringLiteral("\r\n");

struct EngineMoves {
  bool TakesReplies;
  bool TimesOut;
  bool ChangesCommand;
  bool TimeOutClears;
  uint32_t LongestArrival;
  bool Babbles;
};

// What the harness knows of the reply being collected in LastReply.
struct Collection {
  bool Fresh = true;    // LastReply holds only what the framer put there since the engine emptied it
  bool Handed = false;  // the framer has handed it over already
};

// The count of a counted reply's header: the text from the first blank of the
// reply up to the end of its first line, read as the framing reads it (Qt's
// reading, which stops at a NUL: "OK 3\0x" counts 3). The parsers read the
// header strictly and refuse such a reply; the framing's part is only to hand
// over what its count says is whole.
std::optional<int32_t> HeaderCount(const QString& reply) {
  const qsizetype eol = reply.indexOf(kLineEnd);
  const qsizetype blank = reply.indexOf(u' ');
  if (eol < 0 || blank < 0 || blank > eol) return std::nullopt;
  bool ok = false;
  const int n = QStringView(reply).mid(blank, eol - blank).trimmed().toInt(&ok);
  return ok ? std::optional<int32_t>(n) : std::nullopt;
}

bool StartsWithLineEnd(const QString& text) {
  return !text.isEmpty() && (text.front() == u'\r' || text.front() == u'\n');
}

// A fresh counted reply is handed over exactly when it has an error line or
// its header's count of lines after it: never early, never missed. An audio
// list with a negative count is whole with its header.
void CheckCountedCompleteness(const QString& reply, bool handed, int32_t state) {
  const bool error = reply::HasErrorLine(reply);
  const auto n = HeaderCount(reply);
  const qsizetype lines = reply.count(kLineEnd);
  const bool counted = n && *n < 32767 &&
                       ((*n >= 0 && lines == qsizetype{*n} + 1) ||
                        (*n < 0 && state == cmd::GetListChannelAudio && lines == 1));
  if (handed) {
    FUZZ_CHECK(error || counted);
    FUZZ_CHECK(!StartsWithLineEnd(reply));
  } else {
    FUZZ_CHECK(!error && !counted);
  }
}

// One arrival, and every promise of the framer about it.
void Arrive(ReplyFramer& framer, EngineGlobals& g, Collection& collection, QByteArrayView bytes) {
  const QString decoded = cp1252::decode(bytes);
  const QString received = framer.Pending() + decoded;
  const QString lastBefore = g.LastReply;
  const Flag readyBefore = g.ReplyReady;
  const int32_t state = g.CommandState;

  const bool handed = framer.Receive(bytes, g);

  const QString& pending = framer.Pending();
  FUZZ_CHECK(!pending.contains(kLineEnd));
  FUZZ_CHECK(pending.size() <= ReplyFramer::kMaxFragment + decoded.size());
  FUZZ_CHECK(!handed || g.ReplyReady == kTrue);

  if (!received.contains(kLineEnd)) {
    // Nothing to frame: the text waits, unless it is a babble past the cap.
    FUZZ_CHECK(!handed && g.LastReply == lastBefore && g.ReplyReady == readyBefore);
    FUZZ_CHECK(pending == received || (pending.isEmpty() && received.size() > ReplyFramer::kMaxFragment));
    return;
  }
  // Cut after the last line end: nothing lost, nothing doubled.
  FUZZ_CHECK(received.endsWith(pending) && pending.size() < received.size());
  const QString chunk = received.chopped(pending.size());
  FUZZ_CHECK(chunk.endsWith(kLineEnd));

  if (state == kStateIdle || state == kStateParked) {
    FUZZ_CHECK(!handed && g.ReplyReady == kFalse && g.LastReply == lastBefore);
    return;
  }
  if (!ReplyFramer::IsCountedState(state)) {
    FUZZ_CHECK(handed && g.LastReply == TrimLeadingCrLf(chunk));
    FUZZ_CHECK(g.LastReply.isEmpty() || g.LastReply.endsWith(kLineEnd));
    FUZZ_CHECK(!StartsWithLineEnd(g.LastReply));
    collection.Fresh = true;
    collection.Handed = true;
    return;
  }
  // Counted: collected across arrivals, leading line ends dropped only at the start.
  FUZZ_CHECK(g.LastReply == lastBefore + (lastBefore.isEmpty() ? TrimLeadingCrLf(chunk) : chunk));
  FUZZ_CHECK(handed || g.ReplyReady == readyBefore);
  FUZZ_CHECK(g.LastReply.isEmpty() || g.LastReply.endsWith(kLineEnd));
  if (collection.Fresh && !collection.Handed && !g.LastReply.isEmpty()) CheckCountedCompleteness(g.LastReply, handed, state);
  collection.Handed = collection.Handed || handed;
}

// The engine's side of the hand-over between two arrivals.
void EngineBetweenArrivals(const EngineMoves& moves, fuzz::Rng& rng, ReplyFramer& framer, EngineGlobals& g,
                           Collection& collection) {
  const bool active = g.CommandState != kStateIdle && g.CommandState != kStateParked;
  if (moves.TimesOut && active && g.ReplyReady != kTrue && rng.Below(8) == 0) {
    g.ReplyReady = kTrue;
    g.LastReply = QStringLiteral("TIMEOUT\r\n");
    collection.Fresh = false;
    if (moves.TimeOutClears) framer.Clear();
  }
  if (moves.TakesReplies && g.ReplyReady == kTrue && rng.Below(2) == 0) {
    // The tick takes the reply and ends the command; the next one may differ.
    g.ReplyReady = kFalse;
    g.LastReply.clear();
    collection = Collection{};
    if (moves.ChangesCommand) g.CommandState = fuzz::Pick(kStates, static_cast<uint8_t>(rng.Next()));
  }
  if (moves.ChangesCommand && rng.Below(16) == 0) {
    // A command started or the link parked without a reply being taken.
    g.ReplyReady = kFalse;
    g.LastReply.clear();
    collection = Collection{};
    g.CommandState = fuzz::Pick(kStates, static_cast<uint8_t>(rng.Next()));
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  EngineGlobals g;
  g.CommandState = fuzz::Pick(kStates, in.Byte());
  fuzz::Rng rng(in.Byte());
  const uint8_t how = in.Byte();
  const EngineMoves moves{(how & 1) != 0, (how & 2) != 0, (how & 4) != 0, (how & 8) != 0,
                          fuzz::Pick(kLongestArrival, static_cast<uint8_t>((how >> 4) & 3)), (how & 0xC0) == 0xC0};
  const QByteArrayView bytes = in.Rest();

  ReplyFramer framer;
  Collection collection;
  qsizetype babbleLeft = moves.Babbles ? kBabbleBytes : 0;
  qsizetype at = 0;
  while (at < bytes.size()) {
    const qsizetype length = std::min<qsizetype>(bytes.size() - at, qsizetype{1} + rng.Below(moves.LongestArrival));
    const QByteArrayView piece = bytes.sliced(at, length);
    at += length;
    if (babbleLeft > 0) {
      const QByteArray babble = piece.toByteArray().repeated(kBabbleArrival / length + 1);
      babbleLeft -= babble.size();
      Arrive(framer, g, collection, babble);
    } else {
      Arrive(framer, g, collection, piece);
    }
    EngineBetweenArrivals(moves, rng, framer, g, collection);
  }
  return 0;
}
