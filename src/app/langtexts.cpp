#include <QHash>
#include <QResource>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "app/filehelpers.h"
#include "app/languages.h"

namespace {
// One column per language in the languages' order, after the number.
constexpr int kColumns = kLanguageCount;

QString unescape(QStringView s) {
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

QString text(QByteArrayView bytes) {
  QString s = QString::fromUtf8(bytes);
  // Most texts hold no escape: one copy, no walk.
  return bytes.contains('\\') ? unescape(s) : s;
}

// The file's rows as views into its bytes: a tab or a line feed never sits
// inside a UTF-8 sequence, so cutting the bytes cuts the text alike. Only
// the texts of a language asked for are decoded.
struct Rows {
  struct Row {
    int n;
    std::array<QByteArrayView, kColumns> texts;
  };
  QByteArray bytes;
  QList<Row> rows;
};

Rows scan() {
  Rows r;
  QResource file(QStringLiteral(":/texts.tsv"));
  if (!file.isValid()) return r;
  r.bytes = file.uncompressedData();
  const char* p = r.bytes.constData();
  const char* const end = p + r.bytes.size();
  bool header = true;  // line 0 names the columns
  while (p <= end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol) eol = end;
    const char* lineEnd = eol;
    if (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;
    if (!std::exchange(header, false)) {
      std::array<QByteArrayView, kColumns + 1> fields;
      qsizetype count = 0;
      for (const char* f = p;; ++count) {
        const char* tab = static_cast<const char*>(std::memchr(f, '\t', static_cast<size_t>(lineEnd - f)));
        const char* fieldEnd = tab ? tab : lineEnd;
        if (count < kColumns + 1) fields[static_cast<size_t>(count)] = QByteArrayView(f, fieldEnd - f);
        if (!tab) break;
        f = tab + 1;
      }
      bool ok = false;
      const int n = count >= kColumns ? fields[0].toInt(&ok) : 0;
      // Each language's ids keep to a thousand of their own.
      if (ok && n >= 0 && n < 1000) {
        Rows::Row row{n, {}};
        std::copy(fields.begin() + 1, fields.end(), row.texts.begin());
        r.rows.push_back(row);
      }
    }
    p = eol + 1;
  }
  return r;
}

const Rows& rows() {
  static const Rows r = scan();
  return r;
}

template <int C>
const QHash<int, QString>& column() {
  static const QHash<int, QString> table = [] {
    // Text n of this language under the id (C+1)*1000+n; later rows win.
    QHash<int, QString> t;
    t.reserve(rows().rows.size());
    for (const Rows::Row& row : rows().rows) t.insert((C + 1) * 1000 + row.n, text(row.texts[C]));
    return t;
  }();
  return table;
}

QString lookUp(int id) {
  // Only the language asked for is decoded.
  switch (id / 1000) {
    case 1: return column<0>().value(id);
    case 2: return column<1>().value(id);
    case 3: return column<2>().value(id);
    case 4: return column<3>().value(id);
    case 5: return column<4>().value(id);
    default: return {};
  }
}
}  // namespace

QString GetLangString(const QString& languageCode, int n) {
  // Any other code reads English.
  const int base = (std::max(LanguageIndex(languageCode), 0) + 1) * 1000;
  const auto id = static_cast<int16_t>(base + n);
  return lookUp(id);
}
