#pragma once
// The remote-server dialog's window: the controls over RemoteRunner, which
// holds every rule. The window copies the runner's form onto its controls,
// hands it the clicks and typed texts, steps it on a 10 ms timer while shown,
// shakes itself on a 100 ms timer, asks Yes or No through the notifier and
// reaches the server through the main window's socket (RemoteLink).
#include <QTimer>
#include <array>

#include "app/waitclock.h"
#include "ui/kit/modaldialog.h"
#include "remote/remoterunner.h"
#include "remote/remoteview.h"
#include "remote/windowshake.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TcpLink;
namespace kit {
class FlexGrid;
}

// The main window's socket as the dialog reaches it.
class TcpRemoteLink final : public RemoteLink {
 public:
  explicit TcpRemoteLink(TcpLink& link) : link_(link) {}
  bool ConnectNetwork(const QString& host, int32_t port) override;
  void CloseNetwork() override;

 private:
  TcpLink& link_;
};

class frmRemote : public ModalDialog, public RemoteView {
  Q_OBJECT
 public:
  frmRemote(AppState& state, RemoteLink& link, WaitClock& clock = WaitClock::System());

  // "Remote Server" in every language, without the program's title.
  QString DesignCaption() const override;
  void RefreshLanguage() override;

  RemoteRunner& Runner() { return runner_; }
  int16_t ChosenUsbRow() const { return runner_.ChosenUsbRow(); }
  // The address lblRegister opens; empty when ServerHost is no plain host.
  QString RegisterUrl() const;

  void lblRegister_Click();
  void chkViewPassword_Click();

  // RemoteView
  void ShowForm(const RemoteForm& form) override;
  void HomeGrid(RemoteGrid grid) override;
  void StartShake() override;
  bool AskYesNo(const QString& text, const QString& title, bool warning) override;
  void HideDialog() override;

  void TimerGraphic_Timer();
  bool Shaking() const { return timerGraphic_.isActive(); }
  bool Stepping() const { return timerStateMachine_.isActive(); }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void SizeGridColumns();
  void ApplyGridHeadings();
  void OnGridClicked(kit::FlexGrid* grid);
  // A key or a paste into a credential box: what the box's rules let through.
  void InsertCredential(QLineEdit* box, const QString& typed);
  bool CredentialBoxEvent(QLineEdit* box, QEvent* event);

  RemoteRunner runner_;
  WindowShake shake_;
  QTimer timerStateMachine_;
  QTimer timerGraphic_;
  // Set while the window itself moves a grid's current cell.
  int quiet_ = 0;

  QGroupBox* frmLogin_ = nullptr;
  QLabel* lblTitle_ = nullptr;
  QLabel* picTitle_ = nullptr;
  QLabel* lblUser_ = nullptr;
  QLabel* lblPassword_ = nullptr;
  QLineEdit* txtUser_ = nullptr;
  QLineEdit* txtPassword_ = nullptr;
  QCheckBox* chkViewPassword_ = nullptr;
  QPushButton* cmdConnect_ = nullptr;
  QPushButton* cmdDisconnect_ = nullptr;
  QLabel* lblRegister_ = nullptr;
  QLabel* lblSerial_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblDescription_ = nullptr;
  QLabel* lblSerialValue_ = nullptr;
  QLabel* lblVersionValue_ = nullptr;
  QLabel* lblDescriptionValue_ = nullptr;
  QLabel* lblConcentrator_ = nullptr;
  kit::FlexGrid* gridClient_ = nullptr;
  QPushButton* cmdCyclePower_ = nullptr;
  QPushButton* cmdCycleUSB_ = nullptr;
  QPushButton* cmdReboot_ = nullptr;
  QPushButton* cmdRefresh_ = nullptr;
  QLabel* lblDevice_ = nullptr;
  kit::FlexGrid* gridDevice_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};
