/*
 * These functions wrap inifile's load and store with the configurator's error boxes, and resolve
 * the common data folder. The file-taking GetIniString and SaveIniString load the whole file on
 * every call, so each value read or written is one full parse.
 */
#include "app/filehelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/inifile.h"
#include "app/platform.h"

namespace {
// The profile calls hand values back through a buffer of this many characters.
constexpr qsizetype kIniBuffer = 8192;
}  // namespace

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo fi(path);
  return fi.exists() && !fi.isDir();
}

bool DirExists(const QString& path) {
  if (path.isEmpty()) return false;
  return QFileInfo(path).isDir();
}

QString GetIniString(const QString& file, const QString& section, const QString& key,
                     const QString& def) {
  IniError err;
  const std::optional<IniDocument> doc = inifile::load(file, &err);
  if (!doc) {
    ShowIniReadError(file, section, err);
    // An unreadable file gives the empty text, not `def`; only a missing file, section or key
    // reaches the default.
    return QString();
  }
  return GetIniString(*doc, section, key, def);
}

QString GetIniString(const IniDocument& doc, const QString& section, const QString& key, const QString& def) {
  QString result;
  if (key.isNull()) {
    // What does not fit the buffer is thrown away, so is never joined.
    for (const QString& k : doc.keys(section)) {
      // The size check comes before each append, so the list can overshoot the limit, and the
      // final left() may cut the last name short. For keys "a" and "b" the result is "a\0b\0".
      if (result.size() >= kIniBuffer - 1) break;
      result += k + QChar(u'\0');
    }
  } else {
    result = doc.value(section, key).value_or(def);
  }
  // The 8191-character cap applies to single values too, not only to key lists.
  return result.left(kIniBuffer - 1);
}

bool SaveIniString(const QString& file, const QString& section, const QString& key,
                   const QString& value, std::optional<int> newFileMode) {
  IniError err;
  std::optional<IniDocument> doc = inifile::load(file, &err);
  // ok stays false when the load fails and also when the store fails; in both cases err holds the
  // reason for the box.
  bool ok = false;
  if (doc) {
    doc->setValue(section, key, value);
    ok = inifile::store(file, *doc, &err, newFileMode);
  }
  if (!ok) ShowIniWriteError(err);
  return ok;
}

void ShowIniWriteError(const IniError& error) {
  platform::notifier().critical(
      QStringLiteral(" Errore di scrittura in SaveIniString"),
      QStringLiteral("Il Programma ha trovato una condizione inattesa.\r\n\r\nCodice di errore = ") +
          QString::number(error.number) + QStringLiteral("\r\n") + error.description);
}

void ShowIniReadError(const QString& file, const QString& section, const IniError& error) {
  platform::notifier().critical(
      QStringLiteral(" Errore di Lettura in GetIniString"),
      QStringLiteral("Sezione [") + section + QStringLiteral("] nel File ") + file +
          QStringLiteral("\r\nnon esistente o di Formato non Valido.\r\n\r\nCodice di errore = ") +
          QString::number(error.number) + QStringLiteral("\r\n") + error.description);
}

QString GetSpecialFolderPath(int folder) {
  // Only CSIDL_COMMON_APPDATA is answered; any other folder id gives the empty string.
  if (folder != CSIDL_COMMON_APPDATA) return QString();
  const QString env = qEnvironmentVariable("CONFIGURATOR_DATA_DIR");
  // The environment override is returned as given and is not created here.
  if (!env.isEmpty()) return env;
  // The common data folder is the platform's and always there; a fresh
  // account may not have its XDG data home yet.
  const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!home.isEmpty()) QDir().mkpath(home);
  return home;
}

QString GetCommonAppDataFolder() {
  QString p = GetSpecialFolderPath(CSIDL_COMMON_APPDATA).trimmed();
  // A trimmed "/srv/data/" becomes "/srv/data", while a lone "/" is left as it is.
  if (p.endsWith(u'/') && p.size() > 1) p.chop(1);
  return p;
}
