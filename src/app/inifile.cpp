/*
 * Keeps an INI file's text as read and records, for each line, where it lies and whether it is a
 * header, a key or other, grouping lines into blocks that begin at each header. parseText builds
 * the lines, blocks and key lists in one pass. A lookup goes from section name to first block
 * through sectionBlock_, then from key name to keys_ by a scan or by the block's table. setValue
 * either replaces a line's text through written_ or appends new lines, and serialize writes each
 * block's read lines with its added ones placed after its last read key.
 */
#include "app/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "app/cp1252.h"
#include "app/filewrite.h"

namespace {
// One pair is stripped only when both ends are the same quote: "a" gives a, 'a" stays as it is, ""
// gives the empty text, and a single quote character is kept.
QString stripQuotes(QStringView v) {
  if (v.size() >= 2) {
    const QChar f = v.front();
    if ((f == u'"' || f == u'\'') && v.back() == f) return v.mid(1, v.size() - 2).toString();
  }
  return v.toString();
}

}  // namespace

// Case-folded one character at a time, as the comparison of names folds
// them, so names that compare equal hash alike ("\u00DF" is not "ss").
size_t qHash(IniDocument::Name n, size_t seed) noexcept {
  size_t h = seed ^ 0xcbf29ce484222325u;
  const QStringView t = n.text;
  for (qsizetype i = 0; i < t.size(); ++i) {
    char32_t c = t[i].unicode();
    // ASCII folds by moving A..Z down to a..z; every other character goes through Qt's case
    // folding.
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') c += 32;
    } else if (QChar::isHighSurrogate(c) && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
      c = QChar::toCaseFolded(QChar::surrogateToUcs4(static_cast<char16_t>(c), t[i + 1].unicode()));
      ++i;
    } else {
      c = QChar::toCaseFolded(c);
    }
    h = (h ^ c) * 0x100000001b3u;
  }
  return h;
}

QStringView IniDocument::lineText(const Line& line) const {
  // A line setValue touched reads from written_, even when it was first read from text_; any other
  // line is its stretch of the text, without the line feed or trailing CR.
  return line.written >= 0 ? QStringView(written_[line.written]) : QStringView(text_).mid(line.from, line.length);
}

qsizetype IniDocument::keyCount(const Block& b) const { return b.keyEnd - b.keyBegin + b.addedKeys.size(); }

// The read keys come first, as the range keyBegin..keyEnd of keys_, then the added ones; with 3
// read keys, n = 4 gives addedKeys[1].
qsizetype IniDocument::keyAt(const Block& b, qsizetype n) const {
  const qsizetype read = b.keyEnd - b.keyBegin;
  return n < read ? b.keyBegin + n : b.addedKeys[n - read];
}

qsizetype IniDocument::findKey(const Block& b, QStringView name) const {
  // byName is filled only once the block has more than kScannedKeys keys; below that, a
  // case-insensitive scan in key order finds the name.
  if (!b.byName.isEmpty()) return b.byName.value(Name{name}, -1);
  for (qsizetype n = 0; n < keyCount(b); ++n) {
    const qsizetype k = keyAt(b, n);
    if (QStringView(keys_[k].name).compare(name, Qt::CaseInsensitive) == 0) return k;
  }
  return -1;
}

void IniDocument::addKey(Block& b, const QString& name, qsizetype line, bool asRead) {
  keys_.append(Key{name, line});
  // The range stays contiguous because each caller adds a block's read keys before any other
  // block's; an added key may lie anywhere in keys_, so it is listed by index.
  if (asRead)
    b.keyEnd = keys_.size();
  else
    b.addedKeys.append(keys_.size() - 1);
  const qsizetype count = keyCount(b);
  // At the ninth key the table is built from all nine at once; after that only the key just
  // appended to keys_ is inserted. Callers add a name only after findKey missed it, so no entry is
  // overwritten.
  if (count == kScannedKeys + 1) {
    b.byName.reserve(2 * count);
    for (qsizetype n = 0; n < count; ++n) b.byName.insert(Name{keys_[keyAt(b, n)].name}, keyAt(b, n));
  } else if (count > kScannedKeys + 1) {
    b.byName.insert(Name{keys_.last().name}, keys_.size() - 1);
  }
}

void IniDocument::startBlock(const QString& name, qsizetype headerLine) {
  Block b;
  // split starts at the header, so a section without keys gets its added lines right after the
  // header line.
  b.begin = b.split = headerLine;
  b.end = headerLine + 1;
  b.keyBegin = b.keyEnd = keys_.size();
  b.name = name;
  // Block 0 holds what comes before any header: 0 is a name seen for the first time.
  qsizetype& first = sectionBlock_[Name{b.name}];
  // operator[] inserts 0 for a new name, and block 0 is never entered under a name, so 0 means
  // first seen. With [a] [b] [a], the second [a] finds 1 and makes an unlisted block whose lines
  // are written back but whose keys are never read.
  b.listed = first == 0;
  if (b.listed) first = blocks_.size();
  blocks_.append(std::move(b));
}

IniDocument IniDocument::parse(const QByteArray& bytes) {
  struct Parsed {
    QByteArray bytes;
    IniDocument doc;
  };
  thread_local Parsed last;
  // Only inputs of kKeptParse bytes or more use the per-thread copy: an equal input returns a copy
  // of the kept document, and a different one replaces it.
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
    // The CR of a CR LF ending is dropped here; serialize writes CR LF after every line, so LF
    // endings, or a last line without a break, come back as CR LF.
    if (raw.endsWith(u'\r')) raw.chop(1);
    const qsizetype at = doc.lines_.size();
    doc.lines_.append(Line{pos, raw.size()});
    // A text ending in a line feed gets no empty last line: "a\nb\n" makes two lines.
    pos = nl < 0 ? text.size() : nl + 1;

    // Names stay views of the text; only what leaves the document is copied.
    const auto view = [](QStringView v) { return QString::fromRawData(v.data(), v.size()); };
    const QStringView t = raw.trimmed();
    if (t.startsWith(u'[')) {
      qsizetype close = t.indexOf(u']');
      doc.lines_[at].kind = Line::Section;
      // A header without a closing bracket takes the rest of the trimmed line as its name.
      doc.startBlock(view((close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed()), at);
      continue;
    }
    Block& b = doc.blocks_.last();
    // Every line that is not a header extends the current block, which is block 0 before any
    // header.
    b.end = at + 1;
    // A comment line holding "=" is no key, while any other line with "=" is one, even with an
    // empty name.
    if (!t.startsWith(u';') && t.contains(u'=')) {
      doc.lines_[at].kind = Line::Key;
      // Keys of an unlisted block are marked but not recorded, so its split stays at its header.
      if (!b.listed) continue;
      b.split = at;
      const QStringView name = t.left(t.indexOf(u'=')).trimmed();
      // A repeated name in the same section is skipped, so its first line keeps the value.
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
    // Added lines go right after the split line; the min keeps a block with no lines, such as an
    // empty block 0, from writing anything before them.
    const qsizetype split = std::min(b.split + 1, b.end);
    for (qsizetype n = b.begin; n < split; ++n) line(n);
    for (qsizetype n : b.added) line(n);
    for (qsizetype n = split; n < b.end; ++n) line(n);
  }
  return cp1252::encode(out);
}

qsizetype IniDocument::blockOf(const QString& section) const {
  // Sections are found trimmed and without regard to case; block 0 is never found.
  return sectionBlock_.value(Name{QStringView(section).trimmed()}, -1);
}

bool IniDocument::hasSection(const QString& section) const { return blockOf(section) >= 0; }

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const qsizetype at = blockOf(section);
  if (at < 0) return std::nullopt;
  const qsizetype k = findKey(blocks_[at], QStringView(key).trimmed());
  if (k < 0) return std::nullopt;
  return valueOf(keys_[k]);
}

QString IniDocument::valueOf(const Key& key) const {
  // The value is what follows the first "=" of the trimmed line, trimmed again and unquoted: for
  // port = "7"  it is 7.
  const QStringView t = lineText(lines_[key.line]).trimmed();
  return stripQuotes(t.mid(t.indexOf(u'=') + 1).trimmed());
}

QList<std::pair<QString, QString>> IniDocument::entries(const QString& section) const {
  QList<std::pair<QString, QString>> out;
  const qsizetype at = blockOf(section);
  if (at < 0) return out;
  const Block& b = blocks_[at];
  out.reserve(keyCount(b));
  for (qsizetype n = 0; n < keyCount(b); ++n) {
    const Key& k = keys_[keyAt(b, n)];
    out.append({QStringView(k.name).toString(), valueOf(k)});
  }
  return out;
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
  // Copies of their own: the tables view the names the document keeps.
  const QString k = QStringView(key).trimmed().toString();
  const QString name = QStringView(section).trimmed().toString();
  // Appends a line past every range read; it reaches the output only through a block's added list
  // or, for a new section, its begin..end range.
  const auto write = [this](const QString& text, Line::Kind kind) {
    written_.append(text);
    lines_.append(Line{0, 0, written_.size() - 1, kind});
    return lines_.size() - 1;
  };
  qsizetype at = blockOf(section);
  if (at < 0) {
    // A new section goes after all blocks as a header line and a key line, and the key counts as
    // read so the block keeps one contiguous key range.
    startBlock(name, write(QStringLiteral("[%1]").arg(name), Line::Section));
    Block& b = blocks_.last();
    b.split = write(k + u'=' + value, Line::Key);
    b.end = b.split + 1;
    addKey(b, k, b.split, true);
    return;
  }
  Block& b = blocks_[at];
  if (const qsizetype found = findKey(b, k); found >= 0) {
    Line& line = lines_[keys_[found].line];
    // The key keeps the spelling of its first line, and the line becomes name=value without its
    // former indentation or spacing.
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
  // Listed in added, so serialize writes it after the block's last read key.
  b.added.append(line);
  addKey(b, k, line, false);
}

namespace inifile {

std::optional<IniDocument> load(const QString& path, IniError* error) {
  QFile f(path);
  // A missing file is no error: it loads as an empty document.
  if (!f.exists()) return IniDocument{};
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = {75, f.errorString()};
    return std::nullopt;
  }
  return IniDocument::parse(f.readAll());
}

bool store(const QString& path, const IniDocument& doc, IniError* error, std::optional<int> newFileMode) {
  QString reason;
  // The whole document is serialized first and handed to ReplaceWholeFile; on failure the reason
  // it gives is reported under number 1001.
  if (filewrite::ReplaceWholeFile(path, doc.serialize(), newFileMode, &reason)) return true;
  if (error) *error = {1001, reason};
  return false;
}

}  // namespace inifile
