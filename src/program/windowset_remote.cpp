/*
 * Defers the remote-server group: when first needed it builds the TCP link over the main window's
 * socket, the frmRemote dialog on that link with its clock, and the Remote command; the menuRemote
 * item makes the group, then runs the command.
 */
#include "app/waitclock.h"
#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "remote/frmremote.h"
#include "remote/remotecommand.h"

void WindowSet::AddRemote() {
  DeferGroup(Group::Remote, {.names = {QStringLiteral("frmRemote")}, .make = [this] {
                               remoteLink_ = std::make_unique<TcpRemoteLink>(main_->Rete());
                               remoteDialog_ = &AddDialog(std::make_unique<frmRemote>(
                                   s_, *remoteLink_, options_.remoteClock ? *options_.remoteClock : WaitClock::System()));
                               remoteCommand_ = std::make_unique<RemoteCommand>(s_, *main_, *remoteDialog_);
                             }});
  Wire(QStringLiteral("menuRemote"), Group::Remote, [this] { remoteCommand_->menuRemote_Click(); });
}
