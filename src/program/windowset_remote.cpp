#include "app/waitclock.h"
#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "remote/frmremote.h"
#include "remote/remotecommand.h"

void WindowSet::AddRemote(const Options& options) {
  remoteLink_ = std::make_unique<TcpRemoteLink>(main_->Rete());
  remoteDialog_ = &AddDialog(std::make_unique<frmRemote>(
      s_, *remoteLink_, options.remoteClock ? *options.remoteClock : WaitClock::System()));
  remoteCommand_ = std::make_unique<RemoteCommand>(s_, app_, *main_, *remoteDialog_);
  Wire(QStringLiteral("menuRemote"), [this] { remoteCommand_->menuRemote_Click(); });
}
