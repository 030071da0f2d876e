#pragma once
// Drives a modal dialog from a test: the dialog is shown by the caller's own
// call (which returns only once the dialog is hidden), and the steps act on
// it from a call queued before, run inside the dialog's modal loop.
#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <functional>

class ModalDriver {
 public:
  explicit ModalDriver(QDialog& dialog) : dialog_(dialog) {}

  // Runs `show`; `steps` run once the dialog is up. A dialog the steps leave
  // open is a failure: it is closed after `limitMs` so the test goes on.
  // True when the steps ran and the dialog was closed by them.
  bool Run(const std::function<void()>& show, const std::function<void(ModalDriver&)>& steps, int limitMs = 10000);

  QDialog& Dialog() const { return dialog_; }
  bool IsOpen() const { return dialog_.isVisible(); }

  // The dialog's control of that name, or a failure and null.
  QWidget* Find(const QString& name) const;
  template <class T>
  T* Find(const QString& name) const {
    T* found = qobject_cast<T*>(Find(name));
    if (!found) ADD_FAILURE() << "control " << name.toStdString() << " is not of the asked kind";
    return found;
  }

  // Gives the control the focus and types the text key by key, as the user would.
  void Type(const QString& name, const QString& text);
  // One key stroke to the control of that name (the focused one when empty).
  void Key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A left click in the middle of the control.
  void Click(const QString& name);
  // The desktop's close command: the close box, the window menu's Close and
  // Alt+F4 all reach the program as this request. True when the dialog closed.
  bool TryCloseCommand();
  // Esc to the dialog. True when the dialog closed.
  bool TryEsc();

 private:
  QDialog& dialog_;
};
