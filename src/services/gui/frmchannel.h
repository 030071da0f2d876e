#pragma once
// What frmChannel and its hotel twin frmChannelHotel share: the service
// information, the descrambling frame with Single Audio Select and the eight
// audio boxes, the parental frame, Change and Cancel. Each showing derives the
// controls from the node the opener picked (serviceoptions.h); the handlers
// change that form and show it again. The twins differ only in the third
// frame: the LCN list, or the position list rebuilt at each showing.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "ui/kit/modaldialog.h"
#include "services/serviceoptions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class ServiceOptionsDialog : public ModalDialog, public PressCancelMember {
  Q_OBJECT
 public:
  // Public members the opener sets before showing and reads after.
  uint8_t Decrypt = 0;
  uint8_t Parental = 0;
  int16_t ChannelSelectList = 0;
  int16_t ChannelSelectService = 0;
  QString Service;
  int16_t Mask = 0;
  // The node as the opener took it when it opened the dialog; without one the
  // dialog reads Selection(ChannelSelectList) as it stands.
  std::optional<ServiceSelection> Opened;

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  // The members after the dialog closed, as the routing commands read them.
  ServiceOptionsResult Result() const;
  // The state of the controls as the dialog holds it.
  const ServiceOptionsForm& Form() const { return form_; }

  void cmdChange_Click();
  void cmdCancel_Click();
  void cmdDecryptEnable_Click();
  void cmdDecryptDisable_Click();
  void cmdParentalEnable_Click();
  void cmdParentalDisable_Click();
  void chkNormalDecrypt_Click();
  void chkAudioDecrypt_Click(int index);
  void cmbParental_Click();

 protected:
  ServiceOptionsDialog(AppState& state, const QString& name, bool hotel);

  void Form_Load() override;
  void Form_Activate() override;
  // The twin's own members at load, Change and Cancel.
  virtual void ResetOwnMember() = 0;
  virtual void TakeOwnMember(const ServiceOptionsResult& result) = 0;
  virtual void PutOwnMember(ServiceOptionsResult& result) const = 0;
  // The twin's third frame from the form.
  virtual void ShowChoice() = 0;

  // Moves the whole form to the widgets.
  void ShowForm();
  QGroupBox* ChoiceFrame() const { return frameChoice_; }
  QLabel* ValueLabel() const { return lblValue_; }
  QComboBox* ChoiceList() const { return cmbChoice_; }

  ServiceOptionsForm form_;
  const bool hotel_;

 private:
  void BuildInfoFrame();
  void BuildChoiceFrame();
  void BuildDecryptFrame();
  void BuildParentalFrame();
  void ApplyLayout();
  void Close(const ServiceOptionsResult& result, int code);

  QGroupBox* frameServiceInfo_ = nullptr;
  QLabel* picType_ = nullptr;
  QLabel* lblService_ = nullptr;
  QLabel* lblName_ = nullptr;
  QLabel* lblValue_ = nullptr;  // lblChannel or lblPosition
  QGroupBox* frameChoice_ = nullptr;  // frameLCN or framePosition
  QComboBox* cmbChoice_ = nullptr;    // cmbChannel or cmbPosition
  QGroupBox* frameDecrypt_ = nullptr;
  QPushButton* cmdDecryptDisable_ = nullptr;
  QPushButton* cmdDecryptEnable_ = nullptr;
  QCheckBox* chkNormalDecrypt_ = nullptr;
  QGroupBox* frmDecryptAudio_ = nullptr;
  std::array<QCheckBox*, 8> chkAudioDecrypt_{};
  QGroupBox* frameParental_ = nullptr;
  QPushButton* cmdParentalDisable_ = nullptr;
  QPushButton* cmdParentalEnable_ = nullptr;
  QComboBox* cmbParental_ = nullptr;
  QPushButton* cmdChange_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// The service options dialog of the normal table mode: the LCN choice.
class frmChannel : public ServiceOptionsDialog {
  Q_OBJECT
 public:
  explicit frmChannel(AppState& state);
  // LCN chosen: 0 = none ("-"), else 1..999.
  int16_t Channel = 0;
  void cmbChannel_Click();

 protected:
  void Form_Load() override;
  void ResetOwnMember() override { Channel = 0; }
  void TakeOwnMember(const ServiceOptionsResult& result) override { Channel = result.Channel; }
  void PutOwnMember(ServiceOptionsResult& result) const override { result.Channel = Channel; }
  void ShowChoice() override;
};

// The twin of the hotel table mode: the position on the output.
class frmChannelHotel : public ServiceOptionsDialog {
  Q_OBJECT
 public:
  explicit frmChannelHotel(AppState& state);
  // The index of the chosen entry of the position list, as decimal text.
  QString Position = QStringLiteral("0");
  void cmbPosition_Click();

 protected:
  void ResetOwnMember() override { Position = QStringLiteral("0"); }
  void TakeOwnMember(const ServiceOptionsResult& result) override { Position = result.Position; }
  void PutOwnMember(ServiceOptionsResult& result) const override { result.Position = Position; }
  void Form_Activate() override;
  void ShowChoice() override;
};
