#include "app/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/cp1252.h"
#include "app/filewrite.h"

namespace {
QString stripQuotes(QString v) {
  if (v.size() >= 2) {
    const QChar f = v.front();
    if ((f == u'"' || f == u'\'') && v.back() == f) return v.mid(1, v.size() - 2);
  }
  return v;
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

IniDocument IniDocument::parse(const QByteArray& bytes) {
  IniDocument doc;
  const QString text = cp1252::decode(bytes);
  qsizetype pos = 0;
  while (pos < text.size()) {
    qsizetype nl = text.indexOf(u'\n', pos);
    qsizetype end = nl < 0 ? text.size() : nl;
    QString raw = text.mid(pos, end - pos);
    if (raw.endsWith(u'\r')) raw.chop(1);
    pos = nl < 0 ? text.size() : nl + 1;

    Line line;
    line.text = raw;
    const QString t = raw.trimmed();
    if (t.startsWith(u'[')) {
      qsizetype close = t.indexOf(u']');
      line.kind = Line::Section;
      line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    } else if (!t.startsWith(u';') && t.contains(u'=')) {
      line.kind = Line::Key;
      line.name = t.left(t.indexOf(u'=')).trimmed();
    }
    doc.lines_.append(line);
  }
  return doc;
}

QByteArray IniDocument::serialize() const {
  QString out;
  for (const Line& l : lines_) {
    out += l.text;
    out += QStringLiteral("\r\n");
  }
  return cp1252::encode(out);
}

int IniDocument::sectionStart(const QString& section) const {
  const QString want = section.trimmed();
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Line::Section && sameName(lines_[i].name, want)) return i;
  return -1;
}

int IniDocument::sectionEnd(int start) const {
  int i = start + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
  return i;
}

bool IniDocument::hasSection(const QString& section) const { return sectionStart(section) >= 0; }

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const int start = sectionStart(section);
  if (start < 0) return std::nullopt;
  const QString want = key.trimmed();
  const int end = sectionEnd(start);
  for (int i = start + 1; i < end; ++i) {
    const Line& l = lines_[i];
    if (l.kind == Line::Key && sameName(l.name, want)) {
      const QString t = l.text.trimmed();
      return stripQuotes(t.mid(t.indexOf(u'=') + 1).trimmed());
    }
  }
  return std::nullopt;
}

QStringList IniDocument::keys(const QString& section) const {
  QStringList out;
  const int start = sectionStart(section);
  if (start < 0) return out;
  const int end = sectionEnd(start);
  for (int i = start + 1; i < end; ++i) {
    const Line& l = lines_[i];
    if (l.kind != Line::Key) continue;
    bool seen = false;
    for (const QString& k : out) seen = seen || sameName(k, l.name);
    if (!seen) out.append(l.name);
  }
  return out;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
  const QString k = key.trimmed();
  int start = sectionStart(section);
  if (start < 0) {
    lines_.append(Line{QStringLiteral("[%1]").arg(section.trimmed()), Line::Section, section.trimmed()});
    lines_.append(Line{k + u'=' + value, Line::Key, k});
    return;
  }
  const int end = sectionEnd(start);
  int lastKey = start;
  for (int i = start + 1; i < end; ++i) {
    Line& l = lines_[i];
    if (l.kind != Line::Key) continue;
    lastKey = i;
    if (sameName(l.name, k)) {
      l.text = l.name + u'=' + value;
      return;
    }
  }
  lines_.insert(lastKey + 1, Line{k + u'=' + value, Line::Key, k});
}

namespace inifile {

std::optional<IniDocument> load(const QString& path, IniError* error) {
  QFile f(path);
  if (!f.exists()) return IniDocument{};
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = {75, f.errorString()};
    return std::nullopt;
  }
  return IniDocument::parse(f.readAll());
}

bool store(const QString& path, const IniDocument& doc, IniError* error, std::optional<int> newFileMode) {
  QString reason;
  if (filewrite::ReplaceWholeFile(path, doc.serialize(), newFileMode, &reason)) return true;
  if (error) *error = {1001, reason};
  return false;
}

}  // namespace inifile
