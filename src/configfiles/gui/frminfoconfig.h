#pragma once
// The configuration viewer: a read-only look at a configuration file's input,
// output and services, in the kinds the file itself holds. Info Config fills
// the loaded record, sets Tuner and Modulatore and shows it modally; it sends
// nothing and changes no record.
#include <array>
#include <vector>

#include "configfiles/gui/configframes.h"
#include "ui/kit/modaldialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace kit {
class FlexGrid;
}

class frmInfoConfig : public ModalDialog {
  Q_OBJECT
 public:
  explicit frmInfoConfig(AppState& state);
  ~frmInfoConfig() override;

  // "Info Config", in every language.
  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void cmdExit_Click();

  // The input kind of the file: "DVB-SAT", "DVB-DTT" or "DVB-ASI" (or the
  // unit's words for them).
  QString Tuner;
  // The output kind of the file: "DVB-T", "DVB-C", "DVB-S" or "DVB-ETH".
  QString Modulatore;

  QGroupBox* frameInput() const { return input_.box; }
  QGroupBox* frameOutput() const { return output_.box; }
  QLabel* lblTuner(int row) const { return input_.rows[static_cast<size_t>(row - 1)].value; }
  QLabel* lblTunerIndex(int row) const { return input_.rows[static_cast<size_t>(row - 1)].caption; }
  QLabel* lblModulator(int row) const { return output_.rows[static_cast<size_t>(row - 1)].value; }
  QLabel* lblModulatorIndex(int row) const { return output_.rows[static_cast<size_t>(row - 1)].caption; }
  kit::FlexGrid* gridService() const { return services_.grid; }
  QPushButton* cmdExit() const { return cmdExit_; }

 protected:
  void Form_Load() override;

 private:
  void FillValues();

  configgui::RowsFrame input_;
  configgui::RowsFrame output_;
  configgui::ServiceFrame services_;
  QPushButton* cmdExit_ = nullptr;
};
