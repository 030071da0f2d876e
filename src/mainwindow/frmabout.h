#pragma once
// The About box: the edition's logo, the configurator's version, the rights
// notice, the brand's web addresses (opened in the browser when clicked) and
// a strip of credits that scrolls upwards while the box is open. Loaded once
// at start-up and only shown and hidden afterwards.
#include <QStringList>
#include <QTimer>
#include <array>

#include "ui/kit/modaldialog.h"

class QLabel;
class QPushButton;
class frmSplash;
class CreditStrip;

// No close box and no window menu: only its Close button (or Enter) closes
// it; Esc does nothing.
class frmAbout : public ModalDialog {
  Q_OBJECT
 public:
  static constexpr int kFrameMs = 55;  // one pixel upwards per frame

  frmAbout(AppState& state, frmSplash& splash);
  ~frmAbout() override;

  QString DesignCaption() const override;
  void RefreshLanguage() override;
  void AddCreditLine(const QString& text);
  void cmdClose_Click();
  void lblURL_Click(int index);
  // One frame of the strip: up one pixel, and from just below the bottom edge
  // again once the last line has left at the top.
  void ScrollCredits();

  const QStringList& CreditLines() const { return creditLines_; }
  bool CreditsRunning() const { return creditsRunning_; }
  // Where the first credit line is drawn, in pixels from the strip's top.
  int CreditsTop() const { return y_; }
  // Distance between two lines, in pixels.
  int CreditPitch() const { return pitch_; }
  const QTimer& CreditsTimer() const { return timerCredits_; }

 protected:
  void Form_Load() override;
  // The box is being shown: the credits start again from the bottom.
  void Form_Activate() override;
  void Form_Unload() override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmSplash& splash_;
  // The background while the box is shown; empty while it is hidden.
  QPixmap picture_;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblCopyright_ = nullptr;
  std::array<QLabel*, 2> lblURL_{};
  CreditStrip* picScroll_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QTimer timerCredits_;
  QStringList creditLines_;
  bool creditsRunning_ = false;
  int pitch_ = 0;
  int limit_ = 0;
  int y_ = 0;
};

class frmMain;

// The main window's About command: the box over the main window, then the
// main window active again with "Help" (text 162, as the Help command) in the
// status bar.
class AboutCommand {
 public:
  AboutCommand(AppState& state, Application& app, frmAbout& box, frmMain& main);
  void cmdAbout_Click();

 private:
  AppState& s_;
  Application& app_;
  frmAbout& box_;
  frmMain& main_;
};
