#pragma once
// Drop-down lists of the settings dialogs list the codes 0..count-1 by index.
// A code the unit reports outside that range has no entry: the list shows no
// selection and the dialog hands the code back unchanged unless the user
// picks an entry.
#include <QString>
#include <vector>

#include "ui/display/displaytypes.h"

namespace settings {

using display::NamedFlag;
using display::NamedText;

// The index to select for `code`, or -1 for no selection.
inline int SelectorIndex(int code, int count) { return code >= 0 && code < count ? code : -1; }

// The text given to `name` in a caption list, the last one when listed twice;
// empty when not listed.
QString CaptionOf(const std::vector<NamedText>& captions, const QString& name);

}  // namespace settings
