/*
 * Wraps a plan file's IniDocument, loaded once from a path or from bytes, and answers the dialogs'
 * lookups from it, with every value cut to 8191 characters. Count and Entries turn a section's "0"
 * key and numbered keys into the list the picker shows. The free functions format an entry's
 * comma-separated fields for the channel and satellite grids. After a failed read, the PlanFile
 * holds a default-constructed document.
 */
#include "tuning/planfiles.h"

#include "app/filehelpers.h"
#include "link/parsers/planname.h"
#include "state/numberformat.h"

namespace tuning {
namespace {
const QString kList = QStringLiteral("List");
// Values are cut to kProfileBuffer - 1 = 8191 characters.
constexpr qsizetype kProfileBuffer = 8192;

// Empty text is not all digits, and neither is text with a sign, so "" and "-3" both count as 0 in
// Count.
bool AllDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}
}  // namespace

PlanFile PlanFile::Read(const QString& path, std::optional<IniError>* unreadable) {
  // The error is cleared first, so a successful read leaves nullopt.
  if (unreadable) unreadable->reset();
  IniError error;
  std::optional<IniDocument> doc = inifile::load(path, &error);
  PlanFile plan;
  if (doc) {
    plan.doc_ = std::move(*doc);
  } else {
    // The profile reader's own error box, shown once for the whole file.
    ShowIniReadError(path, kList, error);
    if (unreadable) *unreadable = error;
  }
  return plan;
}

PlanFile PlanFile::FromBytes(const QByteArray& bytes) {
  PlanFile plan;
  plan.doc_ = IniDocument::parse(bytes);
  return plan;
}

QStringList PlanFile::ListKeys() const { return doc_.keys(kList); }

QList<std::pair<QString, QString>> PlanFile::List() const {
  QList<std::pair<QString, QString>> list = doc_.entries(kList);
  // Names are cut the same way Value cuts them, so List and ListName agree.
  for (auto& entry : list) entry.second.truncate(kProfileBuffer - 1);
  return list;
}

QString PlanFile::ListName(const QString& key) const { return Value(kList, key); }

std::optional<QString> PlanFile::FoundListName(const QString& key) const {
  std::optional<QString> name = doc_.value(kList, key);
  if (name) name->truncate(kProfileBuffer - 1);
  return name;
}

QString PlanFile::Value(const QString& section, const QString& key, const QString& def) const {
  return doc_.value(section, key).value_or(def).left(kProfileBuffer - 1);
}

int PlanFile::Count(const QString& section) const {
  // A missing "0" key reads as "0", giving a count of 0.
  const QString text = Value(section, QStringLiteral("0"), QStringLiteral("0"));
  if (!AllDigits(text)) return 0;
  bool ok = false;
  const int n = text.toInt(&ok);
  // Digits beyond int range fail `ok`, and counts above 32767 are refused: "40000" gives 0.
  return ok && n <= 32767 ? n : 0;
}

QStringList PlanFile::Entries(const QString& section) const {
  const int n = Count(section);
  QStringList out;
  // One slot more than n, for the empty element that closes the list.
  out.reserve(n + 1);
  for (int k = 1; k <= n; ++k) {
    const QString entry = Value(section, QString::number(k));
    out << (entry.isEmpty() ? kEmptyPlanEntry : entry);
  }
  // This closing element is always added; the picker drops it again with first(size - 1).
  out << QString();
  return out;
}

QStringList EntryFields(const QString& entry) { return entry.split(u','); }

QString OrbitText(const QString& code, const QString& decimalSeparator) {
  // "0130" gives 13.0° E. "3240" is above 1800, so it becomes 3600 - 3240 = 360 tenths, giving
  // 36.0° W. "1800" itself stays east.
  if (code.size() != 4 || !AllDigits(code)) return code;
  int tenths = code.toInt();
  QString side = QStringLiteral("\u00B0 E");
  if (tenths > 1800) {
    tenths = 3600 - tenths;
    side = QStringLiteral("\u00B0 W");
  }
  const QString separator = decimalSeparator.isEmpty() ? QStringLiteral(".") : decimalSeparator;
  return QString::number(tenths / 10) + separator + QString::number(tenths % 10) + side;
}

QString PlanBandText(const QString& entry) {
  const QStringList fields = EntryFields(entry);
  // The band code is field 4, so an entry needs at least five fields; a shorter one shows "N.D.".
  const QString code = fields.size() > 4 ? fields[4] : QString();
  if (code == u"0") return QStringLiteral("6 MHz");
  if (code == u"1") return QStringLiteral("7 MHz");
  if (code == u"2") return QStringLiteral("8 MHz");
  return QStringLiteral("N.D.");
}

QString PlanFrequencyText(const QString& entry, const QString& decimalSeparator) {
  const auto mhz = PlanEntryFrequency(entry);
  // When field 1 does not read as a frequency it is shown raw; an entry with no comma shows "".
  if (!mhz) {
    const QStringList fields = EntryFields(entry);
    return fields.size() > 1 ? fields[1] : QString();
  }
  return codes::FormatVarPatternSingle(*mhz, codes::kFrequencyPattern, decimalSeparator);
}

int BandMHzOfText(const QString& bandText) {
  if (bandText == u"6 MHz") return 6;
  if (bandText == u"7 MHz") return 7;
  // "N.D." maps to 8, so picking an entry with an unknown band code still sets an 8 MHz band. Only
  // other texts give 0, which ApplyPick takes as leaving the rate alone.
  if (bandText == u"8 MHz" || bandText == u"N.D.") return 8;
  return 0;
}

}  // namespace tuning
