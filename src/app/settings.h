#pragma once
// config.ini: the configurator's own settings between runs, 23 keys in 7
// sections, written whole at first start and at every orderly end, read once.
#include <QString>
#include <optional>

#include "state/appstate.h"
#include "app/edition.h"

namespace settings {
// Numbers in the user's notation (the locale's decimal separator), rounded
// half to even, into a 16- or 32-bit integer; nullopt when empty, not a
// number or out of range.
std::optional<int16_t> ToInteger(const QString& text, const QString& decimalSeparator);
std::optional<int32_t> ToLong(const QString& text, const QString& decimalSeparator);

// The 23 keys, in file order, as "section/key".
QStringList KeyOrder();

// Each writes every key, one write error box per key that could not be
// written, and is false when any could not.
bool WriteDefaults(const AppState& state, const Edition& edition);
void ReadBack(AppState& state, const Edition& edition);
bool WriteAll(const AppState& state);
}  // namespace settings
