#include "remote/remotecommand.h"

#include <QAction>

#include "link/devicereset.h"
#include "link/networkevents.h"
#include "link/serialops.h"
#include "mainwindow/frmmain.h"
#include "remote/frmremote.h"

namespace {
const QString kSerialPanel = QStringLiteral("Serial");
const QString kMsgPanel = QStringLiteral("Msg");
const char kPortLetters[] = "ABCDEFGH";
}  // namespace

RemoteCommand::RemoteCommand(AppState& state, Application& app, frmMain& main, frmRemote& dialog)
    : s_(state), app_(app), main_(main), dialog_(dialog) {}

void RemoteCommand::menuRemote_Click() {
  main_.SetHourglass(false);

  int ticked = -1;
  for (int n = 0; n <= 16; ++n) {
    const QAction* item = main_.Action(QStringLiteral("cmdCOM(%1)").arg(n));
    if (item && item->isChecked()) {
      ticked = n;
      break;
    }
  }
  main_.CheckSerialMenuItem(0);

  CloseSerialPort(main_.RS232());
  s_.LinkType = 1;
  ResetDeviceState(s_);
  main_.ClearDeviceDisplay();
  main_.SetPanelText(kSerialPanel, QStringLiteral("NETWORK"));
  s_.CommandState = kStateIdle;
  s_.RemoteDeviceSelected = kFalse;
  s_.PendingUser.clear();
  s_.PendingPassword.clear();

  dialog_.ShowModal(&main_);
  // The run ended while the dialog was open (the shutdown unloads it).
  if (app_.ShuttingDown()) return;
  main_.Activate();

  const bool connected = s_.NetworkConnected == kTrue;
  if (!connected) {
    s_.CommandState = kStateParked;
    main_.SetPanelText(kMsgPanel, NetworkPeerText(QStringLiteral("Disconnected from"), main_.Rete().remoteHost(),
                                                  main_.Rete().remotePort()));
    main_.SetPanelText(kSerialPanel, QStringLiteral("NONE"));
    main_.SetFileCommandsEnabled(false);
  }
  const bool selected = s_.RemoteDeviceSelected == kTrue;
  if (selected) {
    main_.SetPanelText(kSerialPanel, QStringLiteral("NETWORK - USB[") +
                                         QChar(kPortLetters[dialog_.ChosenUsbRow() & 7]) + u']');
    RaiseReconnectRequests(s_);
    main_.SetFileCommandsEnabled(true);
  } else {
    s_.CommandState = kStateParked;
    main_.SetPanelText(kSerialPanel, QStringLiteral("NONE"));
    main_.SetFileCommandsEnabled(false);
  }

  if (ticked >= 0 && !connected && !selected) main_.cmdCOM_Click(ticked);
}
