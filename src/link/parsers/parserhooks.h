#pragma once
// What a reply parser may ask of the main window, as plain callbacks so the
// parsers stay free of widgets. An empty callback means there is no window.
#include <cstdint>
#include <functional>

struct ParserHooks {
  // Re-applies the main window's texts after an accepted VERSION reply.
  std::function<void()> RefreshLanguage;
  // Index of the input tab shown, 0 = A, 1 = B.
  std::function<int16_t()> ShownInputTab;
};
