#pragma once
// The CAM working-mode dialog of one CI slot: command mode, monitor and four
// timers. It edits a copy of the slot's values taken at each showing, which
// Change writes back; Change or Cancel leave it, nothing else does.
#include <array>

#include "ui/kit/modaldialog.h"
#include "settings/camconfig.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

// ChannelSelect is the slot: 0 = A, 1 = B.
class frmCamConfig : public ModalDialog, public PressCancelMember, public ChannelSelectMember {
  Q_OBJECT
 public:
  explicit frmCamConfig(AppState& state);

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void optCamMode_Click(int index);
  void cmdCamMonitorOn_Click();
  void cmdCamMonitorOff_Click();
  void cmdCamDefault_Click();
  void cmdChange_Click();
  void cmdCancel_Click();

  // Mode, Monitor and the four timers, in the order of the line.
  settings::CamConfigForm Form;

  // The monitor buttons' colours as last painted.
  settings::MonitorColours MonitorColours() const { return colours_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void paintMonitor();
  void selectMode();
  void timerBoxLeft(settings::CamTimer timer);
  QLineEdit* timerBox(settings::CamTimer timer) const { return timerBoxes_[static_cast<std::size_t>(timer)]; }

  settings::MonitorColours colours_;
  QGroupBox* frmCamMode_ = nullptr;
  QGroupBox* frmCamMonitor_ = nullptr;
  QGroupBox* frmCamConfigTimer_ = nullptr;
  std::array<QRadioButton*, 3> optCamMode_{};
  QButtonGroup* modeGroup_ = nullptr;
  QPushButton* cmdCamMonitorOff_ = nullptr;
  QPushButton* cmdCamMonitorOn_ = nullptr;
  std::array<QLineEdit*, 4> timerBoxes_{};
  std::array<QLabel*, 4> timerLabels_{};
  QPushButton* cmdChange_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdCamDefault_ = nullptr;
};
