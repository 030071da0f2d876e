#pragma once
// What every fuzz target shares: the entry point both drivers call, reading
// choices from the front of an input, and stopping at the first broken
// invariant. The same code runs under libFuzzer (clang) and under the corpus
// replay (any compiler), so a finding reproduces in both.
#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Set by the replay driver to the file being run, so a broken invariant names it.
extern const char* gCurrentInput;

// Prints the invariant and stops the process the way a crash does, so
// libFuzzer keeps the input as an artifact and the replay fails.
[[noreturn]] void Fail(const char* condition, const char* file, int line);

// The choices of an input come first, one byte each; an input that runs out
// reads zeros, so every prefix of a seed is still a valid input.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : uint8_t{0}; }
  // The bytes not taken yet.
  QByteArrayView Rest() const {
    return QByteArrayView(reinterpret_cast<const char*>(data_) + at_, static_cast<qsizetype>(size_ - at_));
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Picks from a table by a choice byte.
template <typename T, size_t N>
const T& Pick(const T (&table)[N], uint8_t choice) {
  return table[choice % N];
}

// Decisions that need not be steered bit by bit (where an arrival is cut),
// made reproducibly from a seed byte of the input.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // 0 .. n-1; n > 0.
  uint32_t Below(uint32_t n) { return Next() % n; }

 private:
  uint32_t state_;
};

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) ::fuzz::Fail(#condition, __FILE__, __LINE__);             \
  } while (false)
