#pragma once
// What the configuration files and the report share: text from the unit made
// safe to write, and writing a whole file at once.
#include <QByteArray>
#include <QString>

#include "app/inifile.h"

// Control characters (CR, LF, TAB, NUL and the other C0 and C1 codes) become
// blanks, so text from the unit cannot start a line, a key or a section of
// its own in a file that is read back later.
QString BlankControls(const QString& text);

struct FileWriteResult {
  bool Ok = false;
  IniError Error;  // when not Ok
};

// Replaces the file at `path` with `bytes` all at once: on any failure the
// file keeps what it held before, and a read-only file or a folder is refused.
FileWriteResult WriteWholeFile(const QString& path, const QByteArray& bytes);

// The box a file that could not be written shows, the same one the INI
// writer shows.
void ShowWriteFailure(const IniError& error);
