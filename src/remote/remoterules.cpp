/*
 * Filters what the credential boxes take and builds the register page address, accepting only a
 * bare host name or an IP address.
 */
#include "remote/remoterules.h"

#include <QRegularExpression>
#include <QUrl>

namespace remoterules {

const QString kCredentialCharacters =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVXYWZZ0123456789+&@#/%?=~_-|!:.;\u00A3$()'^[]*");

bool IsCredentialCharacter(QChar c) { return kCredentialCharacters.contains(c); }

// Only the typed part is cut, and current is never shortened. Example: current "abcdef", position
// 20 clamped to 6, typed "g h" keeps gh with room 9, giving abcdefgh.
QString InsertCredentialText(const QString& current, int position, const QString& typed) {
  QString kept;
  for (const QChar c : typed)
    if (IsCredentialCharacter(c)) kept += c;
  const int at = std::clamp(position, 0, static_cast<int>(current.size()));
  const int room = std::max(0, kCredentialMaxLength - static_cast<int>(current.size()));
  return current.left(at) + kept.left(room) + current.mid(at);
}

QString RegisterPageUrl(const QString& serverHost) {
  static const QRegularExpression hostName(QStringLiteral(
      "^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
  static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
  const QString host = serverHost;
  QString url;
  // The host-name pattern accepts dot-separated labels of up to 63 letters, digits or inner
  // hyphens, which also covers IPv4; a colon-bearing hex form is bracketed as IPv6. A strict QUrl
  // parse must then confirm a host and the bare / path.
  if (hostName.match(host).hasMatch() && host.size() <= 253)
    url = QStringLiteral("http://") + host + u'/';
  else if (host.contains(u':') && ipv6.match(host).hasMatch())
    url = QStringLiteral("http://[") + host + QStringLiteral("]/");
  else
    return {};
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.host().isEmpty() || parsed.path() != u"/") return {};
  return url;
}

}  // namespace remoterules
