#pragma once
// The pictures of the device-settings dialogs, drawn in code: the working-mode
// dialog's input picture and its five output spectrum pictures, and the two
// pictures each of the table-mode and parental-mode dialogs. Numbered from 1
// as in each dialog's picture list.
#include <QPixmap>

namespace settings {

enum class PictureList {
  WorkingMode,  // 1-5 output spectra, 6 the input picture
  TableMode,    // 1 normal, 2 hotel
  Parental,     // 1 disabled, 2 enabled
};

// How many pictures a list holds.
int PictureCount(PictureList list);
// The picture, in logical pixels at the given device pixel ratio; a null
// pixmap for a number the list has not.
QPixmap SettingsPicture(PictureList list, int number, qreal devicePixelRatio = 1.0);

}  // namespace settings
