#pragma once
// Applies a box's rules (textboxrules.h) to a QLineEdit: the whole text is
// selected when the box gets the focus, typed keys pass the filter (Enter
// moves the focus on and inserts nothing), every way of pasting (Ctrl+V,
// Shift+Insert, the context menu, the middle button) lets through only what
// typing would, and the clamp runs when the focus leaves.
//
// - The box's own maximum length is left unlimited: the filter limits typing
//   and pasting, while a text set by code is shown whole (setMaxLength would
//   cut it and a commit would then store another number).
// - Drops are refused, as the old boxes took none.
// - The focus moving to a popup (the context menu) or to another window is no
//   leaving: the clamp does not run then, and coming back from the popup
//   selects nothing. Getting the focus with the window (a dialog shown again)
//   selects the whole text, as arriving from another control does.
// - A mouse click that gives the box the focus places the cursor where it
//   clicks, after the whole text was selected, as the old boxes did.
#include <QObject>
#include <QString>

#include "ui/kit/textboxrules.h"

class QKeyEvent;
class QLineEdit;
class QMenu;

namespace kit {

class TextBoxFilter : public QObject {
  Q_OBJECT

 public:
  // Installs itself on `box` as the box's child, so it lives as long as the box.
  TextBoxFilter(QLineEdit* box, BoxSetup boxSetup, QString decimalSeparator);
  static TextBoxFilter* Install(QLineEdit* box, BoxSetup boxSetup, QString decimalSeparator);
  // The filter installed on a box, nullptr when none.
  static TextBoxFilter* Of(const QLineEdit* box);

  QLineEdit* Box() const { return box_; }
  const BoxSetup& Setup() const { return boxSetup_; }
  void SetSetup(BoxSetup boxSetup) { boxSetup_ = std::move(boxSetup); }
  const QString& DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(QString separator) { decimalSeparator_ = std::move(separator); }

  // Inserts `text` in place of the selection as a paste: only what the filter
  // lets through. An entirely refused paste leaves the box as it was.
  void Paste(const QString& text);
  // The box's context menu, whose Paste (object name "edit-paste") goes
  // through the filter; the caller owns it.
  QMenu* CreateContextMenu();
  // What losing the focus does: the clamp and format, then LostFocus.
  LeaveResult Leave();

 signals:
  // After the clamp, for a dialog whose box drives other controls.
  void LostFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPress(QKeyEvent* event);
  void moveOn();
  BoxText boxText() const;

  QLineEdit* box_;
  // The class of the window the box was last focused in, fully built.
  const QMetaObject* windowClass_ = nullptr;
  BoxSetup boxSetup_;
  QString decimalSeparator_;
};

}  // namespace kit
