#pragma once
// What the access-password dialogs, the CI slot view and the CAM dialog
// share: their timers (Qt's in the program, stepped ones in tests), the
// title line with its picture, the secret boxes' rules and the shake's hold
// on the window's position.
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

#include "ui/kit/textboxrules.h"
#include "settings/password.h"
#include "settings/steptimer.h"

class QCheckBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace securitygui {

// Makes a dialog's timer of the given interval.
using TimerFactory = std::function<std::unique_ptr<settings::StepTimer>(int intervalMs)>;
// Timers on the event loop.
TimerFactory QtTimers();

// The password boxes: space, letters and digits as typed, at most 15; the
// unlock-code box: 0-9 and A-F, letters upper-cased, at most 16. Pasted text
// passes the same filter.
kit::BoxSetup PasswordBoxSpec();
kit::BoxSetup UnlockCodeBoxSpec();
// A secret box: the filter installed, the characters masked unless `masked`
// is false; nothing of it goes to the clipboard.
QLineEdit* SecretBox(QWidget* parent, const QString& name, const kit::BoxSetup& boxSetup, bool masked);
// Empties a box and its undo history, so no earlier secret can come back.
void WipeBox(QLineEdit* box);
// `member` takes the box's text whenever the box loses the focus.
void TakeTextOnLeave(QObject* context, QLineEdit* box, QString& member);

// "View password" under the password boxes; ShowPasswords unmasks the boxes
// while it is ticked.
QCheckBox* ViewPasswordBox(QWidget* parent);
void ShowPasswords(const QCheckBox* view, std::initializer_list<QLineEdit*> boxes);

// The title line: the padlock, large, left of the title text.
QLabel* TitlePicture(QWidget* parent);
QLabel* TitleLabel(QWidget* parent);
// The dialog's grid with the title line (picture and `*title`, made here)
// across its three columns as row 0; the fields go from row 1 down, the
// middle column taking the spare width.
QGridLayout* TitledGrid(QWidget* dialog, QLabel** title);

// The window's left edge in twips, for the shake.
class ShakeWindow : public settings::AnswerWaitWindow {
 public:
  ShakeWindow(QDialog& dialog, std::function<void(bool)> setInputEnabled);
  void SetInputEnabled(bool enabled) override { setInput_(enabled); }
  int WindowLeft() const override;
  void SetWindowLeft(int twips) override;
  void HideDialog() override;

 private:
  QDialog& dialog_;
  std::function<void(bool)> setInput_;
};

}  // namespace securitygui
