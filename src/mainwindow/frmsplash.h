#pragma once
// The splash window: the edition's logo and the configurator's version while
// start-up loads the windows and scans the ports. It is also the holder of
// the edition's pictures: the other windows take their icon and the About
// box its background from its two lists, which load the window (hidden) when
// it is not loaded yet, so they are there whether or not the splash is shown.
// A picture is drawn when someone first asks for it, and the logo is let go
// of again once neither the splash nor the About box shows it.
#include <QPixmap>
#include <QWidget>

#include "app/application.h"
#include "mainwindow/brandpictures.h"
#include "app/waitclock.h"
#include "mainwindow/windowlayer.h"

class QLabel;

class frmSplash : public QWidget, public AppWindow {
  Q_OBJECT
 public:
  // Every user takes this entry of the lists: the one of brand row 1.
  static constexpr int kEditionEntry = 2;
  static constexpr int kFadeStep = 10;
  static constexpr uint32_t kFadeStepMs = 5;  // each step waits for more than this
  static constexpr uint32_t kHoldMs = 2000;

  explicit frmSplash(WaitClock& clock = WaitClock::System());
  ~frmSplash() override;

  // AppWindow
  void Load() override;
  void Unload() override { Form_Unload(); }
  // Shows the window, not modal, and paints it at once.
  void Show() override;
  bool IsLoaded() const override { return loaded_; }

  void Form_Load();
  void Form_Unload();
  // Fades the window in and holds it; returns when both are over, or at once
  // when the window is unloaded meanwhile. Window messages keep being handled.
  void fadeIn();

  // The edition's pictures, one per brand row (see brandpictures.h).
  const ImageList<QPixmap>& Logo();
  const ImageList<QIcon>& Icona();
  // The window's own picture: entry kEditionEntry of Logo (loads the window).
  QPixmap Picture();
  // Lets go of the logos nobody shows any more; called when a window that
  // showed one is hidden.
  void ReleaseUnusedPictures();

  const WindowLayer& Layer() const { return layer_; }
  QLabel* lblVersion() const { return lblVersion_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  WaitClock& clock_;
  WindowLayer layer_;
  QLabel* lblVersion_ = nullptr;
  ImageList<QPixmap> logo_;
  ImageList<QIcon> icona_;
  bool loaded_ = false;
  bool unloading_ = false;
};
