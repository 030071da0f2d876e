/*
 * Wraps the desktop's style in a proxy that forces Alt menu-bar navigation and a "*" mask
 * character, leaving every other hint to the base style.
 */
#include "program/desktopstyle.h"

#include <QApplication>

DesktopStyle::DesktopStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

int DesktopStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  if (hint == QStyle::SH_MenuBar_AltKeyNavigation) return 1;
  if (hint == QStyle::SH_LineEdit_PasswordCharacter) return u'*';
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UseDesktopStyle() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Without a QApplication, or once already wrapped, nothing changes, so repeated calls never
  // stack proxies.
  if (!app || qobject_cast<DesktopStyle*>(QApplication::style())) return;
  QApplication::setStyle(new DesktopStyle(QApplication::style()->name()));
}
