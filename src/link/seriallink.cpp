#include "link/seriallink.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <sys/file.h>

namespace {

constexpr int kWriteWaitMs = 1000;

// Errors after which the device is gone or unusable. The library reports a
// hung-up pseudo-terminal as a read error with a stale errno, over and over,
// so a read error counts as a loss too.
bool IsDeviceFailure(QSerialPort::SerialPortError error) {
  return error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError;
}

}  // namespace

SerialLink::SerialLink(QObject* parent) : Link(parent) {
  retryTimer_.setInterval(kDefaultRetryMs);
  connect(&retryTimer_, &QTimer::timeout, this, &SerialLink::retry);
  connect(&port_, &QSerialPort::readyRead, this, [this] {
    if (receiveEvents_) emit dataArrived();
  });
  connect(&port_, &QSerialPort::errorOccurred, this, &SerialLink::onError);
}

SerialLink::~SerialLink() {
  retryTimer_.stop();
  if (port_.isOpen()) port_.close();
}

bool SerialLink::openDevice() {
  const QString path = map_.path(portNumber_);
  if (path.isEmpty()) return false;
  port_.setPortName(path);
  port_.setBaudRate(kBaudRate);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!port_.open(QIODevice::ReadWrite)) return false;
  if (::flock(port_.handle(), LOCK_EX | LOCK_NB) != 0) {
    port_.close();
    return false;
  }
  // A pseudo-terminal has no RTS line; refusing it is no reason to give up.
  port_.setRequestToSend(false);
  // What waited in the device belongs to whoever used it before.
  port_.clear(QSerialPort::AllDirections);
  return true;
}

bool SerialLink::open() {
  close();
  if (!openDevice()) return false;
  wanted_ = true;
  receiveEvents_ = true;
  emit linkChanged();
  return true;
}

void SerialLink::close() {
  retryTimer_.stop();
  wanted_ = false;
  lost_ = false;
  if (!port_.isOpen()) return;
  port_.close();
  emit linkChanged();
}

bool SerialLink::reopen(int16_t n, int pauseMs) {
  const bool wasWanted = wanted_;
  const bool wasLost = lost_;
  retryTimer_.stop();
  if (port_.isOpen()) {
    port_.close();
    emit linkChanged();
  }
  QThread::msleep(static_cast<unsigned long>(std::max(pauseMs, 0)));
  portNumber_ = n;
  if (openDevice()) {
    wanted_ = true;
    lost_ = false;
    receiveEvents_ = true;
    emit linkChanged();
    if (wasLost) emit restored();
    return true;
  }
  if (wasWanted) markLost();
  return false;
}

std::optional<QByteArray> SerialLink::ask(int16_t n, const QByteArray& line, int waitMs,
                                          const AnswerComplete& complete) {
  close();
  portNumber_ = n;
  receiveEvents_ = false;
  asking_ = true;
  askFailed_ = false;
  const auto finish = [this](std::optional<QByteArray> result) {
    if (port_.isOpen()) port_.close();
    asking_ = false;
    return askFailed_ ? std::nullopt : result;
  };
  if (!openDevice()) return finish(std::nullopt);
  if (port_.write(line) != line.size() || !port_.waitForBytesWritten(kWriteWaitMs)) return finish(std::nullopt);
  // The library moves bytes only inside its wait calls or the event loop;
  // its wait blocks on the device alone, so no window message is handled
  // while the question is open.
  const QDeadlineTimer deadline(std::max(waitMs, 0));
  QByteArray received;
  while (!askFailed_ && port_.isOpen()) {
    const bool arrived = port_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    received += port_.readAll();
    if (complete && complete(received)) break;
    if (deadline.hasExpired()) break;
    // A device that reports nothing before the deadline ends the wait; one
    // that fails at once must not turn it into a busy loop.
    if (!arrived && !askFailed_) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(deadline.remainingTime(), 5)));
  }
  // Take what the device holds by now, and nothing that comes later.
  while (port_.isOpen() && port_.waitForReadyRead(0)) received += port_.readAll();
  return finish(received);
}

bool SerialLink::write(const QByteArray& bytes) {
  if (!port_.isOpen()) return false;
  return port_.write(bytes) == bytes.size();
}

QByteArray SerialLink::readAll() { return port_.isOpen() ? port_.readAll() : QByteArray(); }

void SerialLink::onError(QSerialPort::SerialPortError error) {
  if (!IsDeviceFailure(error) || !port_.isOpen()) return;
  if (asking_) {
    askFailed_ = true;
    return;
  }
  port_.close();
  emit linkChanged();
  markLost();
}

void SerialLink::markLost() {
  wanted_ = true;
  if (!lost_) {
    lost_ = true;
    emit lost();
  }
  retryTimer_.start();
}

void SerialLink::retry() {
  if (!wanted_ || port_.isOpen()) {
    retryTimer_.stop();
    return;
  }
  if (!openDevice()) return;
  retryTimer_.stop();
  lost_ = false;
  receiveEvents_ = true;
  emit linkChanged();
  emit restored();
}
