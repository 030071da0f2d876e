#include "services/nodetext.h"

#include "app/filehelpers.h"

namespace {
// The text after `from` up to the next "]" (to the end when none), trimmed.
QString UpToBracket(const QString& t, qsizetype from) {
  const qsizetype close = t.indexOf(u']', from);
  return (close < 0 ? t.mid(from) : t.mid(from, close - from)).trimmed();
}
}  // namespace

NodeTextParts ParseServiceNodeText(const QString& t, const QString& languageCode, bool remultiplexer) {
  NodeTextParts parts;
  const QString lcnMarker = QStringLiteral(" - ") + GetLangString(languageCode, 179) + QStringLiteral(" [");
  const QString decryptWord = GetLangString(languageCode, 181);
  const QString ageMarker = GetLangString(languageCode, 365) + QStringLiteral(" [");

  const qsizetype p = t.indexOf(u']');
  if (p < 0) {
    parts.Name = t.trimmed();
  } else {
    // The LCN marker is looked for from the "]" closing the service id on, so
    // an id never reads as a channel.
    const qsizetype m = t.indexOf(lcnMarker, p, Qt::CaseInsensitive);
    if (m >= 0) {
      parts.Name = t.mid(p + 1, m - p).trimmed();
      const qsizetype open = t.indexOf(u'[', m);
      parts.HasLcn = true;
      parts.LcnText = UpToBracket(t, open + 1);
    } else if (remultiplexer) {
      parts.Name = t.mid(p + 1).trimmed();
    } else {
      // Outside REMULTIPLEXER the options follow the name after " -".
      const qsizetype dash = t.indexOf(QStringLiteral(" -"), p, Qt::CaseInsensitive);
      parts.Name = (dash < 0 ? t.mid(p + 1) : t.mid(p + 1, dash - p - 1)).trimmed();
    }
  }
  parts.Decrypt = !decryptWord.isEmpty() && t.contains(decryptWord, Qt::CaseInsensitive);
  const qsizetype k = t.indexOf(ageMarker, 0, Qt::CaseInsensitive);
  if (k >= 0) {
    parts.HasAge = true;
    parts.AgeText = UpToBracket(t, k + ageMarker.size());
  }
  return parts;
}
