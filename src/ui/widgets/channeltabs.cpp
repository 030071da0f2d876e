#include "ui/widgets/channeltabs.h"

#include <QEvent>
#include <QTabBar>

// Marks the handling of a user event, so that a tab change inside it is the user's.
class ChannelTabs::UserInput {
 public:
  explicit UserInput(ChannelTabs& owner) : owner_(owner) { ++owner_.userInput_; }
  ~UserInput() { --owner_.userInput_; }
  UserInput(const UserInput&) = delete;
  UserInput& operator=(const UserInput&) = delete;

 private:
  ChannelTabs& owner_;
};

class ChannelTabs::Bar : public QTabBar {
 public:
  // Connected before the tab widget's own handler, which shows the page.
  explicit Bar(ChannelTabs& owner) : owner_(owner) {
    connect(this, &QTabBar::currentChanged, this, [this](int index) { emit owner_.PageAboutToShow(index); });
  }

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::Wheel:
      case QEvent::Shortcut: {
        UserInput user(owner_);
        return QTabBar::event(event);
      }
      default:
        return QTabBar::event(event);
    }
  }

 private:
  ChannelTabs& owner_;
};

ChannelTabs::ChannelTabs(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new Bar(*this));
  connect(this, &QTabWidget::currentChanged, this, &ChannelTabs::OnCurrentChanged);
}

void ChannelTabs::OnCurrentChanged(int index) {
  const int previous = lastTab_;
  lastTab_ = index;
  if (userInput_ == 0) return;
  // A handler that moves this strip again from code is not the user.
  const int depth = userInput_;
  userInput_ = 0;
  emit Click(previous);
  userInput_ = depth;
}

bool ChannelTabs::SetTab(int index) {
  if (index < 0 || index >= count() || !isTabVisible(index)) return false;
  setCurrentIndex(index);
  return true;
}

void ChannelTabs::SetTabVisible(int index, bool visible) { setTabVisible(index, visible); }

void ChannelTabs::SetTabEnabled(int index, bool enabled) { setTabEnabled(index, enabled); }

void ChannelTabs::SetTabCaption(int index, const QString& caption) {
  if (tabText(index) != caption) setTabText(index, caption);
}

void ChannelTabs::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Tab and Ctrl+PageDown are handled by the tab widget itself.
  UserInput user(*this);
  QTabWidget::keyPressEvent(event);
}
