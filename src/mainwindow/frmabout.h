#pragma once
// The About box: the edition's logo, the configurator's version, the rights
// notice, the brand's web addresses (opened in the browser when clicked) and
// a strip of credits that scrolls upwards while the box is open. Loaded once
// at start-up and only shown and hidden afterwards.
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <array>

#include "app/application.h"

class QLabel;
class QPushButton;
class frmSplash;
class CreditStrip;

class frmAbout : public QDialog, public AppWindow {
  Q_OBJECT
 public:
  static constexpr int kFrameMs = 55;  // one pixel upwards per frame

  frmAbout(AppState& state, frmSplash& splash);
  ~frmAbout() override;

  // AppWindow
  void Load() override { Form_Load(); }
  void Unload() override { Form_Unload(); }
  void Show() override { ShowModal(nullptr); }
  bool IsLoaded() const override { return loaded_; }

  void Form_Load();
  void Form_Unload();
  // The box is being shown: the credits start again from the bottom.
  void activate();
  // Shows the box modally, centred on `over` (or the screen); returns once it
  // is closed. Timers and link events keep running meanwhile.
  void ShowModal(const QWidget* over);

  void RefreshLanguage();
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

  // Esc: the box has no cancel button; only Close closes it.
  void reject() override {}

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppState& s_;
  frmSplash& splash_;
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
  bool loaded_ = false;
  bool unloading_ = false;
};
