#include "app/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/cp1252.h"

namespace {
QString stripQuotes(QString v) {
  if (v.size() >= 2) {
    const QChar f = v.front();
    if ((f == u'"' || f == u'\'') && v.back() == f) return v.mid(1, v.size() - 2);
  }
  return v;
}

// The key the index files a name under: each character case-folded one for
// one, as the case-insensitive comparison of names does, so two names share a
// key exactly when they compare equal ("\u00DF" is not "ss").
QString Folded(const QString& name) {
  const qsizetype n = name.size();
  QString out(n, Qt::Uninitialized);
  const char16_t* src = reinterpret_cast<const char16_t*>(name.utf16());
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i];
    if (c < 0x80) {
      dst[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
      const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, src[i + 1]));
      dst[i] = QChar::requiresSurrogates(f) ? QChar::highSurrogate(f) : c;
      dst[i + 1] = QChar::requiresSurrogates(f) ? QChar::lowSurrogate(f) : src[i + 1];
      ++i;
    } else {
      dst[i] = static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(c)));
    }
  }
  return out;
}
}  // namespace

void IniDocument::append(Line line) {
  if (line.kind == Line::Section) {
    Block b;
    const QString folded = Folded(line.name);
    b.indexed = !sectionBlock_.contains(folded);
    if (b.indexed) sectionBlock_.insert(folded, blocks_.size());
    b.lines.append(std::move(line));
    blocks_.append(std::move(b));
    return;
  }
  const qsizetype at = blocks_.size() - 1;
  Block& b = blocks_.last();
  if (line.kind == Line::Key && b.indexed) {
    b.lastKey = b.lines.size();
    std::pair<qsizetype, QString> name{at, Folded(line.name)};
    if (!keyLine_.contains(name)) {
      keyLine_.insert(std::move(name), b.lastKey);
      b.keyNames.append(line.name);
    }
  }
  b.lines.append(std::move(line));
}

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
    doc.append(std::move(line));
  }
  return doc;
}

QByteArray IniDocument::serialize() const {
  QString out;
  for (const Block& b : blocks_) {
    for (const Line& l : b.lines) {
      out += l.text;
      out += QStringLiteral("\r\n");
    }
  }
  return cp1252::encode(out);
}

const IniDocument::Block* IniDocument::block(const QString& section) const {
  const auto it = sectionBlock_.constFind(Folded(section.trimmed()));
  return it == sectionBlock_.cend() ? nullptr : &blocks_[*it];
}

bool IniDocument::hasSection(const QString& section) const { return block(section) != nullptr; }

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const auto at = sectionBlock_.constFind(Folded(section.trimmed()));
  if (at == sectionBlock_.cend()) return std::nullopt;
  const auto line = keyLine_.constFind({*at, Folded(key.trimmed())});
  if (line == keyLine_.cend()) return std::nullopt;
  const QString t = blocks_[*at].lines[*line].text.trimmed();
  return stripQuotes(t.mid(t.indexOf(u'=') + 1).trimmed());
}

QStringList IniDocument::keys(const QString& section) const {
  const Block* b = block(section);
  return b ? b->keyNames : QStringList();
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
  const QString k = key.trimmed();
  const auto at = sectionBlock_.constFind(Folded(section.trimmed()));
  if (at == sectionBlock_.cend()) {
    append(Line{QStringLiteral("[%1]").arg(section.trimmed()), Line::Section, section.trimmed()});
    append(Line{k + u'=' + value, Line::Key, k});
    return;
  }
  const qsizetype index = *at;
  Block& b = blocks_[index];
  const QString folded = Folded(k);
  if (const auto line = keyLine_.constFind({index, folded}); line != keyLine_.cend()) {
    Line& l = b.lines[*line];
    l.text = l.name + u'=' + value;
    return;
  }
  b.lines.insert(++b.lastKey, Line{k + u'=' + value, Line::Key, k});
  keyLine_.insert({index, folded}, b.lastKey);
  b.keyNames.append(k);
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

bool store(const QString& path, const IniDocument& doc, IniError* error, int newFileMode) {
  const QFileInfo info(path);
  QFile::Permissions perms;
  if (info.exists()) {
    perms = QFile::permissions(path);
    // A file without its owner's write bit is read-only, as the attribute was.
    if (info.isDir() || !(perms & QFile::WriteOwner)) {
      if (error) *error = {1001, QStringLiteral("The file is read-only or is a folder.")};
      return false;
    }
  } else {
    const int m = newFileMode;
    if (m & 0400) perms |= QFile::ReadOwner | QFile::ReadUser;
    if (m & 0200) perms |= QFile::WriteOwner | QFile::WriteUser;
    if (m & 0040) perms |= QFile::ReadGroup;
    if (m & 0020) perms |= QFile::WriteGroup;
    if (m & 0004) perms |= QFile::ReadOther;
    if (m & 0002) perms |= QFile::WriteOther;
  }
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = {1001, f.errorString()};
    return false;
  }
  f.setPermissions(perms);
  const QByteArray bytes = doc.serialize();
  if (f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = {1001, f.errorString()};
    return false;
  }
  return true;
}

}  // namespace inifile
