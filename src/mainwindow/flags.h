#pragma once
// The flags of the five languages of the text table, drawn in code: Britain,
// Italy, France, Germany and Spain, in the order of the language codes
// ("eng", "ita", "fra", "deu", "esp"). Stylised, at 3:2, without emblems.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace flags {

inline constexpr int kCount = 5;

// The flag of language index 0..4, centred in a box of `box` logical pixels
// on a transparent ground; null for any other index or an empty box.
QPixmap Picture(int index, QSize box, qreal devicePixelRatio = 1.0);
// The same at 1x and 2x; an empty icon for any other index.
QIcon Icon(int index, QSize box);

}  // namespace flags
