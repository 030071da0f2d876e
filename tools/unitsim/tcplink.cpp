/*
 * Serves the unit to a single client on a localhost TCP port. A new connection replaces the
 * current client. A connection, a disconnect of the current client and drop each emit restarted,
 * so the session starts over with empty buffers. Writes go only to the current connected client.
 */
#include "tcplink.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace unitsim {

TcpLink::TcpLink(QObject* parent) : Link(parent), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &TcpLink::accept);
}

TcpLink::~TcpLink() = default;

bool TcpLink::listen(quint16 port, QString* error) {
  // Binds only to the loopback address; with port 0 the system chooses one, which port() reports.
  if (server_->listen(QHostAddress::LocalHost, port)) return true;
  if (error) *error = server_->errorString();
  return false;
}

quint16 TcpLink::port() const { return server_->serverPort(); }

void TcpLink::accept() {
  while (QTcpSocket* next = server_->nextPendingConnection()) {
    // client_ is cleared before abort(), so a disconnect raised by aborting the old socket does
    // not emit restarted for it.
    if (QTcpSocket* old = client_) {
      client_ = nullptr;
      old->abort();
      old->deleteLater();
    }
    client_ = next;
    connect(next, &QTcpSocket::readyRead, this, [this, next] { emit received(next->readAll()); });
    connect(next, &QTcpSocket::disconnected, this, [this, next] {
      next->deleteLater();
      // A socket replaced or dropped earlier is no longer client_, so its disconnect only deletes
      // it.
      if (client_ == next) emit restarted();
    });
    emit restarted();
  }
}

void TcpLink::write(const QByteArray& bytes) {
  // Without a connected client the bytes are discarded.
  if (client_ && client_->state() == QAbstractSocket::ConnectedState) client_->write(bytes);
}

void TcpLink::drop() {
  QTcpSocket* old = client_;
  if (!old) return;
  client_ = nullptr;
  old->abort();
  old->deleteLater();
  emit restarted();
}

}  // namespace unitsim
