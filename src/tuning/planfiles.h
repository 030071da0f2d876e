#pragma once
// The two channel-plan files, transponder.ini and terrestrial.ini, read only.
// Both have a [List] section of keys and names, and one section per key with
// a count under "0" and the entries "1".."n". A missing file, section or key
// reads as its default, so the dialogs still work on typed values.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "app/inifile.h"

namespace tuning {

// The entry stored for a plan key that is missing or empty; it names nothing.
inline const QString kEmptyPlanEntry = QStringLiteral(", , , ");

class PlanFile {
 public:
  PlanFile() = default;
  // The whole file at once: a plan of many regions is read in one pass. A file
  // that exists but cannot be read shows the read error once and reads empty;
  // `unreadable`, when given, then holds the error, else nullopt.
  static PlanFile Read(const QString& path, std::optional<IniError>* unreadable = nullptr);
  static PlanFile FromBytes(const QByteArray& bytes);

  // The [List] keys in file order.
  QStringList ListKeys() const;
  // The same keys, each with its name as ListName gives it.
  QList<std::pair<QString, QString>> List() const;
  // The [List] name of a key; "" when the key has none.
  QString ListName(const QString& key) const;
  // The same, nullopt when the key has none.
  std::optional<QString> FoundListName(const QString& key) const;
  // A value as the profile call gives it: at most 8191 characters.
  QString Value(const QString& section, const QString& key, const QString& def = QString()) const;
  // Key "0" of a section: missing, negative or not a 16-bit whole number is 0.
  int Count(const QString& section) const;
  // The section's entries "1".."n" in order, an empty or missing one as
  // kEmptyPlanEntry, then one empty element that closes the list; a section
  // without entries gives that element alone.
  QStringList Entries(const QString& section) const;

 private:
  IniDocument doc_;
};

// The fields of an entry, split at "," and taken as they stand.
QStringList EntryFields(const QString& entry);

// The orbit column of a satellite code in tenths of a degree east: "13.0° E",
// "4.0° W" (above 180 degrees counted westwards). A key that is not four
// digits shows as it stands.
QString OrbitText(const QString& code, const QString& decimalSeparator);

// A terrestrial entry's band code (field 4) as the channel grid shows it:
// "6 MHz", "7 MHz", "8 MHz", else "N.D.".
QString PlanBandText(const QString& entry);
// Field 1 formatted as the channel grid shows it, "###0.##0" with the locale's
// separator; a field that is no number shows as it stands.
QString PlanFrequencyText(const QString& entry, const QString& decimalSeparator);
// A band text of the grid in MHz: 6, 7, 8 ("N.D." is 8); 0 for any other text.
int BandMHzOfText(const QString& bandText);

}  // namespace tuning
