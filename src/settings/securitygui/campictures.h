#pragma once
// The pictures of the CI slot view's known-module table, drawn in code: a
// module card of about 200 by 120 pixels, tinted and labelled per entry.
// Entry 1 (no module) is a grey card with a question mark.
#include <QPixmap>

namespace securitygui {
constexpr int kCamPictureWidth = 200;
constexpr int kCamPictureHeight = 120;
// The picture of a 1-based table entry; null outside the table.
QPixmap CamPicture(int entry);
}  // namespace securitygui
