#pragma once
// Cuts what arrives from the unit into complete replies and hands each one to
// the command engine through LastReply / ReplyReady.
#include <QByteArrayView>
#include <QString>

#include "state/engineglobals.h"

class ReplyFramer {
 public:
  // A fragment this long without a line end is a babbling peer, not a reply.
  static constexpr qsizetype kMaxFragment = 64 * 1024;

  // The states whose reply is a header "OK n" followed by n lines.
  static bool IsCountedState(int32_t commandState) { return cmd::IsCounted(commandState); }

  // Takes the bytes of one arrival (8-bit text) and frames them by the
  // engine's state of this moment; true when a complete reply was handed over.
  bool Receive(QByteArrayView bytes, EngineGlobals& g);
  // Forgets a partial line: the link opened, closed, reopened or changed.
  void Clear() { rx_.clear(); }
  const QString& Pending() const { return rx_; }
  // How many lines the reply being collected will have: for a counted reply
  // whose header came with a usable count, the header and the n lines it
  // announces; else one.
  int AnnouncedLines(const EngineGlobals& g) const;

 private:
  // Progress of the counted reply being collected in LastReply, kept so each
  // arrival costs only its own length. It is complete when an error line
  // came or the header's count of lines is there; a header whose count cannot
  // be used (none, negative, 32767 or more) never completes, except an audio
  // list's negative count, which declares an empty list.
  struct Counted {
    int lines = 0;
    int expected = 0;  // header + n lines; -1 never (unusable header); 0 not read yet
  };
  bool countedChunk(const QString& chunk, EngineGlobals& g);

  QString rx_;
  Counted counted_;
};
