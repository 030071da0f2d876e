/*
 * Helpers shared by file writers: BlankControls turns control characters into blanks,
 * WriteWholeFile replaces a file in one step and reports a failure as an IniError, and
 * ShowWriteFailure shows the INI writer's box.
 */
#include "configfiles/filetext.h"

#include "app/filehelpers.h"
#include "app/filewrite.h"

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
  QString reason;
  result.Ok = filewrite::ReplaceWholeFile(path, bytes, std::nullopt, &reason);
  if (!result.Ok) result.Error = {kWriteErrorNumber, reason};
  return result;
}

void ShowWriteFailure(const IniError& error) { ShowIniWriteError(error); }
