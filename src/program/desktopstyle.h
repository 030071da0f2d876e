#pragma once
// The application's style over the desktop's own, answering the few hints in
// which the configurator's windows behave as on the original desktop, whatever
// the widget style: Alt alone moves into the menu bar (only the Windows styles
// answer that by themselves), and a masked box shows each character as "*"
// instead of the style's dot.
#include <QProxyStyle>

class DesktopStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  explicit DesktopStyle(const QString& baseStyle);
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

// Puts the application's style under a DesktopStyle, once.
void UseDesktopStyle();
