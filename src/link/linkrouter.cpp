/*
 * Routes traffic between the engine and two links by the link type. Bytes from either link are
 * always read, but only the link LinkType names emits them as received, and a change on either
 * link is forwarded as one signal.
 */
#include "link/linkrouter.h"

namespace {
constexpr int32_t kSerialLink = 0;
constexpr int32_t kTcpLink = 1;
}  // namespace

LinkRouter::LinkRouter(const int32_t& linkType, Link& serial, Link& tcp, QObject* parent)
    : QObject(parent), linkType_(linkType), serial_(serial), tcp_(tcp) {
  connect(&serial_, &Link::dataArrived, this, [this] { take(serial_, kSerialLink); });
  connect(&tcp_, &Link::dataArrived, this, [this] { take(tcp_, kTcpLink); });
  connect(&serial_, &Link::linkChanged, this, &LinkRouter::linkChanged);
  connect(&tcp_, &Link::linkChanged, this, &LinkRouter::linkChanged);
}

void LinkRouter::take(Link& link, int32_t ownType) {
  const QByteArray bytes = link.readAll();
  // The buffer is drained even when its bytes are dropped, so text from the other link cannot join
  // a later reply.
  if (bytes.isEmpty() || linkType_ != ownType) return;
  emit received(bytes);
}

bool LinkRouter::send(const QByteArray& line, int32_t linkType) {
  switch (linkType) {
    case kSerialLink:
      return serial_.write(line);
    case kTcpLink:
      return tcp_.write(line);
    default:
      return false;
  }
}
