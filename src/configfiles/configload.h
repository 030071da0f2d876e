#pragma once
// Reading a configuration file into the loaded-configuration record: for
// applying it to the connected unit (the unit's kinds and values rule, the
// file only overrides what it holds) and for viewing it (the kinds come from
// the file itself). Every key is read and converted on its own; a value that
// does not convert counts as missing and gets the key's default, never what
// an earlier file left in the record.
#include <QString>
#include <cstdint>
#include <optional>

#include "app/inifile.h"
#include "app/platform.h"

struct AppState;

namespace configload {

// Numbers as the files write them. Blanks around the text are ignored.
// A whole number with an optional sign, within [lo, hi].
std::optional<int64_t> WholeNumber(const QString& text, int64_t lo, int64_t hi);
// A decimal number with "." as decimal point (or none), finite and within the
// range of a 32-bit float; the user's locale plays no part.
std::optional<float> DecimalNumber(const QString& text);
// Hexadecimal digits only, within [lo, hi].
std::optional<int64_t> HexNumber(const QString& text, int64_t lo, int64_t hi);

// The Open dialog of Load Config for input tab `i` and output tab `o`. When
// the unit's kinds name no file kind, the filter, default extension, file
// name and filter index of `previous` (the dialog's last use) stay.
platform::FileRequest LoadDialogRequest(const AppState& s, int16_t i, int16_t o,
                                        const platform::FileRequest& previous);
// The Open dialog of Info Config: one filter for all twelve kinds; the file
// name and default extension of `previous` stay.
platform::FileRequest InfoDialogRequest(const AppState& s, const platform::FileRequest& previous);

// Fills s.LoadedConfig from `doc` for input channel `i` and output tab `o`,
// with the unit's current values as the defaults of missing keys.
void LoadConfigFile(AppState& s, const IniDocument& doc, int16_t i, int16_t o);

// The kinds a viewed file holds, as the viewer names them.
struct ViewedKinds {
  QString Tuner;       // "DVB-SAT", "DVB-DTT" or "DVB-ASI"
  QString Modulatore;  // "DVB-T", "DVB-C", "DVB-S" or "DVB-ETH"
};
// The input kind from `input` `frequency`: none is ASI, one with "." is
// terrestrial, any other satellite.
QString ViewedInputKind(const IniDocument& doc);
// The output kind: no `frequency` with "." is IP; `rolloff` and `symbolrate`
// without `fec` is cable; else below 950 MHz DVB-T, from 950 on DVB-S.
QString ViewedOutputKind(const IniDocument& doc);
// Fills the input, output and service groups of s.LoadedConfig from `doc` for
// viewing; missing output keys take the values of Output(outputTab).
ViewedKinds ViewConfigFile(AppState& s, const IniDocument& doc, int16_t outputTab);

}  // namespace configload
