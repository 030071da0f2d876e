#pragma once
// The CI slot view: what the unit reports of the module in one slot, its
// picture and friendly name from the table of known modules, redrawn every
// 200 ms while shown. It sends nothing; Close (Enter) hides it.
#include <memory>
#include <optional>

#include "ui/kit/modaldialog.h"
#include "settings/ciview.h"
#include "settings/securitygui/securityparts.h"

class QLabel;
class QPushButton;

class frmCommonInterface : public ModalDialog {
  Q_OBJECT
 public:
  frmCommonInterface(AppState& state, securitygui::TimerFactory timers = securitygui::QtTimers());
  ~frmCommonInterface() override;

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void TimerRefresh_Timer();
  void cmdClose_Click();
  // The module display of slot Index.
  void ShowModule();

  // The slot shown: 0 = A, 1 = B.
  int16_t Index = 0;

  settings::StepTimer& TimerRefresh() { return *timerRefresh_; }
  // The table entry whose picture imgModule shows; none when hidden.
  std::optional<int> ShownPicture() const { return shownPicture_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload() override;

 private:
  QLabel* label(const char* name);
  void setLine(QLabel* label, const QString& text, bool visible);

  std::unique_ptr<settings::StepTimer> timerRefresh_;
  std::optional<int> shownPicture_;
  QLabel* lblTitle_ = nullptr;
  QLabel* lblTrueName_ = nullptr;
  QLabel* imgModule_ = nullptr;
  QLabel* lblSupport_ = nullptr;
  QLabel* lblTechnicalInformation_ = nullptr;
  QLabel* lblPCMCIA_ = nullptr;
  QLabel* lblManufacter_ = nullptr;
  QLabel* lblManufacterID_ = nullptr;
  QLabel* lblDeviceID_ = nullptr;
  QLabel* lblLinkBufferSize_ = nullptr;
  QLabel* lblApplication_ = nullptr;
  QLabel* lblResetCounter_ = nullptr;
  QLabel* lblModuleName_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblCASystemID_ = nullptr;
  QLabel* lblCAID_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
};
