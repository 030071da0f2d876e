#include "program/keyboardmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

KeyboardMenuStyle::KeyboardMenuStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

int KeyboardMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  if (hint == QStyle::SH_MenuBar_AltKeyNavigation) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UseKeyboardMenuStyle() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || qobject_cast<KeyboardMenuStyle*>(QApplication::style())) return;
  QApplication::setStyle(new KeyboardMenuStyle(QApplication::style()->name()));
}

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
