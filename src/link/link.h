#pragma once
// What the protocol side needs of a transport to the unit: the serial port,
// the TCP socket and the test link all look like this, so the framer and the
// engine never know which one carries the lines.
#include <QByteArray>
#include <QObject>

class Link : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~Link() override = default;

  // The link can carry a line now (port open, socket connected).
  virtual bool isUp() const = 0;
  // Queues the whole line for sending; false when the link is down or did not
  // take all of it.
  virtual bool write(const QByteArray& bytes) = 0;
  // Everything received and not read yet.
  virtual QByteArray readAll() = 0;
  // Drops the link; a close made here never reports itself as a peer close.
  virtual void close() = 0;

 signals:
  // New bytes wait in readAll().
  void dataArrived();
  // Opened, closed, reopened or lost: a partial line received before belongs
  // to another conversation and must not be glued to the next one.
  void linkChanged();
};
