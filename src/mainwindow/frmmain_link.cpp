// The main window as the links, the engine and the list builders see it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "link/parsers/versionreply.h"
#include "link/serialmenu.h"
#include "mainwindow/frmmain.h"
#include "ui/kit/modaldialog.h"
#include "ui/widgets/channeltabs.h"
#include "ui/widgets/keyedstatusbar.h"

void frmMain::ScanSerialPorts() {
  ProbeHooks hooks;
  hooks.parseVersion = [this](const QString& reply) {
    ParserHooks parser;
    parser.RefreshLanguage = [this] { RefreshLanguage(); };
    parser.ShownInputTab = [this] { return ShownInputTab(); };
    return ParseVersionReply(s_, reply, app_.edition().UnitIdentities, parser);
  };
  hooks.exitOnUnsupported = [this] { app_.ExitOnUnsupportedDevice(); };
  ::ScanSerialPorts(s_, rs232_, hooks);
}

void frmMain::StartLinkTimer(int intervalMs) {
  pollInterval_ = intervalMs;
  RunLinkTimer(false);
}

void frmMain::StopLinks() {
  timerSerial_.stop();
  timerReset_.stop();
  timerRefresh_.stop();
  timerCam_.stop();
  rs232_.close();
  rete_.close();
  linkResting_ = false;
}

void frmMain::TimerSerial_Timer() {
  engine_.Tick();
  // The tick found no link and forgot the unit: until a link comes up, ticks
  // at the poll interval would only forget it again.
  const bool linkUp = SerialPortOpen() || SocketConnected();
  if (timerSerial_.isActive() && linkUp == linkResting_) RunLinkTimer(!linkUp);
}

void frmMain::OnLinkChanged() {
  engine_.OnLinkChanged();
  if (!linkResting_ || !(SerialPortOpen() || SocketConnected())) return;
  // A link came up while the timer rested. A tick at the poll interval would
  // have forgotten the unit since anything was raised while no link was up;
  // do it now, before whoever opened the link raises its own requests.
  engine_.ForgetUnit();
  ShowStatusPicture(s_.StatusIcon);
  RunLinkTimer(false);
}

void frmMain::RunLinkTimer(bool resting) {
  linkResting_ = resting;
  timerSerial_.stop();
  timerSerial_.setTimerType(resting ? Qt::CoarseTimer : Qt::PreciseTimer);
  timerSerial_.setInterval(resting ? kRestingLinkIntervalMs : pollInterval_);
  timerSerial_.start();
}

void frmMain::TimerReset_Timer() { engine_.OnReplyTimeout(); }

void frmMain::cmdCOM_Click(int index) { SelectSerialPort(s_, rs232_, rete_, *this, index); }

void frmMain::ReopenSerialPort(int16_t port) { ::ReopenSerialPort(rs232_, port); }

void frmMain::ShowModal(ModalDialog& dialog) { dialog.ShowModal(this); }

bool frmMain::RunEnding() const { return app_.ShuttingDown(); }

void frmMain::StartReplyTimer(int ms) {
  timerReset_.setInterval(ms);
  timerReset_.start();
}

// The engine writes here only while no failure is held, or to show the
// failure it holds next (link/statusline.h); any other text is the word of a
// command the user started, or of the link itself, and takes the failure's
// place.
void frmMain::SetStatusMessage(const QString& text) {
  s_.StatusFailureHeld = kFalse;
  statusBar_->setPanelText(QStringLiteral("Msg"), text);
}

void frmMain::SetPanelText(const QString& key, const QString& text) {
  if (key == u"Msg") s_.StatusFailureHeld = kFalse;
  statusBar_->setPanelText(key, text);
}

void frmMain::ShowStatusPicture(int32_t picture) { statusBar_->setPanelPicture(QStringLiteral("Status"), picture); }

void frmMain::SetHourglass(bool on) {
  // Called on every idle tick: only a change reaches the toolkit.
  if (on == hourglass_) return;
  hourglass_ = on;
  if (on) setCursor(Qt::WaitCursor);
  else unsetCursor();
}

QPushButton* frmMain::ChannelButtonOf(ChannelButton button, int channel) const {
  if (channel < 0 || channel > 1) return nullptr;
  switch (button) {
    case ChannelButton::TuneIn: return input_[channel].cmdTuneIn;
    case ChannelButton::AddService: return input_[channel].cmdAddService;
    case ChannelButton::TuneOut: return output_[channel].cmdTuneOut;
    case ChannelButton::RemoveService: return output_[channel].cmdRemoveService;
    case ChannelButton::RemoveAllService: return output_[channel].cmdRemoveAllService;
  }
  return nullptr;
}

void frmMain::SetChannelButtonEnabled(ChannelButton button, int channel, bool enabled) {
  if (QPushButton* b = ChannelButtonOf(button, channel)) b->setEnabled(enabled);
}

bool frmMain::ChannelButtonEnabled(ChannelButton button, int channel) const {
  const QPushButton* b = ChannelButtonOf(button, channel);
  return b && b->isEnabled();
}

void frmMain::SetMenuEnabled(MenuItem item, bool enabled) {
  QAction* a = Action(item == MenuItem::LcnTable ? QStringLiteral("menuLcnTable") : QStringLiteral("menuFreeChannel"));
  if (a) a->setEnabled(enabled);
}

int16_t frmMain::ShownInputTab() const { return static_cast<int16_t>(std::max(0, tableInput_->Tab())); }

int frmMain::InputTab() const { return tableInput_->Tab(); }

int frmMain::OutputTab() const { return tableOutput_->Tab(); }

int frmMain::CheckedSerialMenuItem() const {
  for (int n = 0; n <= 16; ++n)
    if (cmdCOM_[n] && cmdCOM_[n]->isChecked()) return n;
  return -1;
}

void frmMain::CloseSerialPort() { ::CloseSerialPort(rs232_); }

void frmMain::CheckSerialMenuItem(int index) {
  for (int n = 0; n <= 16; ++n)
    if (cmdCOM_[n]) cmdCOM_[n]->setChecked(n == index);
}

void frmMain::SetFileCommandsEnabled(bool enabled) {
  for (const char* name : {"cmdLoad", "cmdSave", "cmdReport"}) Action(QLatin1String(name))->setEnabled(enabled);
}

void frmMain::DisableChannelButtons() {
  for (int c = 0; c < 2; ++c)
    for (ChannelButton b : {ChannelButton::TuneIn, ChannelButton::TuneOut, ChannelButton::AddService,
                            ChannelButton::RemoveService, ChannelButton::RemoveAllService})
      SetChannelButtonEnabled(b, c, false);
}

namespace {
// A filter not built yet is at its first choice, where the fill leaves it.
int16_t filterIndex(const QComboBox* box) { return static_cast<int16_t>(box ? std::max(0, box->currentIndex()) : 0); }
}  // namespace

int16_t frmMain::ServiceCaIndex(int16_t input) const { return filterIndex(input_[input & 1].cmbServiceCA); }

int16_t frmMain::ServiceTypeIndex(int16_t input) const { return filterIndex(input_[input & 1].cmbServiceType); }

void frmMain::SetAddServiceEnabled(int16_t input, bool enabled) {
  SetChannelButtonEnabled(ChannelButton::AddService, input, enabled);
}

void frmMain::SetRemoveServiceEnabled(int16_t channel, bool enabled) {
  SetChannelButtonEnabled(ChannelButton::RemoveService, channel, enabled);
}
