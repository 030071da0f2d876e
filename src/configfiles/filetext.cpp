#include "configfiles/filetext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/platform.h"

namespace {
constexpr int kWriteErrorNumber = 1001;
}  // namespace

QString BlankControls(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c.category() == QChar::Other_Control) c = u' ';
  return out;
}

FileWriteResult WriteWholeFile(const QString& path, const QByteArray& bytes) {
  FileWriteResult result;
  const QFileInfo info(path);
  if (info.exists() && (info.isDir() || !(QFile::permissions(path) & QFile::WriteOwner))) {
    // The atomic rename would replace a read-only file; the file's attribute says no.
    result.Error = {kWriteErrorNumber, QStringLiteral("The file is read-only or is a folder.")};
    return result;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.Error = {kWriteErrorNumber, file.errorString()};
    return result;
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    result.Error = {kWriteErrorNumber, file.errorString()};
    return result;
  }
  result.Ok = true;
  return result;
}

void ShowWriteFailure(const IniError& error) {
  platform::notifier().critical(
      QStringLiteral(" Errore di scrittura in SaveIniString"),
      QStringLiteral("Il Programma ha trovato una condizione inattesa.\r\n\r\nCodice di errore = ") +
          QString::number(error.number) + QStringLiteral("\r\n") + error.description);
}
