#pragma once
// The apply dialog: what a loaded configuration file holds for one channel of
// the connected unit (input, output, services with their LCN), and the Apply
// that sends it to the unit step by step. Load Config fills the loaded record,
// sets ChannelSelect and shows it modally; Exit is the only way out, and ends
// a running apply at its next wait.
#include <array>
#include <cstdint>
#include <functional>

#include "configfiles/configapply.h"
#include "configfiles/gui/configframes.h"
#include "ui/kit/modaldialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class WaitClock;
namespace kit {
class FlexGrid;
}

class frmConfig : public ModalDialog, public PressCancelMember, public ChannelSelectMember, private ConfigApplyView {
  Q_OBJECT
 public:
  // `linkUp` says whether a link to the unit is open; an apply ends when it drops.
  frmConfig(AppState& state, WaitClock& clock, std::function<bool()> linkUp);
  ~frmConfig() override;

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmdApply_Click();
  void cmdExit_Click();

  // True once Exit has been pressed; false again on every load and showing.
  bool PressExit() const { return run_.ExitPressed(); }
  bool Applying() const { return run_.Running(); }
  // The outcome of the last apply that ended.
  ConfigApply::Outcome LastOutcome() const { return lastOutcome_; }
  int16_t InputPicture() const { return inputPicture_; }
  int16_t OutputPicture() const { return outputPicture_; }

  QGroupBox* frameInput() const { return input_.box; }
  QGroupBox* frameOutput() const { return output_.box; }
  QLabel* lblTuner(int row) const { return input_.rows.at(static_cast<size_t>(row - 1)).value; }
  QLabel* lblTunerIndex(int row) const { return input_.rows.at(static_cast<size_t>(row - 1)).caption; }
  QLabel* lblModulator(int row) const { return output_.rows.at(static_cast<size_t>(row - 1)).value; }
  QLabel* lblModulatorIndex(int row) const { return output_.rows.at(static_cast<size_t>(row - 1)).caption; }
  QCheckBox* chkRestoreLcnTable() const { return chkRestoreLcnTable_; }
  kit::FlexGrid* gridService() const { return services_.grid; }
  QLabel* lblStatus() const { return lblStatus_; }
  QPushButton* cmdApply() const { return cmdApply_; }
  QPushButton* cmdExit() const { return cmdExit_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload() override;

 private:
  // ConfigApplyView
  void SetStatus(const QString& text) override;
  void AppendStatus(const QString& text) override;
  void SetInputPicture(int16_t picture) override;
  void SetOutputPicture(int16_t picture) override;
  void MarkService(int row, ServiceMark mark, const QString& text) override;
  void ScrollToRow(int row) override;
  void SetApplyEnabled(bool enabled) override;
  bool RestoreTicked() const override;

  void FillValues();
  void ClearPictures();

  ConfigApply run_;
  ConfigApply::Outcome lastOutcome_ = ConfigApply::Outcome::Exited;
  int16_t inputPicture_ = 0;
  int16_t outputPicture_ = 0;

  // The step pictures are the frames' pictures: imgDVBS and imgDVBT.
  configgui::RowsFrame input_;
  configgui::RowsFrame output_;
  configgui::ServiceFrame services_;
  QCheckBox* chkRestoreLcnTable_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QPushButton* cmdApply_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
};
