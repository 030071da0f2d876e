#pragma once
// Private-profile INI files as the configurator has always read and written
// them: names without regard to case, the first of duplicate sections or keys
// wins, blanks trimmed, one pair of matching quotes stripped, ";" starts a
// comment line, no inline comments. A write changes the line in place and
// keeps comments, unknown keys and order. Bytes are Windows-1252, lines CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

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
  // Index of the header line of the first section of that name, or -1.
  int sectionStart(const QString& section) const;
  // One past the last line that belongs to the section starting at `start`.
  int sectionEnd(int start) const;

  QList<Line> lines_;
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
