#include "app/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "app/cp1252.h"

namespace {
QString stripQuotes(QStringView v) {
  if (v.size() >= 2) {
    const QChar f = v.front();
    if ((f == u'"' || f == u'\'') && v.back() == f) return v.mid(1, v.size() - 2).toString();
  }
  return v.toString();
}

// The key the index files a name under: each character case-folded one for
// one, as the case-insensitive comparison of names does, so two names share a
// key exactly when they compare equal ("\u00DF" is not "ss"). A name that
// folding leaves as it is, digits and small letters, is shared, not copied.
QString Folded(const QString& name) {
  const qsizetype n = name.size();
  const char16_t* src = reinterpret_cast<const char16_t*>(name.utf16());
  qsizetype i = 0;
  while (i < n && src[i] < 0x80 && !(src[i] >= u'A' && src[i] <= u'Z')) ++i;
  if (i == n) return name;
  QString out = name;
  char16_t* dst = reinterpret_cast<char16_t*>(out.data());
  for (; i < n; ++i) {
    const char16_t c = src[i];
    if (c < 0x80) {
      dst[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
      const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, src[i + 1]));
      if (QChar::requiresSurrogates(f)) {
        dst[i] = QChar::highSurrogate(f);
        dst[i + 1] = QChar::lowSurrogate(f);
      }
      ++i;
    } else {
      dst[i] = static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(c)));
    }
  }
  return out;
}
}  // namespace

QStringView IniDocument::lineText(const Line& line) const {
  return line.written >= 0 ? QStringView(written_[line.written]) : QStringView(text_).mid(line.from, line.length);
}

qsizetype IniDocument::keyCount(const Block& b) const { return b.keyEnd - b.keyBegin + b.addedKeys.size(); }

qsizetype IniDocument::keyAt(const Block& b, qsizetype n) const {
  const qsizetype read = b.keyEnd - b.keyBegin;
  return n < read ? b.keyBegin + n : b.addedKeys[n - read];
}

qsizetype IniDocument::findKey(const Block& b, QStringView name) const {
  if (!b.byName.isEmpty()) return b.byName.value(Folded(QString::fromRawData(name.data(), name.size())), -1);
  for (qsizetype n = 0; n < keyCount(b); ++n) {
    const qsizetype k = keyAt(b, n);
    if (QStringView(keys_[k].name).compare(name, Qt::CaseInsensitive) == 0) return k;
  }
  return -1;
}

void IniDocument::addKey(Block& b, const QString& name, qsizetype line, bool asRead) {
  keys_.append(Key{name, line});
  if (asRead)
    b.keyEnd = keys_.size();
  else
    b.addedKeys.append(keys_.size() - 1);
  const qsizetype count = keyCount(b);
  if (count == kScannedKeys + 1) {
    b.byName.reserve(2 * count);
    for (qsizetype n = 0; n < count; ++n) b.byName.insert(Folded(keys_[keyAt(b, n)].name), keyAt(b, n));
  } else if (count > kScannedKeys + 1) {
    b.byName.insert(Folded(name), keys_.size() - 1);
  }
}

void IniDocument::startBlock(const QString& name, qsizetype headerLine) {
  Block b;
  b.begin = b.split = headerLine;
  b.end = headerLine + 1;
  b.keyBegin = b.keyEnd = keys_.size();
  const QString folded = Folded(name);
  b.listed = !sectionBlock_.contains(folded);
  if (b.listed) sectionBlock_.insert(folded, blocks_.size());
  blocks_.append(std::move(b));
}

IniDocument IniDocument::parse(const QByteArray& bytes) {
  struct Parsed {
    QByteArray bytes;
    IniDocument doc;
  };
  thread_local Parsed last;
  if (bytes.size() < kKeptParse) return parseText(bytes);
  if (bytes != last.bytes) last = Parsed{bytes, parseText(bytes)};
  return last.doc;
}

IniDocument IniDocument::parseText(const QByteArray& bytes) {
  IniDocument doc;
  doc.text_ = cp1252::decode(bytes);
  const QStringView text(doc.text_);
  doc.lines_.reserve(text.count(u'\n') + 1);
  qsizetype pos = 0;
  while (pos < text.size()) {
    qsizetype nl = text.indexOf(u'\n', pos);
    qsizetype end = nl < 0 ? text.size() : nl;
    QStringView raw = text.mid(pos, end - pos);
    if (raw.endsWith(u'\r')) raw.chop(1);
    const qsizetype at = doc.lines_.size();
    doc.lines_.append(Line{pos, raw.size()});
    pos = nl < 0 ? text.size() : nl + 1;

    // Names stay views of the text; only what leaves the document is copied.
    const auto view = [](QStringView v) { return QString::fromRawData(v.data(), v.size()); };
    const QStringView t = raw.trimmed();
    if (t.startsWith(u'[')) {
      qsizetype close = t.indexOf(u']');
      doc.lines_[at].kind = Line::Section;
      doc.startBlock(view((close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed()), at);
      continue;
    }
    Block& b = doc.blocks_.last();
    b.end = at + 1;
    if (!t.startsWith(u';') && t.contains(u'=')) {
      doc.lines_[at].kind = Line::Key;
      if (!b.listed) continue;
      b.split = at;
      const QStringView name = t.left(t.indexOf(u'=')).trimmed();
      if (doc.findKey(b, name) < 0) doc.addKey(b, view(name), at, true);
    }
  }
  return doc;
}

QByteArray IniDocument::serialize() const {
  QString out;
  const auto line = [&](qsizetype n) {
    out += lineText(lines_[n]);
    out += QStringLiteral("\r\n");
  };
  for (const Block& b : blocks_) {
    const qsizetype split = std::min(b.split + 1, b.end);
    for (qsizetype n = b.begin; n < split; ++n) line(n);
    for (qsizetype n : b.added) line(n);
    for (qsizetype n = split; n < b.end; ++n) line(n);
  }
  return cp1252::encode(out);
}

qsizetype IniDocument::blockOf(const QString& section) const {
  return sectionBlock_.value(Folded(section.trimmed()), -1);
}

bool IniDocument::hasSection(const QString& section) const { return blockOf(section) >= 0; }

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const qsizetype at = blockOf(section);
  if (at < 0) return std::nullopt;
  const qsizetype k = findKey(blocks_[at], QStringView(key).trimmed());
  if (k < 0) return std::nullopt;
  const QStringView t = lineText(lines_[keys_[k].line]).trimmed();
  return stripQuotes(t.mid(t.indexOf(u'=') + 1).trimmed());
}

QStringList IniDocument::keys(const QString& section) const {
  QStringList out;
  const qsizetype at = blockOf(section);
  if (at < 0) return out;
  const Block& b = blocks_[at];
  out.reserve(keyCount(b));
  // Copies: a name read is a view of this document's text.
  for (qsizetype n = 0; n < keyCount(b); ++n) out.append(QStringView(keys_[keyAt(b, n)].name).toString());
  return out;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
  const QString k = key.trimmed();
  const auto write = [this](const QString& text, Line::Kind kind) {
    written_.append(text);
    lines_.append(Line{0, 0, written_.size() - 1, kind});
    return lines_.size() - 1;
  };
  qsizetype at = blockOf(section);
  if (at < 0) {
    startBlock(section.trimmed(), write(QStringLiteral("[%1]").arg(section.trimmed()), Line::Section));
    Block& b = blocks_.last();
    b.split = write(k + u'=' + value, Line::Key);
    b.end = b.split + 1;
    addKey(b, k, b.split, true);
    return;
  }
  Block& b = blocks_[at];
  if (const qsizetype found = findKey(b, k); found >= 0) {
    Line& line = lines_[keys_[found].line];
    const QString text = keys_[found].name + u'=' + value;
    if (line.written >= 0) {
      written_[line.written] = text;
    } else {
      written_.append(text);
      line.written = written_.size() - 1;
    }
    return;
  }
  const qsizetype line = write(k + u'=' + value, Line::Key);
  b.added.append(line);
  addKey(b, k, line, false);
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
