#pragma once
// What the device-settings windows share: captions given by control name, a
// picture box that tells which picture it shows, and frames.
#include <QLabel>
#include <vector>

#include "settings/selector.h"
#include "settings/settingspictures.h"

class QComboBox;
class QGroupBox;

namespace settings {

// Each caption to the window's control of that name: a frame's title, a
// label's or a button's text. Names that are no control (the window's own)
// are passed over.
void ApplyCaptions(QWidget* root, const std::vector<NamedText>& captions);

// A picture of one of the settings picture lists, by number.
class PictureBox : public QLabel {
  Q_OBJECT
 public:
  PictureBox(QWidget* parent, const QString& name, PictureList list);
  // 0 (or a number the list has not) shows nothing.
  void SetPicture(int number);
  int Picture() const { return picture_; }

 private:
  PictureList list_;
  int picture_ = 0;
};

QGroupBox* Frame(QWidget* parent, const QString& name);
// A drop-down list of fixed entries.
QComboBox* DropDown(QWidget* parent, const QString& name);
// Selects `index` (-1 for none) without the list's own change signals, as a
// selection made by the dialog itself.
void SelectQuietly(QComboBox* box, int index);

}  // namespace settings
