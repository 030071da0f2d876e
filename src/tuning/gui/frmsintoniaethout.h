#pragma once
// Tune Out for an IP output: MAC address (the unit's first three bytes shown,
// not edited), source and destination address and port, rate, RTP or UDP.
#include <array>

#include "tuning/gui/tuningdialog.h"
#include "tuning/outputtuning.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmSintoniaETHout : public TuningDialogBase {
  Q_OBJECT
 public:
  explicit frmSintoniaETHout(AppState& state);

  QString DesignCaption() const override { return QStringLiteral("Tune Ethernet"); }
  void RefreshLanguage() override;

 protected:
  void ActivateTuning() override;
  void CommitTuning() override;

 private:
  tuning::IpOutputForm Gather() const;

  std::array<QLineEdit*, 6> txtMACAddress_{};
  std::array<QLineEdit*, 4> txtSourceIpAddress_{};
  std::array<QLineEdit*, 4> txtDestinationIpAddress_{};
  QLineEdit *txtSourcePort_, *txtDestinationPort_, *txtOutputRate_;
  std::array<QRadioButton*, 2> optOutputMode_{};
  QButtonGroup* outputMode_;
  QLabel *lblMACaddress_, *lblSourceIp_, *lblSourcePort_, *lblDestinationIp_, *lblDestinationPort_,
      *lblOutputrate_, *lblOutputMode_;
};
