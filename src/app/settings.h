#pragma once
// config.ini: the configurator's own settings between runs, 23 keys in 7
// sections, written whole at first start and at every orderly end, read once.
// The foundation owns 11 of them; the other 12 live in the shared records and
// come bound in by their owner.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/appglobals.h"
#include "app/edition.h"

namespace settings {
// Numbers in the user's notation (the locale's decimal separator), rounded
// half to even, into a 16- or 32-bit integer; nullopt when empty, not a
// number or out of range.
std::optional<int16_t> ToInteger(const QString& text, const QString& decimalSeparator);
std::optional<int32_t> ToLong(const QString& text, const QString& decimalSeparator);

// A number key whose value lives in records beyond the foundation's own; the
// owner of those records binds it to the variable that holds it for the run.
struct BoundKey {
  const char* section;
  const char* key;
  const char* defaultValue;
  int16_t* value;
};
using BoundKeys = std::vector<BoundKey>;

// The keys, in file order, as "section/key": the foundation's own and the
// bound ones, which go between [config] and [concentrator].
QStringList KeyOrder(const BoundKeys& bound);

// Each writes every key, one write error box per key that could not be
// written, and is false when any could not.
bool WriteDefaults(const AppGlobals& globals, const Edition& edition, const BoundKeys& bound);
void ReadBack(AppGlobals& globals, const Edition& edition, const BoundKeys& bound);
bool WriteAll(const AppGlobals& globals, const BoundKeys& bound);
}  // namespace settings
