#pragma once
// Tune In for a satellite input: a satellite and transponder picked from the
// satellite plan, or frequency, symbol rate, LNB power, tone, DiSEqC port and
// oscillator set directly. "No LNB Power" flashes red while it is selected.
#include <QColor>
#include <array>

#include "tuning/gui/tuningdialog.h"
#include "tuning/satellitetuning.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
namespace kit {
class FlexGrid;
}

class frmSintoniaSAT : public TuningDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaSAT(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune DVB-S/S2"); }
  void RefreshLanguage() override;

  void optLNBPower_Click(int index);
  void optOscillator_Click(int code);
  void TimerBlink_Timer();

  tuning::SatellitePicker& Picker() { return picker_; }
  QTimer* TimerBlink() const { return timerBlink_; }
  // The back colour of "No LNB Power": the button face or red.
  QColor NoLnbPowerBackColor() const;

 protected:
  void Form_Load() override;
  void ActivateTuning() override;
  void CommitTuning() override;

 private:
  void gridSatellites_RowColChange();
  void gridMuxes_RowColChange();
  void gridMuxes_Click();
  void Render();
  void Gather();
  void ShowForm();
  void SetNoLnbPowerBack(bool red);

  tuning::SatelliteForm form_;
  tuning::SatellitePicker picker_;
  bool rendering_ = false;
  bool red_ = false;
  kit::FlexGrid *gridSatellites_, *gridMuxes_;
  QLabel *lblSatellites_, *lblMuxes_, *lblFrequency_, *lblSymbolRate_, *lbl22KHzTone_;
  QLineEdit *txtFrequecySat_, *txtSymbolRate_;
  QCheckBox* chk22KHzTone_;
  QGroupBox *frameLNBFrequency_, *frmLNBBand_, *frameOscillator_, *frameLNBPower_, *frmDiseqc_;
  std::array<QRadioButton*, 3> optLNBPower_{};
  std::array<QRadioButton*, 3> optOscillator_{};  // by oscillator code
  std::array<QRadioButton*, 5> optDiseqc_{};
  QButtonGroup *lnbPower_, *oscillator_, *diseqc_;
  QTimer* timerBlink_;
};
