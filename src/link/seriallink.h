#pragma once
// The serial link to a unit on one COM port, on the user-interface thread.
//
// A port is held exclusively: besides the lock file and TIOCEXCL that the
// serial-port library takes, the device itself is flock()ed, so a holder that
// came in through another path (a symlink, or the pts path behind it) is
// still seen, also when running as root, where TIOCEXCL does not hold.
//
// When the device goes away under an open port (adapter unplugged, the
// pseudo-terminal's peer gone), the port is released at once: a replugged
// adapter can only come back on the same device node if nobody holds the old
// one, and the link tick must see the port closed. The link then tries the
// same COM number (same path) again every retryInterval ms and reports
// restored() when it opens; the engine's reopen after a reply time-out does
// the same job while a command waits. Only close() ends the retries.
#include <QSerialPort>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/link.h"
#include "link/serialportmap.h"

class SerialLink : public Link {
  Q_OBJECT
 public:
  static constexpr qint32 kBaudRate = 57600;
  static constexpr int kDefaultRetryMs = 1000;

  explicit SerialLink(QObject* parent = nullptr);
  ~SerialLink() override;

  SerialPortMap& portMap() { return map_; }

  // The COM number the next open uses; 0 = none.
  void setPortNumber(int16_t n) { portNumber_ = n; }
  int16_t portNumber() const { return portNumber_; }
  // The path of COM portNumber() while it exists, else "".
  QString portName() { return map_.path(portNumber_); }
  bool isOpen() const { return port_.isOpen(); }

  // Opens COM portNumber(): 57600 8N1, no flow control, RTS off, held
  // exclusively, stale input discarded, arrivals reported. An open port is
  // closed first. False when the port cannot be had.
  bool open();
  // Releases the port and ends any retrying.
  void close() override;
  // Closes, sleeps pauseMs without processing events and opens COM n. A
  // failed reopen of a port that was in use counts as a loss.
  bool reopen(int16_t n, int pauseMs);
  // Judges what has arrived so far: true when it is all the answer there is.
  using AnswerComplete = std::function<bool(const QByteArray& received)>;
  // One question on COM n, with arrivals not reported: discards stale input,
  // writes `line` and waits at most waitMs without processing events, less
  // when `complete` says the answer is there; returns what arrived by then;
  // nullopt when the port could not be opened or used. The port is closed
  // afterwards in every case.
  std::optional<QByteArray> ask(int16_t n, const QByteArray& line, int waitMs, const AnswerComplete& complete = {});

  void setRetryInterval(int ms) { retryTimer_.setInterval(ms); }
  int retryInterval() const { return retryTimer_.interval(); }
  // The device went away and the link is waiting for it to come back.
  bool isLost() const { return lost_; }

  bool isUp() const override { return isOpen(); }
  bool write(const QByteArray& bytes) override;
  QByteArray readAll() override;

 signals:
  // The device went away under the open port; it has been released.
  void lost();
  // A lost port opened again on the same COM number.
  void restored();

 private:
  bool openDevice();
  void onError(QSerialPort::SerialPortError error);
  void markLost();
  void retry();

  SerialPortMap map_;
  QSerialPort port_;
  QTimer retryTimer_;
  int16_t portNumber_ = 0;
  bool receiveEvents_ = false;
  bool wanted_ = false;  // open, or lost and to be had back
  bool lost_ = false;
  bool asking_ = false;
  bool askFailed_ = false;
};
