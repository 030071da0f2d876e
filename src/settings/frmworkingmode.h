#pragma once
// The working mode: the matrix (on units with a second input) and, from
// software 7.1, the output modulator, beside a live picture of the inputs,
// the routing the choice gives and the output. The picture is drawn at each
// showing and every 200 ms while the dialog is shown.
#include <array>
#include <cstdint>
#include <memory>

#include "ui/kit/modaldialog.h"
#include "settings/modeforms.h"
#include "settings/steptimer.h"
#include "settings/workingmodeview.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class LedBar;
class LedRound;
class Pipe;

namespace settings {
class PictureBox;
}

class frmWorkingMode : public ModalDialog, public PressCancelMember {
  Q_OBJECT
 public:
  explicit frmWorkingMode(AppState& state);
  ~frmWorkingMode() override;

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmbWorkingMode_Click(int index);
  void cmbWorkingModulator_Click(int index);
  void cmdApply_Click();
  void cmdExit_Click();
  // One tick of the refresh: the four steps of the live picture.
  void TimerRefresh_Timer();

  bool PressExit = false;
  bool Twin = false;
  // 0 single remultiplexer, 1 twin multiplexer; a value the selector has no
  // entry for shows none and stays until one is picked.
  uint8_t Matrix = 0;
  // 0 DVB-T, 1 DVB-C, 2 DVB-S (shown, not offered).
  uint8_t Modulator = 0;

  settings::StepTimer& TimerRefresh() { return *timerRefresh_; }
  // Tests tick the refresh themselves.
  void SetRefreshTimer(std::unique_ptr<settings::StepTimer> timer);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload() override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct InputPanel {
    QGroupBox* frame = nullptr;
    std::array<QLabel*, 5> rows{};
    LedBar* level = nullptr;
    LedBar* quality = nullptr;
    LedRound* locked = nullptr;
    QLabel* bitrate = nullptr;
    settings::PictureBox* picture = nullptr;
  };
  InputPanel MakeInputPanel(const QString& letter);
  void ApplyInput(const InputPanel& panel, const settings::InputStatusView& view);
  void ApplyView(const settings::WorkingModeStatusView& view);
  void PlacePipes();
  settings::WorkingModeForm FormNow() const { return {Twin, Matrix, Modulator}; }

  std::unique_ptr<settings::StepTimer> timerRefresh_;
  std::array<InputPanel, 2> inputs_;
  QWidget* pipeArea_ = nullptr;
  std::array<Pipe*, 2> pipeSingle_{};
  std::array<Pipe*, 4> pipeTwin_{};
  std::array<QWidget*, 2> shapeTwin_{};
  QGroupBox* frmOutput_ = nullptr;
  settings::PictureBox* imgOutput_ = nullptr;
  std::array<QGroupBox*, 2> frmTwin_{};
  QGroupBox* frmSingle_ = nullptr;
  QLabel* lblMaxBitrate_ = nullptr;
  QLabel* lblMaxBitrateInfo_ = nullptr;
  QWidget* lblMaxBitrateLine_ = nullptr;
  QGroupBox* frmSelectMode_ = nullptr;
  QGroupBox* frmSelectModulator_ = nullptr;
  QComboBox* cmbWorkingMode_ = nullptr;
  QComboBox* cmbWorkingModulator_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
};
