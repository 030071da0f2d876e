/*
 * Looks up caption text by control name.
 */
#include "settings/selector.h"

#include <algorithm>

namespace settings {

QString CaptionOf(const std::vector<NamedText>& captions, const QString& name) {
  // Searching from the back lets the last entry win, e.g. entries "X" then "Y" for one name give
  // "Y".
  const auto it = std::find_if(captions.rbegin(), captions.rend(),
                               [&](const NamedText& e) { return e.name == name; });
  return it == captions.rend() ? QString() : it->text;
}

}  // namespace settings
