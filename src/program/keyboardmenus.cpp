#include "program/keyboardmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

void EnableMenuBarKey(QMainWindow& window) {
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  f10->setContext(Qt::WindowShortcut);
  QObject::connect(f10, &QShortcut::activated, &window, [&window] {
    // The menu bar enters and leaves its keyboard mode on a lone Alt: the
    // override it sees when Alt goes down, the press and the release. Hand it
    // that sequence.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    for (QKeyEvent* e : {&override, &press, &release}) QApplication::sendEvent(&window, e);
  });
}
