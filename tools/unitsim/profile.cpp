/*
 * Loads a unit profile by built-in name or file path, following a chain of base profiles, and
 * applies each INI document over what its base left. LoadProfile seeds the maker from the edition
 * first, so any profile can override it. A base always applies before the profile that names it.
 */
#include "profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/edition.h"
#include "profilereader.h"

namespace unitsim {

namespace {

const QString kBuiltInDir = QStringLiteral(":/unitsim/profiles");
constexpr int kMaxBaseDepth = 4;

QString BuiltInPath(const QString& name) { return kBuiltInDir + u'/' + name + QStringLiteral(".ini"); }

std::optional<QByteArray> ReadProfileBytes(const QString& nameOrFile, QString* error) {
  // A name with no slash and no .ini suffix is looked for among the built-ins first. It is read as
  // a file path when no such resource exists.
  const bool plainName = !nameOrFile.contains(u'/') && !nameOrFile.endsWith(QLatin1String(".ini"));
  QFile file(plainName && QFile::exists(BuiltInPath(nameOrFile)) ? BuiltInPath(nameOrFile) : nameOrFile);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = plainName ? QStringLiteral("no built-in profile '%1' (known: %2)").arg(nameOrFile, BuiltInProfileNames().join(", "))
                         : QStringLiteral("cannot read profile file '%1'").arg(nameOrFile);
    return std::nullopt;
  }
  return file.readAll();
}

// depth counts levels below the named profile, and a base at depth 4 may not name another. Chains
// of up to five files load.
bool LoadInto(const QString& nameOrFile, Profile& p, int depth, QString* error) {
  const auto bytes = ReadProfileBytes(nameOrFile, error);
  if (!bytes) return false;
  const IniDocument doc = IniDocument::parse(*bytes);
  if (const auto base = doc.value(QStringLiteral("unit"), QStringLiteral("base")); base && !base->trimmed().isEmpty()) {
    if (depth >= kMaxBaseDepth) {
      if (error) *error = QStringLiteral("profile '%1': base profiles nested too deep").arg(nameOrFile);
      return false;
    }
    if (!LoadInto(base->trimmed(), p, depth + 1, error)) return false;
  }
  // Set after the base has applied, so the outermost profile's name is the one that stays.
  p.name = nameOrFile;
  return ApplyProfile(doc, p, error);
}

}  // namespace

QStringList BuiltInProfileNames() {
  QStringList names = QDir(kBuiltInDir).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
  // Drops the four-character .ini suffix.
  for (QString& n : names) n.chop(4);
  return names;
}

std::optional<Profile> LoadProfile(const QString& nameOrFile, QString* error) {
  Profile p;
  // The unit reports the first identity this edition's configurator accepts.
  const Edition edition = LoadEdition(BuildBrandRow());
  p.state.id.maker = edition.UnitIdentities.value(0, edition.MakerName);
  if (!LoadInto(nameOrFile, p, 0, error)) return std::nullopt;
  return p;
}

std::vector<Service> SyntheticServices(int input, int count) {
  static const char* const kLetters[] = {"T", "T", "T", "T", "T", "T", "t", "R", "r", "D"};
  std::vector<Service> out;
  out.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    Service s;
    // Ids are 1000 per input plus a one-based index: input 1's third service has id 2003 and the
    // name Service B-0003.
    s.id = QString::number((input + 1) * 1000 + k + 1);
    s.letter = QLatin1String(kLetters[k % 10]);
    s.name = QStringLiteral("Service %1-%2").arg(QChar(u'A' + input)).arg(k + 1, 4, 10, QChar(u'0'));
    s.bitrate = TypicalBitrate(s.letter);
    out.push_back(s);
  }
  return out;
}

bool ApplyProfile(const IniDocument& doc, Profile& p, QString* error) {
  ProfileReader r(doc, p.name);
  UnitState& s = p.state;
  ReadUnitSection(r, p);
  ReadInputSections(r, p);
  int synthetic = -1;
  r.number(QStringLiteral("unit"), QStringLiteral("services_per_input"), synthetic, 0, 5000);
  // A value of 0 empties both lists. While synthetic stays at -1, the lists read from the input
  // sections are kept.
  if (synthetic >= 0)
    for (int i = 0; i < 2; ++i) s.inputs[i].services = SyntheticServices(i, synthetic);
  // Routes and audio masks of services a new list no longer has go with them.
  std::erase_if(s.routes, [&s](const Route& route) { return !s.findService(route.input, route.sid); });
  for (int i = 0; i < 2; ++i)
    std::erase_if(s.ci[i].audio, [&s, i](const AudioEntry& e) { return !s.findService(i, e.sid); });
  ReadOutputSection(r, p);
  ReadChannelSections(r, p);
  ReadRoutesSection(r, p);
  ReadCiSections(r, p);
  if (!r.ok()) {
    if (error) *error = r.error();
    return false;
  }
  s.normalizeRoutes();
  return true;
}

}  // namespace unitsim
