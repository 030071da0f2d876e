#include "app/filewrite.h"

#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace filewrite {
namespace {
QFile::Permissions PermissionsOf(int mode) {
  QFile::Permissions perms;
  if (mode & 0400) perms |= QFile::ReadOwner | QFile::ReadUser;
  if (mode & 0200) perms |= QFile::WriteOwner | QFile::WriteUser;
  if (mode & 0100) perms |= QFile::ExeOwner | QFile::ExeUser;
  if (mode & 0040) perms |= QFile::ReadGroup;
  if (mode & 0020) perms |= QFile::WriteGroup;
  if (mode & 0010) perms |= QFile::ExeGroup;
  if (mode & 0004) perms |= QFile::ReadOther;
  if (mode & 0002) perms |= QFile::WriteOther;
  if (mode & 0001) perms |= QFile::ExeOther;
  return perms;
}

bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}
}  // namespace

bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, std::optional<int> newFileMode,
                      QString* error) {
  const QFileInfo info(path);
  const bool existed = info.exists();
  // The rename would replace a read-only file; the file's attribute says no.
  if (existed && (info.isDir() || !(QFile::permissions(path) & QFile::WriteOwner)))
    return Fail(error, QStringLiteral("The file is read-only or is a folder."));

  // Unbuffered, so that every refusal of the kernel comes back from write()
  // itself: a failed flush of QSaveFile's own buffer does not stop commit()
  // from putting a short file in place of the old one. An existing file's
  // mode is taken over by QSaveFile; a new one follows the umask.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Fail(error, file.errorString());
  if (!existed && newFileMode && !file.setPermissions(PermissionsOf(*newFileMode)))
    return Fail(error, file.errorString());
  // A short write (the disk filled up part way) is followed by another, which
  // then fails with the kernel's reason.
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) return Fail(error, file.errorString());
    done += n;
  }
  // Some file systems refuse the bytes only when they reach the disk; commit()
  // would not say so.
  if (::fsync(file.handle()) != 0) {
    const int reason = errno;
    if (reason != EINVAL) return Fail(error, qt_error_string(reason));
  }
  if (!file.commit()) return Fail(error, file.errorString());
  return true;
}
}  // namespace filewrite
