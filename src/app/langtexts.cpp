#include <QFile>
#include <QHash>

#include <algorithm>

#include "app/filehelpers.h"
#include "app/languages.h"

namespace {
QString unescape(QStringView s) {
  // Most texts hold no escape: one copy, no walk.
  if (!s.contains(u'\\')) return s.toString();
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'\\' && i + 1 < s.size()) {
      const QChar n = s[++i];
      out += n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Text n of language column c (0 = English .. 4 = Spanish) under the id (c+1)*1000+n.
QHash<int, QString> loadTable() {
  QHash<int, QString> table;
  QFile f(QStringLiteral(":/texts.tsv"));
  if (!f.open(QIODevice::ReadOnly)) return table;
  const QString all = QString::fromUtf8(f.readAll());
  const auto lines = QStringView(all).split(u'\n');
  table.reserve(5 * lines.size());
  for (qsizetype li = 1; li < lines.size(); ++li) {  // line 0 names the columns
    QStringView line = lines[li];
    if (line.endsWith(u'\r')) line.chop(1);
    const auto fields = line.split(u'\t');
    if (fields.size() < 6) continue;
    bool ok = false;
    const int n = fields[0].toInt(&ok);
    if (!ok) continue;
    for (int c = 0; c < 5; ++c) table.insert((c + 1) * 1000 + n, unescape(fields[c + 1]));
  }
  return table;
}
}  // namespace

QString GetLangString(const QString& languageCode, int n) {
  static const QHash<int, QString> table = loadTable();
  // Any other code reads English.
  const int base = (std::max(LanguageIndex(languageCode), 0) + 1) * 1000;
  const auto id = static_cast<int16_t>(base + n);
  return table.value(id);
}
