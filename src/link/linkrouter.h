#pragma once
// Puts the two links behind the one conversation the engine has with a unit.
//
// Received bytes are read from the link that announced them. They go on to
// the framer only when that link is the one in use (LinkType 0 serial, 1
// TCP); what arrives on the other link is read and dropped, so it can never
// complete a reply to a line sent elsewhere.
#include <QByteArray>
#include <QObject>
#include <cstdint>

#include "link/link.h"

class LinkRouter : public QObject {
  Q_OBJECT
 public:
  // linkType is read at every arrival; it is normally AppState::LinkType.
  LinkRouter(const int32_t& linkType, Link& serial, Link& tcp, QObject* parent = nullptr);

  // Writes the whole line on the link linkType names; false when nothing was
  // written (that link is down, refused it, or linkType names no link).
  bool send(const QByteArray& line, int32_t linkType);
  bool serialUp() const { return serial_.isUp(); }
  bool tcpUp() const { return tcp_.isUp(); }

 signals:
  void received(const QByteArray& bytes);
  // Either link opened, closed, reopened or was lost.
  void linkChanged();

 private:
  void take(Link& link, int32_t ownType);

  const int32_t& linkType_;
  Link& serial_;
  Link& tcp_;
};
