// The TCP socket module: Qt's socket behind TcpSocketPort (see tcpsocketport.h).
#include <QNetworkProxy>
#include <QTcpSocket>

#include "link/tcpsocketport.h"

namespace {

class QtTcpSocketPort final : public TcpSocketPort {
 public:
  explicit QtTcpSocketPort(const Events& events) {
    socket_.setProxy(QNetworkProxy::NoProxy);
    // The socket is the context object: each callback runs directly inside the socket's signal and
    // is disconnected when the socket is destroyed. The functions are copied into the connections,
    // so `events` need only live through the constructor.
    QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, events.readyRead);
    QObject::connect(&socket_, &QTcpSocket::connected, &socket_, events.connected);
    QObject::connect(&socket_, &QAbstractSocket::errorOccurred, &socket_, events.errorOccurred);
    QObject::connect(&socket_, &QAbstractSocket::disconnected, &socket_, events.disconnected);
  }

  QAbstractSocket::SocketState state() const override { return socket_.state(); }
  void connectToHost(const QString& host, quint16 port) override { socket_.connectToHost(host, port); }
  void abort() override { socket_.abort(); }
  qint64 write(const QByteArray& bytes) override { return socket_.write(bytes); }
  QByteArray readAll() override { return socket_.readAll(); }
  void setLowDelay() override { socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1); }

 private:
  QTcpSocket socket_;
};

}  // namespace

// The caller owns the returned object; TcpLink holds it in a unique_ptr and passes a pointer to an
// Events on its own stack.
extern "C" TcpSocketPort* configurator_tcp_socket(const TcpSocketPort::Events* events) {
  return new QtTcpSocketPort(*events);
}
