#pragma once
// The configurator's access to its own texts, the file system and INI files.
#include <QString>
#include <optional>

class IniDocument;
struct IniError;

QString GetLangString(const QString& languageCode, int n);

bool FileExists(const QString& path);
bool DirExists(const QString& path);

// A missing file, section or key gives the default. A null key gives every key
// name of the section, each followed by a NUL. A file that exists but cannot be
// read shows the read error box and gives the empty text.
QString GetIniString(const QString& file, const QString& section, const QString& key,
                     const QString& def);
// What GetIniString gives for a file read already into `doc`.
QString GetIniString(const IniDocument& doc, const QString& section, const QString& key, const QString& def);
// False, after the write error box, when the value could not be written; the
// file is then as it was. A file that does not exist yet is created with
// `newFileMode` when given, else with the umask's mode.
bool SaveIniString(const QString& file, const QString& section, const QString& key,
                   const QString& value, std::optional<int> newFileMode = std::nullopt);
// The write error box of SaveIniString, for every file the configurator writes.
void ShowIniWriteError(const IniError& error);
// The read error box of GetIniString, for a caller that has read the file
// itself and found it unreadable.
void ShowIniReadError(const QString& file, const QString& section, const IniError& error);

constexpr int CSIDL_COMMON_APPDATA = 35;
QString GetSpecialFolderPath(int folder);
// $CONFIGURATOR_DATA_DIR when set, else the XDG data home; never ends in "/".
QString GetCommonAppDataFolder();
