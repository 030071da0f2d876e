#include "link/tcplink.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

int16_t SocketStateNumber(QAbstractSocket::SocketState state) {
  switch (state) {
    case QAbstractSocket::UnconnectedState:
      return kSocketClosed;
    case QAbstractSocket::BoundState:
      return 1;
    case QAbstractSocket::ListeningState:
      return 2;
    case QAbstractSocket::HostLookupState:
      return 4;
    case QAbstractSocket::ConnectingState:
      return 6;
    case QAbstractSocket::ConnectedState:
      return kSocketConnected;
    case QAbstractSocket::ClosingState:
      return 8;
  }
  return kSocketClosed;
}

int WinsockErrorNumber(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionRefusedError:
      return 10061;
    case QAbstractSocket::RemoteHostClosedError:
      return 10054;
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::ProxyNotFoundError:
      return 11001;
    case QAbstractSocket::SocketAccessError:
      return 10013;
    case QAbstractSocket::SocketResourceError:
      return 10055;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
      return 10060;
    case QAbstractSocket::DatagramTooLargeError:
      return 10040;
    case QAbstractSocket::NetworkError:
      return 10050;
    case QAbstractSocket::AddressInUseError:
      return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError:
      return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError:
      return 10043;
    case QAbstractSocket::UnfinishedSocketOperationError:
      return 10036;
    case QAbstractSocket::ProxyConnectionClosedError:
      return 10053;
    case QAbstractSocket::TemporaryError:
      return 10035;
    case QAbstractSocket::OperationError:
      return 40020;  // the socket control's own "invalid operation in this state"
    default:
      return -1;  // proxy authentication and protocol, TLS, unknown
  }
}

QStringList TcpModuleFolders() {
  return {QCoreApplication::applicationDirPath(), QStringLiteral(CONFIGURATOR_MODULE_DIR)};
}

TcpLink::TcpLink(QObject* parent, QStringList moduleFolders)
    : Link(parent), moduleFolders_(std::move(moduleFolders)) {}

TcpLink::~TcpLink() {
  closing_ = true;  // what the socket reports as it goes reaches no one
  socket_.reset();
}

bool TcpLink::makeSocket() {
  if (socket_) return true;
  using Entry = TcpSocketPort* (*)(const TcpSocketPort::Events*);
  QString why;
  for (const QString& folder : moduleFolders_) {
    // Loaded once per process; the library stays loaded when `module` goes.
    QLibrary module(QDir(folder).filePath(QStringLiteral(CONFIGURATOR_TCP_MODULE)));
    if (const auto entry = reinterpret_cast<Entry>(module.resolve(kTcpSocketEntry))) {
      const TcpSocketPort::Events events{
          [this] { emit dataArrived(); },
          [this] { later([this] { onConnected(); }); },
          [this](QAbstractSocket::SocketError e) { later([this, e] { onError(e); }); },
          [this] { later([this] { onDropped(); }); },
      };
      socket_.reset(entry(&events));
      return true;
    }
    why = module.errorString();
  }
  qWarning("No TCP connection: the socket module did not load (%s)", qPrintable(why));
  return false;
}

template <typename F>
void TcpLink::later(F handler) {
  if (closing_) return;
  const quint64 attempt = attempt_;
  QMetaObject::invokeMethod(
      this,
      [this, attempt, handler] {
        if (attempt == attempt_) handler();
      },
      Qt::QueuedConnection);
}

bool TcpLink::connectTo(const QString& host, int32_t port) {
  if (host.isEmpty() || port < 1 || port > 65535) return false;
  if (state() != kSocketClosed) return false;
  host_ = host;
  port_ = port;
  ++attempt_;
  if (wasConnected_) {
    // The last connection ended before its end was reported.
    wasConnected_ = false;
    emit disconnected();
    emit linkChanged();
  }
  if (makeSocket()) {
    socket_->connectToHost(host, static_cast<quint16>(port));
  } else {
    // Without the socket module there is no network to reach: reported as
    // the failure of this attempt, as the socket would report its own.
    later([this] { onError(QAbstractSocket::NetworkError); });
  }
  return true;
}

void TcpLink::close() {
  if (state() == kSocketClosed && !wasConnected_) {
    ++attempt_;  // a failure already queued belongs to a closed attempt
    return;
  }
  shutDown();
}

void TcpLink::shutDown() {
  ++attempt_;
  const bool was = wasConnected_;
  wasConnected_ = false;
  closing_ = true;
  if (socket_) socket_->abort();
  closing_ = false;
  if (was) emit disconnected();
  emit linkChanged();
}

bool TcpLink::write(const QByteArray& bytes) {
  if (!isUp()) return false;
  return socket_->write(bytes) == bytes.size();
}

QByteArray TcpLink::readAll() { return socket_ ? socket_->readAll() : QByteArray(); }

void TcpLink::onConnected() {
  // Reported even when the peer has hung up since: its close follows.
  wasConnected_ = true;
  // One short line per command: do not let it wait for more.
  if (state() == kSocketConnected) socket_->setLowDelay();
  emit linkChanged();
  emit connected();
}

void TcpLink::onError(QAbstractSocket::SocketError error) {
  shutDown();
  if (error == QAbstractSocket::RemoteHostClosedError)
    emit peerClosed();
  else
    emit failed(WinsockErrorNumber(error));
}

void TcpLink::onDropped() {
  // A drop the library announced without a failure of its own.
  if (!wasConnected_) return;
  shutDown();
  emit peerClosed();
}

int16_t ConnectNetwork(TcpLink& link, const QString& host, int32_t port) {
  if (port < 1 || port > 65535 || host.isEmpty()) return 0;
  if (link.state() == kSocketConnected && link.remoteHost() == host && link.remotePort() == port) return -1;
  if (link.state() == kSocketConnected) link.close();
  return link.connectTo(host, port) ? -1 : 0;
}

int16_t CloseNetwork(TcpLink& link) {
  if (link.state() != kSocketClosed) link.close();
  return -1;
}
