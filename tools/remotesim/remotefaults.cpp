/*
 * Reads fault texts into two lists. The server's own identity and badport faults become
 * ServerFault entries here, and every other text goes to the unit parser and its FaultSet. take
 * then spends them one command at a time.
 */
#include "remotefaults.h"

#include <QRegularExpression>

namespace remotesim {

bool RemoteFaults::add(const QString& text, QString* error) {
  QString rest = text.trimmed();
  // The name ends at the first ':', '@' or '/', so "badport@*LISTUSBDEVICE/2" gives "badport".
  const QString name = rest.section(QRegularExpression(QStringLiteral("[:@/]")), 0, 0);
  if (name == u"identity" || name == u"badport") {
    ServerFault f;
    f.kind = name == u"identity" ? ServerFaultKind::Identity : ServerFaultKind::BadPort;
    // The count is cut off first: remaining becomes 2 and rest becomes "badport@*LISTUSBDEVICE",
    // which leaves the word "*LISTUSBDEVICE" below.
    if (const qsizetype slash = rest.lastIndexOf(u'/'); slash >= 0) {
      bool ok = false;
      f.remaining = rest.mid(slash + 1).toInt(&ok);
      if (!ok || f.remaining < 1) {
        if (error) *error = QStringLiteral("bad count in fault '%1'").arg(text);
        return false;
      }
      rest.truncate(slash);
    }
    rest.remove(0, name.size());
    if (rest.startsWith(u'@')) {
      f.word = rest.mid(1).toLatin1();
      rest.clear();
    }
    // Anything left over, such as ":x", or an '@' with no word after it, is refused.
    if (!rest.isEmpty() || (text.contains(u'@') && f.word.isEmpty())) {
      if (error) *error = QStringLiteral("fault '%1' takes no argument").arg(name);
      return false;
    }
    own_.push_back(f);
    return true;
  }
  const auto f = unitsim::ParseFault(text, error);
  if (!f) return false;
  unit_.add(*f);
  return true;
}

bool RemoteFaults::take(ServerFaultKind kind, const QByteArray& word) {
  for (ServerFault& f : own_) {
    // The first matching fault wins. A spent fault (0) is skipped, and -1 is never counted down.
    if (f.kind != kind || f.remaining == 0 || (!f.word.isEmpty() && f.word != word)) continue;
    if (f.remaining > 0) --f.remaining;
    return true;
  }
  return false;
}

QString RemoteFaultHelp() {
  return unitsim::FaultHelp() +
         QStringLiteral(
             "  identity        an identity reply (#GETVERSION, *GETVERSION, a relayed VERSION)\n"
             "                  names no maker's identity in field 0\n"
             "  badport         *LISTUSBDEVICE also lists port 8\n"
             "  WORD is the command word as sent: #LOGIN, *GETVERSION, VERSION ...\n");
}

}  // namespace remotesim
