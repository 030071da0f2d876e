/*
 * Completes a bare file name with the application-data folder, then hands either that local file
 * or an http(s) address to the platform launcher. The result is 1 when the launcher accepts the
 * address and 0 otherwise.
 */
#include "app/shellexec.h"

#include <QUrl>

#include "app/filehelpers.h"
#include "app/platform.h"

int32_t ShellExecuteWait(QString& file, const QString& parameters, int32_t show, bool wait,
                         bool processMessages, const QString& appDataFolder) {
  Q_UNUSED(parameters);
  Q_UNUSED(show);
  Q_UNUSED(wait);
  Q_UNUSED(processMessages);
  // Any slash, backslash or colon counts as a path already. Otherwise "a.pdf" becomes
  // appDataFolder + "a.pdf", joined with nothing in between.
  if (!file.contains(u'/') && !file.contains(u'\\') && !file.contains(u':')) file = appDataFolder + file;

  QUrl url;
  const QString lower = file.trimmed().toLower();
  if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"))) {
    url = QUrl(file.trimmed(), QUrl::StrictMode);
    // A string that only looks like a web address, or has no host, is refused before the launcher
    // sees it.
    if (!url.isValid() || url.host().isEmpty()) return 0;
  } else if (FileExists(file)) {
    url = QUrl::fromLocalFile(file);
  } else {
    return 0;
  }
  return platform::launcher().open(url) ? 1 : 0;
}
