#pragma once
// A tab strip of the main window (input or output channels A and B).
//
// Tabs keep their index while hidden, so tab 1 is channel B whatever is shown.
// Click is raised only when the user brings another tab to the front (mouse,
// keyboard or wheel), never for a change made from code: the handlers that
// keep the input and output strips on the same tab set each other's tab, and
// must not answer one another.
#include <QTabWidget>

class ChannelTabs : public QTabWidget {
  Q_OBJECT

 public:
  explicit ChannelTabs(QWidget* parent = nullptr);

  // The tab in front, -1 while the strip has none.
  int Tab() const { return currentIndex(); }
  // Brings a tab to the front without raising Click. A tab that does not
  // exist or is hidden is refused (false): a hidden tab's page would show
  // with no tab selected above it.
  bool SetTab(int index);

  bool TabVisible(int index) const { return isTabVisible(index); }
  bool TabEnabled(int index) const { return isTabEnabled(index); }
  QString TabCaption(int index) const { return tabText(index); }
  // Hiding the tab in front brings a neighbour forward, without Click.
  void SetTabVisible(int index, bool visible);
  void SetTabEnabled(int index, bool enabled);
  void SetTabCaption(int index, const QString& caption);

 signals:
  void Click(int previousTab);
  // A page is about to come to the front, still hidden: the last moment to
  // fill it before it is laid out and painted.
  void PageAboutToShow(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Bar;
  class UserInput;
  void OnCurrentChanged(int index);

  int userInput_ = 0;  // nesting depth of user events being handled
  int lastTab_ = -1;
};
