#pragma once
// How the load and view commands read a configuration file's lists: the
// service lines (three to six fields, laid out by the table mode) and the CAM
// audio lines, into the loaded-configuration record's entries. Values and key
// lists pass through the profile reader's 8192-character buffer.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/inifile.h"
#include "state/loadedconfig.h"

struct AppState;

// A value as the profile reader gives it: the default when the section or key
// is missing, cut to what the buffer holds.
QString ProfileValue(const IniDocument& doc, const QString& section, const QString& key,
                     const QString& def = QString());
// The section's key names in file order, as many as the buffer holds.
QStringList ProfileKeys(const IniDocument& doc, const QString& section);

// `table` `mode`; "normal" when the file has none.
QString ConfigTableMode(const IniDocument& doc);

// Whether a line's decrypt field is taken: always on a one-input unit; on a
// two-input unit only when a CAM serves the output tab shown ("CAM" and tab A,
// or "CAMTWIN").
bool DecryptFieldTaken(const AppState& s, int16_t outputTab);

// A whole number of a line field, blanks around it ignored, within [lo, hi].
std::optional<int32_t> LineNumber(const QString& field, int32_t lo, int32_t hi);

// One service line, the `index`-th key of the section (0-based). Fields are
// split at every ","; fewer than four is the old form (id, LCN, name). The
// layout is the normal one only for table mode "normal" exactly; any other
// mode reads the hotel layout. A field the line lacks or that is not a number
// leaves its member 0.
LoadedService ReadServiceLine(const QString& value, int index, const QString& tableMode, bool decryptTaken);
// Every key of `service` in file order; no key gives one all-zero entry.
std::vector<LoadedService> ReadServiceLines(const IniDocument& doc, bool decryptTaken);

// "service id, mask".
LoadedCamAudio ReadAudioLine(const QString& value);
// Every key of `camaudiodecrypt` in file order, its number not read; no key
// gives one all-zero entry.
std::vector<LoadedCamAudio> ReadAudioLines(const IniDocument& doc);
