#pragma once
// Private-profile INI files as the configurator has always read and written
// them: names without regard to case, the first of duplicate sections or keys
// wins, blanks trimmed, one pair of matching quotes stripped, ";" starts a
// comment line, no inline comments. A write changes the line in place and
// keeps comments, unknown keys and order. Bytes are Windows-1252, lines CR LF.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class IniDocument {
 public:
  // A large document read again unchanged, as the channel plan is by each
  // picker at start-up and at every region change, is not parsed again: the
  // last large one parsed on the thread is kept.
  static IniDocument parse(const QByteArray& bytes);
  QByteArray serialize() const;

  std::optional<QString> value(const QString& section, const QString& key) const;
  // Key names of the section in file order, each once.
  QStringList keys(const QString& section) const;
  // The same names, each with its value as value() gives it.
  QList<std::pair<QString, QString>> entries(const QString& section) const;
  bool hasSection(const QString& section) const;
  void setValue(const QString& section, const QString& key, const QString& value);

 private:
  // A line as read is a stretch of text_; a line setValue changed or added
  // has its text in written_.
  struct Line {
    qsizetype from = 0;
    qsizetype length = 0;
    qsizetype written = -1;
    enum Kind : quint8 { Other, Section, Key } kind = Other;
  };
  // A name as a table key: equal as names compare without regard to case,
  // hashed on the folded characters, so no folded copy is made. It views a
  // string the document keeps and never changes.
  struct Name {
    QStringView text;
    friend bool operator==(Name a, Name b) { return a.text.compare(b.text, Qt::CaseInsensitive) == 0; }
  };
  friend size_t qHash(Name n, size_t seed) noexcept;
  struct Key {
    QString name;    // trimmed, as its first line spells it
    qsizetype line;  // its first line in the section
  };
  // A section header and the lines up to the next one; the first block holds
  // what comes before any header. Only the first block of each name is ever
  // read or written, so only its keys are listed. A new key goes after the
  // block's last key, where only lines that are no keys follow: the lines and
  // keys setValue adds are kept apart, after `split`, and nothing that was
  // read moves.
  struct Block {
    qsizetype begin = 0, end = 0;  // lines_ as read
    qsizetype split = 0;           // the last key as read, else the header
    QList<qsizetype> added;        // lines_ setValue added, in order
    qsizetype keyBegin = 0, keyEnd = 0;  // keys_ as read
    QList<qsizetype> addedKeys;          // keys_ setValue added
    // Name -> keys_, once there are more keys than a scan finds quickly; a
    // plan has tens of thousands of sections of few keys.
    QHash<Name, qsizetype> byName;
    QString name;  // trimmed, as the header spells it
    bool listed = false;
  };
  static constexpr qsizetype kScannedKeys = 8;
  static constexpr qsizetype kKeptParse = 1 << 18;  // bytes

  static IniDocument parseText(const QByteArray& bytes);

  QStringView lineText(const Line& line) const;
  QString valueOf(const Key& key) const;
  qsizetype keyCount(const Block& b) const;
  qsizetype keyAt(const Block& b, qsizetype n) const;
  qsizetype findKey(const Block& b, QStringView name) const;
  void addKey(Block& b, const QString& name, qsizetype line, bool asRead);
  void startBlock(const QString& name, qsizetype headerLine);
  // The first block of the section, or -1.
  qsizetype blockOf(const QString& section) const;

  // The file's text, never changed: the names read are kept as raw views of
  // it, so a large file costs no string per line.
  QString text_;
  QList<Line> lines_;
  QStringList written_;
  QList<Key> keys_;
  QList<Block> blocks_{Block{}};
  QHash<Name, qsizetype> sectionBlock_;  // -> the first block of the name
};

// Reading and writing files with that format. A failed read or write reports
// through `error` (a number and a description) and leaves the file untouched.
struct IniError {
  int number = 0;
  QString description;
};

namespace inifile {
// nullopt when the file cannot be read although it exists; a missing file
// reads as an empty document.
std::optional<IniDocument> load(const QString& path, IniError* error);
// Replaces the file with the whole document, or leaves it as it was; an
// existing file keeps its mode, a new one gets `newFileMode` (octal, e.g.
// 0600) when given, else the umask's.
bool store(const QString& path, const IniDocument& doc, IniError* error, std::optional<int> newFileMode = std::nullopt);
}  // namespace inifile
