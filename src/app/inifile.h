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
  static IniDocument parse(const QByteArray& bytes);
  QByteArray serialize() const;

  std::optional<QString> value(const QString& section, const QString& key) const;
  // Key names of the section in file order, each once.
  QStringList keys(const QString& section) const;
  bool hasSection(const QString& section) const;
  void setValue(const QString& section, const QString& key, const QString& value);

 private:
  struct Line {
    QString text;
    enum Kind { Other, Section, Key } kind = Other;
    QString name;  // section or key name, trimmed
  };
  // A section header and the lines up to the next one; the first block holds
  // what comes before any header. Only the first block of each name is ever
  // read or written, so only its keys are indexed. A new key goes right after
  // the block's last key, where only lines that are no keys follow, so the
  // key positions the index holds never move.
  struct Block {
    QList<Line> lines;
    QStringList keyNames;  // each key once, in file order
    qsizetype lastKey = 0;  // the header's line while there is no key
    bool indexed = false;
  };
  void append(Line line);
  const Block* block(const QString& section) const;

  QList<Block> blocks_{Block{}};
  // By folded name: the first block of a section, the first line of a key in
  // its section's first block. One table for all keys: a plan has tens of
  // thousands of small sections.
  QHash<QString, qsizetype> sectionBlock_;
  QHash<std::pair<qsizetype, QString>, qsizetype> keyLine_;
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
// Writes the whole document atomically, keeping an existing file's permissions;
// a new file is created with `newFileMode` (octal, e.g. 0600).
bool store(const QString& path, const IniDocument& doc, IniError* error, int newFileMode = 0644);
}  // namespace inifile
