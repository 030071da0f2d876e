/*
 * Supplies a VERSION parser for the probe, pseudo-terminal units on numbered ports in a temporary
 * folder, and the serial map that points COM numbers at them. The probe hooks log each reply into
 * parsed_ and count exit calls in exits_, and Received gathers what a Link delivers.
 */
#include "serialfixture.h"

int16_t ParseTestVersion(const QString& reply) {
  // Any reply holding ERROR, or not starting with "OK ", the maker and a comma, counts as foreign
  // and gives 2.
  if (reply.contains(u"ERROR") || !reply.startsWith(QStringLiteral("OK ") + kTestMaker + u',')) return 2;
  const QStringList fields = reply.mid(3).trimmed().split(u',');
  // The compatibility value is field 11 and exists only in long replies, so shorter replies skip
  // this check.
  if (fields.size() >= 12) {
    const int compatibility = fields[11].trimmed().toInt();
    if (compatibility != 1 && compatibility != -1) return 4;
  }
  // fields.value(3) is empty when there are fewer than four fields, so such a reply gives 3.
  return fields.value(3) == u"00123" ? 0 : 3;
}

PtyUnit& SerialFixture::unitOn(int n) {
  units_.push_back(std::make_unique<PtyUnit>(portPath(n)));
  // A unit that fails to open is recorded as a test failure but is still returned.
  EXPECT_TRUE(units_.back()->ok());
  return *units_.back();
}

void SerialFixture::mapPorts(const QList<int>& ports) {
  QStringList entries;
  // For example, ports {3} produce the single entry "3=<dir>/com3".
  for (int n : ports) entries << QStringLiteral("%1=%2").arg(n).arg(portPath(n));
  env_.set(entries.join(u';'));
}

ProbeHooks SerialFixture::hooks() {
  return {[this](const QString& reply) {
            parsed_ << reply;
            return ParseTestVersion(reply);
          },
          [this] { ++exits_; }};
}

Received::Received(Link& l) : link(l) {
  // The connection is tied to context, so it ends when this object is destroyed.
  QObject::connect(&link, &Link::dataArrived, &context, [this] { bytes += link.readAll(); });
}

QByteArray Received::exchange(const QByteArray& line) {
  bytes.clear();
  if (!link.write(line)) return "<not written>";
  // bytes is cleared first so an old CR LF cannot end the wait early; the result of WaitUntil is
  // ignored and whatever arrived is returned.
  WaitUntil([this] { return bytes.endsWith("\r\n"); });
  return bytes;
}
