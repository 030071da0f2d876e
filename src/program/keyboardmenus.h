#pragma once
// The menu bar from the keyboard as on the original desktop, whatever the
// widget style: Alt alone (and F10) highlights the first menu of the bar,
// the arrows move along it, Enter or Down opens the highlighted menu.
#include <QProxyStyle>

class QMainWindow;

// A style over the application's own that answers the Alt-key navigation hint,
// which only the Windows styles answer by themselves.
class KeyboardMenuStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  explicit KeyboardMenuStyle(const QString& baseStyle);
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

// Puts the application's style under a KeyboardMenuStyle, once.
void UseKeyboardMenuStyle();
// F10 in the window does what Alt alone does to its menu bar.
void EnableMenuBarKey(QMainWindow& window);
