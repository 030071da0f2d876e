#pragma once
// What the main window does on the TCP link's events: the status-bar message
// and NetworkConnected. The texts are fixed English, the same in every
// language.
#include <QObject>
#include <QString>

#include "state/appstate.h"
#include "link/linkviews.h"
#include "link/tcplink.h"

// "Succeeded connection to : host:port" and its like.
QString NetworkPeerText(const QString& lead, const QString& host, int32_t port);
// The panel text of a socket failure by its Windows Sockets number. A number
// outside the table asks the user to mail the connection's log to
// contactAddress (or to technical support when there is none).
QString NetworkErrorText(int number, const QString& contactAddress = QString());

class NetworkEvents : public QObject {
 public:
  NetworkEvents(AppState& s, TcpLink& link, StatusPanelView& view, QObject* parent = nullptr);

  void setContactAddress(const QString& address) { contact_ = address; }

  void Rete_Connect();
  // The peer closed the connection.
  void Rete_Close();
  void Rete_Error(int number);

 private:
  AppState& s_;
  TcpLink& link_;
  StatusPanelView& view_;
  QString contact_;
};
