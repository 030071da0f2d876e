#pragma once
// Drives the unit over one link: cuts the received bytes into lines, answers
// them one at a time as a single-threaded unit would (a late reply holds up
// the next command), plays out each reply's pieces and pauses, and paces the
// bytes at the serial rate when a baud rate is set.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "faults.h"

namespace unitsim {

class Link;
class UnitCore;
class UnitLog;

class Session : public QObject {
  Q_OBJECT
 public:
  // baud 0 sends at once; otherwise baud / 10 bytes per second.
  Session(UnitCore& core, Link& link, UnitLog* log, int baud, QObject* parent = nullptr);

 private:
  void received(const QByteArray& bytes);
  void restarted();
  void answerNext();
  void startChunk();
  void sendChunk();
  void transmit(const QByteArray& bytes);
  void pump();
  void chunkDone();

  UnitCore& core_;
  Link& link_;
  UnitLog* log_;
  int baud_;

  QByteArray rx_;           // a line not yet complete
  QList<QByteArray> lines_; // complete lines waiting for the unit
  bool busy_ = false;
  Delivery delivery_;
  size_t nextChunk_ = 0;
  QTimer chunkTimer_;

  QByteArray tx_;
  QElapsedTimer txClock_;
  qint64 txSent_ = 0;
  QTimer pumpTimer_;
};

}  // namespace unitsim
