#pragma once
// Replacing a whole file so that a failed write never costs it what it held:
// the new bytes go to a temporary file beside it, which takes the file's
// place only once every byte is written and on the disk.
#include <QByteArray>
#include <QString>
#include <optional>

namespace filewrite {
// False, with the reason in `error`, when the file could not be replaced; the
// file is then as it was and no temporary file is left. A read-only file or a
// folder is refused. An existing file keeps its mode; a new one gets
// `newFileMode` (octal, e.g. 0600) when given, else 0666 less the umask.
bool ReplaceWholeFile(const QString& path, const QByteArray& bytes, std::optional<int> newFileMode,
                      QString* error);
}  // namespace filewrite
