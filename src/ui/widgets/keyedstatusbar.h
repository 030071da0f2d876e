#pragma once
// The main window's status bar: seven panels in a fixed order, the first
// showing "Command:", the others addressed by key ("Msg", "Serial", "Hotel",
// "Parental", "Lock", "Status"). A panel shows a picture of the IconList by
// number and/or one line of plain text; the message panel takes the width the
// others leave.
//
// The command engine and the status display rewrite panels many times a
// second with what they already show; an unchanged text or picture is not
// repainted.
#include <QStatusBar>
#include <QString>
#include <array>

class KeyedStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int kPanelCount = 7;

  explicit KeyedStatusBar(QWidget* parent = nullptr);

  // Keys are compared without regard to case. An unknown key (the first panel
  // has none) changes nothing and gives false, an empty text or picture 0.
  bool setPanelText(const QString& key, const QString& text);
  QString panelText(const QString& key) const;
  // The text as the panel draws it: the whole text, or where it does not fit
  // (only in the message panel, which takes what the others leave) cut off
  // with an ellipsis.
  QString panelShownText(const QString& key) const;
  // Picture 0, or a number without a picture, shows none.
  bool setPanelPicture(const QString& key, int number);
  int panelPicture(const QString& key) const;

  // The panels by place, 1 to kPanelCount from the left; nullptr or empty
  // results outside that range.
  QString panelKey(int place) const;
  QString panelTextAt(int place) const;
  QWidget* panelWidget(int place) const;

 private:
  class Panel;
  Panel* Find(const QString& key) const;
  Panel* At(int place) const;

  std::array<Panel*, kPanelCount> panels_{};
};
