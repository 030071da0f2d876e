#pragma once
// The TCP link to the remote-management server, on the user-interface thread.
//
// The socket's happenings reach the handlers as events of their own, queued
// and tied to the connection attempt they belong to: a handler never runs
// inside the socket library's own call, and a report left over from an
// attempt that has since been closed or replaced is dropped. One report per
// attempt: connected(), then at most one of peerClosed() or failed(); a close
// made here reports neither.
//
// The socket itself is made with the first connection, from the socket
// module (tcpsocketport.h); without the module every attempt fails as the
// network subsystem's failure (10050).
#include <QAbstractSocket>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "link/link.h"
#include "link/tcpsocketport.h"

// The socket state as the configurator tests it: 0 closed, 7 connected, and
// in between 1 open, 2 listening, 4 resolving the host, 6 connecting, 8 closing.
constexpr int16_t kSocketClosed = 0;
constexpr int16_t kSocketConnected = 7;
int16_t SocketStateNumber(QAbstractSocket::SocketState state);

// The Windows Sockets number of a socket failure, as the error texts are
// keyed; failures that have no such number get one outside the text table.
int WinsockErrorNumber(QAbstractSocket::SocketError error);

// Where the socket module is looked for, in order: the program's folder, then
// the folder the build put it in.
QStringList TcpModuleFolders();

class TcpLink : public Link {
  Q_OBJECT
 public:
  explicit TcpLink(QObject* parent = nullptr, QStringList moduleFolders = TcpModuleFolders());
  ~TcpLink() override;

  int16_t state() const { return socket_ ? SocketStateNumber(socket_->state()) : kSocketClosed; }
  // The peer last asked for; kept after the connection ends.
  QString remoteHost() const { return host_; }
  int32_t remotePort() const { return port_; }

  // Starts connecting. False, changing nothing, when the host is empty, the
  // port is not 1..65535 or the socket is not closed.
  bool connectTo(const QString& host, int32_t port);
  void close() override;

  bool isUp() const override { return state() == kSocketConnected; }
  bool write(const QByteArray& bytes) override;
  QByteArray readAll() override;

 signals:
  void connected();
  // The peer ended the connection; the socket is closed already.
  void peerClosed();
  // The socket failed with this Windows Sockets number; it is closed already.
  void failed(int number);
  // The socket left the connected state, by any hand.
  void disconnected();

 private:
  template <typename F>
  void later(F handler);
  void onConnected();
  void onError(QAbstractSocket::SocketError error);
  void onDropped();
  void shutDown();
  bool makeSocket();

  QStringList moduleFolders_;
  std::unique_ptr<TcpSocketPort> socket_;
  QString host_;
  int32_t port_ = 0;
  quint64 attempt_ = 0;
  bool closing_ = false;
  bool wasConnected_ = false;
};

// -1 when connected to host:port already or a connection was started, 0 when
// the socket refused (bad port or host, or still busy with an attempt). A
// connection to another peer is closed first.
int16_t ConnectNetwork(TcpLink& link, const QString& host, int32_t port);
int16_t CloseNetwork(TcpLink& link);
