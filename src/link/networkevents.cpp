/*
 * Turns the TCP socket's events into Msg panel text and the NetworkConnected flag. The constructor
 * wires each socket signal to one handler. A connection shows the peer and sets the flag. A peer
 * close or an error shows its text, closes the socket and clears the flag. Error numbers are
 * looked up in a fixed table, with a generic text for any other number.
 */
#include "link/networkevents.h"

#include <QHash>

namespace {

const QString kMsg = QStringLiteral("Msg");

const QHash<int, QString>& ErrorTexts() {
  // Built once, on the first call, as a function-local static, and shared by every lookup after
  // that.
  static const QHash<int, QString> texts{
      {7, QStringLiteral("ERROR: Out of memory.")},
      {380, QStringLiteral("ERROR: The property value is invalid.")},
      {383, QStringLiteral("ERROR: The property is read-only.")},
      {394, QStringLiteral("ERROR: The property can't be read.")},
      {1004, QStringLiteral("ERROR: The operation was canceled.")},
      {10014, QStringLiteral("ERROR: The requested address is a broadcast address, but flag is not set.")},
      {10035, QStringLiteral("ERROR: Socket is non-blocking and the specified operation will block.")},
      {10036, QStringLiteral("ERROR: A blocking Winsock operation in progress.")},
      {10037, QStringLiteral("ERROR: The operation is completed. No blocking operation in progress")},
      {10038, QStringLiteral("ERROR: The descriptor is not a socket.")},
      {10040, QStringLiteral("ERROR: The datagram is too large to fit into the buffer and is truncated.")},
      {10043, QStringLiteral("ERROR: The specified port is not supported.")},
      {10048, QStringLiteral("ERROR: Address in use.")},
      {10049, QStringLiteral("ERROR: Address not available from the local machine.")},
      {10050, QStringLiteral("ERROR: Network subsystem failed.")},
      {10051, QStringLiteral("ERROR: The network cannot be reached from this host at this time.")},
      {10052, QStringLiteral("ERROR: Connection has timed out when SO_KEEPALIVE is set.")},
      {10053, QStringLiteral("ERROR: Connection is aborted due to timeout or other failure.")},
      {10054, QStringLiteral("ERROR: The connection is reset by remote side.!")},
      {10055, QStringLiteral("ERROR: No buffer space is available.")},
      {10056, QStringLiteral("ERROR: Socket is already connected.")},
      {10057, QStringLiteral("ERROR: Socket is not connected.")},
      {10058, QStringLiteral("ERROR: Socket has been shut down.")},
      {10060, QStringLiteral("ERROR: Socket has been shut down.")},
      {10061, QStringLiteral("ERROR: Connection is forcefully rejected.")},
      {10093, QStringLiteral("ERROR: WinsockInit should be called first.")},
      {11001, QStringLiteral("ERROR: Authoritative answer: Host not found.")},
      {11002, QStringLiteral("ERROR: Non-Authoritative answer: Host not found.")},
      {11003, QStringLiteral("ERROR: Non-recoverable errors.")},
      {11004, QStringLiteral("ERROR: Valid name, no data record of requested type.")},
  };
  return texts;
}

}  // namespace

// The text is lead, separator, host and port: lead "Disconnected from", host "myhost" and port
// 5000 give "Disconnected from : myhost:5000".
QString NetworkPeerText(const QString& lead, const QString& host, int32_t port) {
  return lead + QStringLiteral(" : ") + host + u':' + QString::number(port);
}

// A number outside the table, say 12345, gets the generic text. That text names contactAddress, or
// "your technical support" when the address is empty, as where to send the connection's log.
QString NetworkErrorText(int number, const QString& contactAddress) {
  const auto it = ErrorTexts().constFind(number);
  if (it != ErrorTexts().cend()) return *it;
  const QString to = contactAddress.isEmpty() ? QStringLiteral("your technical support") : contactAddress;
  return QStringLiteral("ERROR: UNKNOWN! Please e-mail the log of this connection to ") + to +
         QStringLiteral(" and tell us what you were doing when it happened.");
}

// Each socket signal maps to one handler. The lambdas are connected with this as context, so they
// stop being called once this object is destroyed.
NetworkEvents::NetworkEvents(AppState& s, TcpLink& link, StatusPanelView& view, QObject* parent)
    : QObject(parent), s_(s), link_(link), view_(view) {
  connect(&link, &TcpLink::connected, this, [this] { Rete_Connect(); });
  connect(&link, &TcpLink::peerClosed, this, [this] { Rete_Close(); });
  connect(&link, &TcpLink::failed, this, [this](int number) { Rete_Error(number); });
  // The flag follows the socket also when the configurator closes it itself,
  // so nobody waits on a connection that is gone or to another peer.
  connect(&link, &TcpLink::disconnected, this, [this] { s_.NetworkConnected = kFalse; });
}

void NetworkEvents::Rete_Connect() {
  view_.SetPanelText(kMsg, NetworkPeerText(QStringLiteral("Succeeded connection to"), link_.remoteHost(),
                                           link_.remotePort()));
  s_.NetworkConnected = kTrue;
}

// The connection ended from the unit's side: the panel names the peer, then the socket is closed
// here too.
void NetworkEvents::Rete_Close() {
  view_.SetPanelText(kMsg, NetworkPeerText(QStringLiteral("Disconnected from"), link_.remoteHost(),
                                           link_.remotePort()));
  link_.close();
  s_.NetworkConnected = kFalse;
}

// The panel shows the error's text, with the contact_ address in the generic case, and the
// connection is then closed as after a peer close.
void NetworkEvents::Rete_Error(int number) {
  view_.SetPanelText(kMsg, NetworkErrorText(number, contact_));
  link_.close();
  s_.NetworkConnected = kFalse;
}
