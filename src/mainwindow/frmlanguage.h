#pragma once
// The start-up language wizard, shown in place of the main window while the
// `languageselect` setting is 1: five flags choose the language, a check box
// switches the wizard off for later starts, Apply goes on to the main window
// and Exit (or the Close box) ends the configurator. It keeps no state of its
// own: it works on LanguageCode and ShowLanguageWizard.
#include <QWidget>
#include <array>

#include "app/application.h"
#include "state/appstate.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QToolButton;
class frmSplash;

class frmLanguage : public QWidget, public AppWindow {
  Q_OBJECT
 public:
  // The language of each flag, in the order of the flags.
  static const std::array<QString, 5>& LanguageCodes();

  frmLanguage(AppState& state, Application& app, frmSplash& splash, AppWindow& mainWindow);
  ~frmLanguage() override;

  // AppWindow
  void Load() override { Form_Load(); }
  void Unload() override { Form_Unload(); }
  // Shows the wizard, not modal, centred on the screen.
  void Show() override;
  bool IsLoaded() const override { return loaded_; }

  void Form_Load();
  // Ends the run; inside the shutdown it only takes the window down.
  void Form_Unload();
  // Shown: the flag of the current language is pressed.
  void Activate();
  void RefreshLanguage();

  void optLanguage_Click(int index);
  void cmdApply_Click();
  void cmdExit_Click();

  QToolButton* optLanguage(int index) const { return optLanguage_.at(static_cast<size_t>(index)); }
  QCheckBox* chkNotrequest() const { return chkNotrequest_; }
  QPushButton* cmdApply() const { return cmdApply_; }
  QPushButton* cmdExit() const { return cmdExit_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  AppState& s_;
  Application& app_;
  frmSplash& splash_;
  AppWindow& mainWindow_;
  QGroupBox* frameLanguage_ = nullptr;
  std::array<QToolButton*, 5> optLanguage_{};
  QButtonGroup* optGroup_ = nullptr;
  QCheckBox* chkNotrequest_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  bool loaded_ = false;
};
