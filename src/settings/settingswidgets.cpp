/*
 * Helpers that build and fill the device-settings windows. They apply captions by object name,
 * provide a label that shows one numbered settings picture, and make named frames and fixed
 * drop-down lists.
 */
#include "settings/settingswidgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

namespace settings {

void ApplyCaptions(QWidget* root, const std::vector<NamedText>& captions) {
  for (const NamedText& c : captions) {
    // findChild searches recursively under root; when two controls share a name, one of them gets
    // the caption.
    QWidget* w = root->findChild<QWidget*>(c.name);
    if (!w) continue;
    // Group boxes are checked first; a widget of none of the three kinds keeps its text.
    if (auto* frame = qobject_cast<QGroupBox*>(w)) frame->setTitle(c.text);
    else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(c.text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(c.text);
  }
}

PictureBox::PictureBox(QWidget* parent, const QString& name, PictureList list) : QLabel(parent), list_(list) {
  setObjectName(name);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
}

void PictureBox::SetPicture(int number) {
  // Asking again for the picture already shown does nothing.
  if (number == picture_) return;
  // Drawn at the widget's own device pixel ratio.
  const QPixmap pm = SettingsPicture(list_, number, devicePixelRatioF());
  // A number the list lacks clears the box and records 0, so Picture() reports nothing shown.
  picture_ = pm.isNull() ? 0 : number;
  if (pm.isNull()) clear();
  else setPixmap(pm);
}

QGroupBox* Frame(QWidget* parent, const QString& name) {
  auto* f = new QGroupBox(parent);
  f->setObjectName(name);
  return f;
}

QComboBox* DropDown(QWidget* parent, const QString& name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(false);
  return c;
}

void SelectQuietly(QComboBox* box, int index) {
  // The blocker keeps the box's signals off until it leaves scope after setCurrentIndex.
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(index);
}

}  // namespace settings
