/*
 * Reads the INI document the way the profile calls would, cutting each value and each section's
 * key list to the profile buffer. It parses the comma-separated lines of the service and CAM audio
 * sections into entries. Service lines take their layout from ConfigTableMode, and their default
 * position from the key's index in ProfileKeys order. Both list readers return one default entry
 * for an empty section.
 */
#include "configfiles/configreader.h"

#include "state/appstate.h"

namespace {
// The profile calls hand text back through a buffer of this many characters,
// its last one the terminating NUL.
constexpr qsizetype kProfileBuffer = 8192;

int16_t Narrow(const std::optional<int32_t>& v) { return v ? static_cast<int16_t>(*v) : int16_t{0}; }
}  // namespace

QString ProfileValue(const IniDocument& doc, const QString& section, const QString& key, const QString& def) {
  return doc.value(section, key).value_or(def).left(kProfileBuffer - 1);
}

QStringList ProfileKeys(const IniDocument& doc, const QString& section) {
  QString joined;
  // Names past the buffer's end are thrown away: a list of 100,000 keys is
  // not joined for the first thousand of them.
  for (const QString& k : doc.keys(section)) {
    // Each name is followed by a NUL, as in the profile buffer; joining stops once 8191 characters
    // are reached.
    if (joined.size() >= kProfileBuffer - 1) break;
    joined += k + QChar(u'\0');
  }
  joined.truncate(kProfileBuffer - 1);
  QStringList keys = joined.split(QChar(u'\0'));
  // Keys "a" and "b" give "a\0b\0", which splits to "a", "b" and "", and the empty part goes. An
  // empty section gives [""] and ends up empty.
  keys.removeLast();  // what follows the last NUL: empty, or a name the buffer cut
  return keys;
}

QString ConfigTableMode(const IniDocument& doc) {
  return ProfileValue(doc, QStringLiteral("table"), QStringLiteral("mode"), QStringLiteral("normal"));
}

bool DecryptFieldTaken(const AppState& s, int16_t outputTab) {
  // Without a twin input the decrypt column is always read. With one, "CAM" allows it only for tab
  // 0, and "CAMTWIN" allows it for both tabs.
  if (s.HasTwinInput == 0) return true;
  return (s.CamType == u"CAM" && outputTab == 0) || s.CamType == u"CAMTWIN";
}

std::optional<int32_t> LineNumber(const QString& field, int32_t lo, int32_t hi) {
  const QString t = field.trimmed();
  qsizetype at = (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) ? 1 : 0;
  if (at == t.size()) return std::nullopt;
  for (qsizetype i = at; i < t.size(); ++i)
    if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (!ok || v < lo || v > hi) return std::nullopt;
  return static_cast<int32_t>(v);
}

LoadedService ReadServiceLine(const QString& value, int index, const QString& tableMode, bool decryptTaken) {
  const QStringList f = value.split(u',');
  const auto field = [&](qsizetype i) { return i < f.size() ? f[i] : QString(); };
  const auto int16Field = [&](qsizetype i) { return Narrow(LineNumber(field(i), INT16_MIN, INT16_MAX)); };
  // The file holds the minimum age; the record keeps the rating, three less.
  const auto rating = [&](qsizetype i) -> int16_t {
    // The accepted range is shifted by three so that the rating fits int16: age 18 gives rating
    // 15, and a missing or unreadable age gives 0.
    const auto age = LineNumber(field(i), INT16_MIN + 3, INT16_MAX + 3);
    return age ? static_cast<int16_t>(*age - 3) : int16_t{0};
  };

  LoadedService e;
  e.ServiceId = LineNumber(field(0), INT32_MIN, INT32_MAX).value_or(0);
  e.Lcn = int16Field(1);
  e.Position = static_cast<int16_t>(index);
  // A line of fewer than four fields is "id,lcn,name": "1001,5,News" gives id 1001, LCN 5 and name
  // "News", with no decrypt value.
  if (f.size() < 4) {
    e.Name = field(2);
    return e;
  }
  if (decryptTaken) e.Decrypt = int16Field(2);
  e.Name = f[3];
  // In "normal" mode field 4 holds the age, so "1001,5,1,News,12" gives rating 9. Any other mode
  // puts a position in field 4 and the age in field 5.
  if (tableMode == u"normal") {
    e.Parental = rating(4);
  } else {
    e.Position = int16Field(4);
    e.Parental = rating(5);
  }
  return e;
}

std::vector<LoadedService> ReadServiceLines(const IniDocument& doc, bool decryptTaken) {
  const QString section = QStringLiteral("service");
  const QString mode = ConfigTableMode(doc);
  const QStringList keys = ProfileKeys(doc, section);
  // An empty section still yields one default entry, not an empty list.
  if (keys.isEmpty()) return {LoadedService{}};
  std::vector<LoadedService> list;
  list.reserve(static_cast<size_t>(keys.size()));
  for (qsizetype i = 0; i < keys.size(); ++i)
    list.push_back(ReadServiceLine(ProfileValue(doc, section, keys[i]), static_cast<int>(i), mode, decryptTaken));
  return list;
}

LoadedCamAudio ReadAudioLine(const QString& value) {
  const QStringList f = value.split(u',');
  LoadedCamAudio e;
  // split always returns at least one part, so f[0] exists; a line without a comma leaves Mask at
  // the record's default.
  e.ServiceId = LineNumber(f[0], INT32_MIN, INT32_MAX).value_or(0);
  if (f.size() > 1) e.Mask = Narrow(LineNumber(f[1], INT16_MIN, INT16_MAX));
  return e;
}

std::vector<LoadedCamAudio> ReadAudioLines(const IniDocument& doc) {
  const QString section = QStringLiteral("camaudiodecrypt");
  const QStringList keys = ProfileKeys(doc, section);
  if (keys.isEmpty()) return {LoadedCamAudio{}};
  std::vector<LoadedCamAudio> list;
  list.reserve(static_cast<size_t>(keys.size()));
  for (const QString& key : keys) list.push_back(ReadAudioLine(ProfileValue(doc, section, key)));
  return list;
}
