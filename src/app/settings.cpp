#include "app/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>

#include "app/filehelpers.h"
#include "app/inifile.h"
#include "app/languages.h"
#include "app/secretstore.h"

namespace settings {
namespace {
constexpr int kConfigMode = 0600;

// config.ini holds the server password: only its owner may read it. A file
// left wider by an older run or by hand is narrowed before it is written, so
// the rewrite (which keeps the file's mode) never lands in a readable file.
// A read-only file stays as it is and its write fails as before.
void NarrowConfigMode(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return;
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
  const QFile::Permissions perms = QFile::permissions(path);
  if (!(perms & QFile::WriteOwner) || (perms & ~owner) == QFile::Permissions()) return;
  QFile::setPermissions(path, perms & owner);
}

std::optional<double> toNumber(const QString& text, const QString& sep) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (!sep.isEmpty() && sep != u".") t.replace(sep, QStringLiteral("."));
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  // Halves go to the even neighbour.
  return std::nearbyint(v);
}

template <typename T>
std::optional<T> toIntegral(const QString& text, const QString& sep) {
  const auto v = toNumber(text, sep);
  if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(*v);
}

// One row of the file: where it lives, its default, how the current value is
// written and how a read value is taken in.
struct Key {
  const char* section;
  const char* key;
  std::function<QString(const AppGlobals&, const Edition&)> def;
  std::function<QString(const AppGlobals&)> current;
  std::function<void(AppGlobals&, const QString&)> take;
};

template <typename T>
void convertInto(T& var, const QString& text, const QString& sep) {
  if (const auto v = toIntegral<T>(text, sep)) var = *v;
}

QString num(long long v) { return QString::number(v); }

using S = AppGlobals;
using E = Edition;

auto fixed(const char* v) {
  return [v](const S&, const E&) { return QString::fromLatin1(v); };
}

Key row(const char* sec, const char* key, auto def, auto io) { return Key{sec, key, def, io.first, io.second}; }

// How a 16-bit value is written and taken in: `at` finds it in the globals,
// and a value read is kept within lo..hi.
auto int16Io(auto at, int16_t lo = std::numeric_limits<int16_t>::min(),
             int16_t hi = std::numeric_limits<int16_t>::max()) {
  return std::make_pair([at](const S& s) { return num(at(s)); },
                        [at, lo, hi](S& s, const QString& t) {
                          auto& v = at(s);
                          convertInto(v, t, s.DecimalSeparator);
                          v = std::clamp(v, lo, hi);
                        });
}

auto member(int16_t S::*m) {
  return [m](auto& s) -> auto& { return s.*m; };
}

// [serial] and [config].
const std::vector<Key>& leadingKeys() {
  static const std::vector<Key> table = {
      row("serial", "port", fixed("0"), int16Io(member(&S::SerialPort), 0, 15)),
      row("serial", "timer", fixed("5"), int16Io(member(&S::PollInterval), 5, 1000)),
      row("serial", "timeout", fixed("2000"), int16Io(member(&S::ReplyTimeout), 1000, 30000)),
      Key{"config", "language", [](const S& s, const E&) { return s.LanguageCode; },
          [](const S& s) { return s.LanguageCode; },
          [](S& s, const QString& t) {
            s.LanguageCode = KnownLanguageOrEnglish(t);
          }},
      row("config", "languageselect", fixed("1"), int16Io(member(&S::ShowLanguageWizard))),
      row("config", "splash", fixed("1"), int16Io(member(&S::ShowSplash))),
      row("config", "advanced", fixed("0"), int16Io(member(&S::AdvancedMode))),
  };
  return table;
}

// [concentrator].
const std::vector<Key>& trailingKeys() {
  static const std::vector<Key> table = {
      Key{"concentrator", "host", [](const S&, const E& e) { return e.ServerHost; },
          [](const S& s) { return s.ServerHost; }, [](S& s, const QString& t) { s.ServerHost = t; }},
      Key{"concentrator", "port", [](const S&, const E& e) { return e.ServerPort; },
          [](const S& s) { return num(s.ServerPort); },
          [](S& s, const QString& t) { convertInto(s.ServerPort, t, s.DecimalSeparator); }},
      Key{"concentrator", "user", [](const S&, const E& e) { return e.ServerUser; },
          [](const S& s) { return s.ServerUser; }, [](S& s, const QString& t) { s.ServerUser = t; }},
      // Only the protected form is ever written; a value that does not open
      // (written by hand, or by another user) is taken as the password itself.
      Key{"concentrator", "password", [](const S&, const E& e) { return e.ServerPassword; },
          [](const S& s) { return secretstore::protect(s.ServerPassword); },
          [](S& s, const QString& t) { s.ServerPassword = secretstore::unprotect(t).value_or(t); }},
  };
  return table;
}

// The whole file in its order: the bound keys have always stood between
// [config] and [concentrator].
std::vector<Key> keys(const BoundKeys& bound) {
  std::vector<Key> all = leadingKeys();
  for (const BoundKey& b : bound) {
    auto at = [value = b.value](const S&) -> int16_t& { return *value; };
    all.push_back(row(b.section, b.key, fixed(b.defaultValue), int16Io(at)));
  }
  all.insert(all.end(), trailingKeys().begin(), trailingKeys().end());
  return all;
}

bool isPassword(const Key& k) { return QLatin1String(k.key) == QLatin1String("password"); }

QString writtenDefault(const Key& k, const AppGlobals& s, const Edition& e) {
  if (isPassword(k)) return secretstore::protect(k.def(s, e));
  return k.def(s, e);
}

bool writeKey(const QString& path, const Key& k, const QString& value) {
  // The protected form is never empty: an empty one means there was no key
  // to protect it with, and writing it would lose the password kept.
  if (isPassword(k) && value.isEmpty()) {
    ShowIniWriteError({1001, QStringLiteral("The password could not be protected: the key file ") +
                                 secretstore::keyFilePath() + QStringLiteral(" could not be written.")});
    return false;
  }
  return SaveIniString(path, QLatin1String(k.section), QLatin1String(k.key), value, kConfigMode);
}
}  // namespace

std::optional<int16_t> ToInteger(const QString& text, const QString& sep) { return toIntegral<int16_t>(text, sep); }
std::optional<int32_t> ToLong(const QString& text, const QString& sep) { return toIntegral<int32_t>(text, sep); }

QStringList KeyOrder(const BoundKeys& bound) {
  QStringList out;
  for (const Key& k : keys(bound)) out << QLatin1String(k.section) + u'/' + QLatin1String(k.key);
  return out;
}

bool WriteDefaults(const AppGlobals& globals, const Edition& edition, const BoundKeys& bound) {
  NarrowConfigMode(globals.ConfigIniPath);
  bool all = true;
  for (const Key& k : keys(bound))
    all = writeKey(globals.ConfigIniPath, k, writtenDefault(k, globals, edition)) && all;
  return all;
}

void ReadBack(AppGlobals& globals, const Edition& edition, const BoundKeys& bound) {
  // The file is read once for all its keys; one that cannot be read is still
  // reported for each key, as each key's own read always did, and each key
  // then takes the empty text.
  IniError error;
  const std::optional<IniDocument> doc = inifile::load(globals.ConfigIniPath, &error);
  for (const Key& k : keys(bound)) {
    const QString section = QLatin1String(k.section);
    if (doc) {
      k.take(globals, GetIniString(*doc, section, QLatin1String(k.key), k.def(globals, edition)));
    } else {
      ShowIniReadError(globals.ConfigIniPath, section, error);
      k.take(globals, QString());
    }
  }
}

bool WriteAll(const AppGlobals& globals, const BoundKeys& bound) {
  NarrowConfigMode(globals.ConfigIniPath);
  bool all = true;
  for (const Key& k : keys(bound)) all = writeKey(globals.ConfigIniPath, k, k.current(globals)) && all;
  return all;
}
}  // namespace settings
