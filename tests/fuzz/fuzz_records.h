#pragma once
// The state a parser or list builder starts from in a fuzz target: a unit
// that has been talking for a while (every record holds something, so "left
// alone" can be told from "emptied"), with its kinds and versions chosen by
// bytes of the input, and the invariants every record keeps.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "state/appstate.h"
#include "fuzz_support.h"

namespace fuzz {

// A copy of the same well-filled state every time.
AppState BaselineState();

// The identities a VERSION reply's field 0 may carry.
QStringList MakerIdentities();

// Sets InputType, OutputType, CamType and HasTwinInput from two bytes: every
// kind and spelling the parsers branch on, and some they do not know.
void ChooseKinds(AppState& s, uint8_t inputs, uint8_t outputs);
// Sets SoftwareVersion and HardwareVersion from one byte: both sides of every
// version gate, and texts that do not read as versions.
void ChooseVersions(AppState& s, uint8_t versions);

// Every float of the records is a number: a NaN or an infinity would go on
// to the display, the INI files and the command lines.
bool FloatsFinite(const DeviceRecords& d);

// Each CI slot's CA system ids stay ascending without repeats, as read from
// hexadecimal (never negative).
bool CaSystemIdsSound(const DeviceRecords& d);

// Flags records are int16_t throughout, so they compare byte by byte.
template <typename T>
bool SameFlags(const T& a, const T& b) {
  static_assert(std::has_unique_object_representations_v<T>, "no padding, so bytes compare values");
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameRemote(const RemoteRecords& a, const RemoteRecords& b);

// A flag holds -1 or 0 once a parser has set it.
inline bool IsFlagValue(int16_t v) { return v == kTrue || v == kFalse; }

}  // namespace fuzz
