#pragma once
// Whether any of the engine's request flags is still raised: a read is over
// only when none is.
#include <cstring>
#include <type_traits>

#include "state/engineglobals.h"

inline bool AnyRequestRaised(const RequestFlags& flags) {
  // Every member is a Flag or a pair of them: the aggregate reads as a run of flags.
  static_assert(std::is_trivially_copyable_v<RequestFlags> && sizeof(RequestFlags) % sizeof(Flag) == 0);
  Flag raw[sizeof(RequestFlags) / sizeof(Flag)];
  std::memcpy(raw, &flags, sizeof raw);
  for (const Flag f : raw)
    if (f != kFalse) return true;
  return false;
}
