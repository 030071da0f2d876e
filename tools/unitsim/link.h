#pragma once
// What the session needs of a transport: bytes in, bytes out, and a way to
// drop the connection as a pulled cable would.
#include <QByteArray>
#include <QObject>

namespace unitsim {

class Link : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~Link() override = default;

  virtual void write(const QByteArray& bytes) = 0;
  // Ends the current connection; the link then waits for the next one.
  virtual void drop() = 0;

 signals:
  void received(const QByteArray& bytes);
  // The peer went away or a new one came: framing starts afresh.
  void restarted();
};

}  // namespace unitsim
