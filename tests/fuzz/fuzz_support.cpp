/*
 * Defines the replay driver's current-input pointer and the invariant failure, which prints
 * condition, location and input, then traps.
 */
#include "fuzz_support.h"

#include <cstdio>

namespace fuzz {

const char* gCurrentInput = nullptr;

void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "broken invariant: %s\n  at %s:%d\n", condition, file, line);
  if (gCurrentInput) std::fprintf(stderr, "  input: %s\n", gCurrentInput);
  std::fflush(stderr);
  __builtin_trap();
}

}  // namespace fuzz
