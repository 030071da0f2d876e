#include "ui/widgets/setifchanged.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QVariant>

#include "ui/widgets/iconlist.h"

namespace {
constexpr char kPictureProperty[] = "pictureNumber";
}

namespace ifchanged {

bool SetText(QLabel* label, const QString& text) {
  if (label->text() == text) return false;
  label->setText(text);
  return true;
}

bool SetVisible(QWidget* widget, bool visible) {
  // Until a control is hidden or shown explicitly it follows its parent, and
  // isHidden() speaks of the parent; only an explicit state can be kept.
  if (widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden() == !visible) return false;
  widget->setVisible(visible);
  return true;
}

bool SetVisible(QAction* action, bool visible) {
  if (action->isVisible() == visible) return false;
  action->setVisible(visible);
  return true;
}

bool SetEnabled(QAction* action, bool enabled) {
  // isEnabled() is false for any hidden item, whatever it was told; only the
  // item itself keeps what it was told, and ignores being told it again.
  const bool before = action->isEnabled();
  action->setEnabled(enabled);
  return action->isEnabled() != before;
}

bool SetPicture(QAbstractButton* button, int picture) {
  const QVariant shown = button->property(kPictureProperty);
  if (shown.isValid() && shown.toInt() == picture) return false;
  button->setIcon(IconList::Icon(picture));
  button->setProperty(kPictureProperty, picture);
  return true;
}

bool SetWindowTitle(QWidget* window, const QString& title) {
  if (window->windowTitle() == title) return false;
  window->setWindowTitle(title);
  return true;
}

bool SetMinimumWidth(QWidget* widget, int width) {
  if (widget->minimumWidth() == width) return false;
  widget->setMinimumWidth(width);
  return true;
}

int PictureOf(const QAbstractButton* button) { return button->property(kPictureProperty).toInt(); }

}  // namespace ifchanged
