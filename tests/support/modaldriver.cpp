/*
 * Acts on a modal dialog from inside its own event loop. Run queues the steps on a zero-delay
 * timer before calling show, so they run once the modal loop has started, and it arms a second
 * timer that rejects a dialog the steps left open. The control helpers look up children by object
 * name and report a missing one as a test failure instead of dereferencing null.
 */
#include "support/modaldriver.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

bool ModalDriver::Run(const std::function<void()>& show, const std::function<void(ModalDriver&)>& steps, int limitMs) {
  bool ran = false;
  bool closedBySteps = false;
  // Both timers use the dialog as their context, so their calls are dropped if the dialog is
  // destroyed first.
  QTimer::singleShot(0, &dialog_, [&] {
    if (!dialog_.isVisible()) {
      ADD_FAILURE() << dialog_.objectName().toStdString() << " is not shown";
      return;
    }
    steps(*this);
    ran = true;
    closedBySteps = !dialog_.isVisible();
    if (!closedBySteps) {
      // Left open: give the test a bounded wait, then take the dialog down.
      QTimer::singleShot(limitMs, &dialog_, [this] {
        if (!dialog_.isVisible()) return;
        ADD_FAILURE() << dialog_.objectName().toStdString() << " was left open";
        dialog_.done(QDialog::Rejected);
      });
    }
  });
  show();
  if (!ran) ADD_FAILURE() << "the steps on " << dialog_.objectName().toStdString() << " did not run";
  return ran && closedBySteps;
}

QWidget* ModalDriver::Find(const QString& name) const {
  QWidget* w = dialog_.findChild<QWidget*>(name);
  if (!w) ADD_FAILURE() << dialog_.objectName().toStdString() << " has no control " << name.toStdString();
  return w;
}

void ModalDriver::Type(const QString& name, const QString& text) {
  QWidget* w = Find(name);
  if (!w) return;
  w->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(w, text);
}

void ModalDriver::Key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* w = name.isEmpty() ? (dialog_.focusWidget() ? dialog_.focusWidget() : &dialog_) : Find(name);
  if (w) QTest::keyClick(w, key, modifiers);
}

void ModalDriver::Click(const QString& name) {
  if (QWidget* w = Find(name)) QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

bool ModalDriver::TryCloseCommand() {
  // Forces a native window, so windowHandle() is not null when the close event is sent to it.
  dialog_.winId();
  // What the window system sends for a close request of the user's.
  QCloseEvent close;
  QCoreApplication::sendEvent(dialog_.windowHandle(), &close);
  return !dialog_.isVisible();
}

bool ModalDriver::TryEsc() {
  Key(QString(), Qt::Key_Escape);
  return !dialog_.isVisible();
}
