#pragma once
// The NIT override of units below software 7.2: the network id and the
// transport id, each bypassed or set, and (above 6.12) the network name of
// one output channel. Change writes the requested part of the channel's NIT
// record; the NIT command then raises SETNIT.
#include "ui/kit/modaldialog.h"
#include "settings/nitforms.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmNIT : public ModalDialog, public PressCancelMember, public ChannelSelectMember {
  Q_OBJECT
 public:
  explicit frmNIT(AppState& state);

  QString DesignCaption() const override;
  void RefreshLanguage() override;

  void chkNetworkId_Click();
  void chkTransportId_Click();
  void cmdChange_Click();
  void cmdCancel_Click();

  // The working values, as the controls show them.
  const settings::NitForm& Form() const { return form_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  struct Row {
    QCheckBox* bypass = nullptr;
    QLineEdit* box = nullptr;
  };
  void ShowRow(const Row& row, const settings::NitIdRow& values);
  void IdLeave(const Row& row, settings::NitIdRow& values);
  // A box still holding the focus when a button is used by the keyboard has
  // not been left yet: its leave rule runs first.
  void LeaveFocusedBox();

  settings::NitForm form_;
  Row network_;
  Row transport_;
  QLineEdit* txtNetworkName_ = nullptr;
  QPushButton* cmdChange_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
