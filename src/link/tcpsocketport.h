#pragma once
// The socket under TcpLink, behind a plain interface. The socket library and
// what it pulls in (Kerberos, proxy lookup, compression) cost every start
// about 3 M instructions of loading and relocating, and most runs never open
// a TCP connection; so the socket lives in a module of its own
// (tcpsocketmodule.cpp), loaded with the first connection.
#include <QAbstractSocket>  // the state and error numbers only: nothing here links the library
#include <QByteArray>
#include <QString>
#include <functional>

class TcpSocketPort {
 public:
  // What the socket reports; called from inside the socket library's calls.
  struct Events {
    std::function<void()> readyRead;
    std::function<void()> connected;
    std::function<void(QAbstractSocket::SocketError)> errorOccurred;
    std::function<void()> disconnected;
  };

  TcpSocketPort() = default;
  TcpSocketPort(const TcpSocketPort&) = delete;
  TcpSocketPort& operator=(const TcpSocketPort&) = delete;
  virtual ~TcpSocketPort() = default;

  virtual QAbstractSocket::SocketState state() const = 0;
  virtual void connectToHost(const QString& host, quint16 port) = 0;
  // Drops the connection at once, without reporting it.
  virtual void abort() = 0;
  virtual qint64 write(const QByteArray& bytes) = 0;
  virtual QByteArray readAll() = 0;
  // Sends short lines at once instead of waiting to fill a segment.
  virtual void setLowDelay() = 0;
};

// The module's one entry: a socket that reaches its peer directly (the
// protocol has no proxy handshake), reporting to `events`.
extern "C" TcpSocketPort* configurator_tcp_socket(const TcpSocketPort::Events* events);
inline constexpr char kTcpSocketEntry[] = "configurator_tcp_socket";
