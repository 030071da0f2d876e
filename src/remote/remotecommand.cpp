/*
 * Moves the configurator from the serial port to the network link and runs the remote-server
 * dialog modally. Afterwards it reads AppState: a selected unit gets its reconnect requests raised
 * and the file commands enabled; otherwise the engine is parked. When the dialog ends neither
 * connected nor with a unit selected, the serial port that was ticked before is reopened.
 */
#include "remote/remotecommand.h"

#include "link/devicereset.h"
#include "link/networkevents.h"
#include "remote/frmremote.h"

namespace {
const QString kSerialPanel = QStringLiteral("Serial");
const QString kMsgPanel = QStringLiteral("Msg");
const char kPortLetters[] = "ABCDEFGH";
}  // namespace

RemoteCommand::RemoteCommand(AppState& state, MainWindowHost& main, frmRemote& dialog)
    : s_(state), main_(main), dialog_(dialog) {}

void RemoteCommand::menuRemote_Click() {
  main_.SetHourglass(false);

  // Remembered before unticking so it can be reopened at the end; a negative value means no port
  // was ticked.
  const int ticked = main_.CheckedSerialMenuItem();
  main_.CheckSerialMenuItem(0);

  main_.CloseSerialPort();
  s_.LinkType = 1;
  ResetDeviceState(s_);
  main_.ClearDeviceDisplay();
  main_.SetPanelText(kSerialPanel, QStringLiteral("NETWORK"));
  s_.CommandState = kStateIdle;
  // Cleared before the dialog opens, so a selection left from an earlier run cannot count.
  s_.RemoteDeviceSelected = kFalse;
  s_.PendingUser.clear();
  s_.PendingPassword.clear();

  // The run ended while the dialog was open (the shutdown unloads it).
  if (!main_.ShowModalAndActivate(dialog_)) return;

  const bool connected = s_.NetworkConnected == kTrue;
  if (!connected) {
    s_.CommandState = kStateParked;
    main_.SetPanelText(kMsgPanel, NetworkPeerText(QStringLiteral("Disconnected from"), main_.ServerHost(),
                                                  main_.ServerPort()));
    main_.SetPanelText(kSerialPanel, QStringLiteral("NONE"));
    main_.SetFileCommandsEnabled(false);
  }
  const bool selected = s_.RemoteDeviceSelected == kTrue;
  if (selected) {
    // & 7 keeps the index on the eight port letters; for example, row 2 shows NETWORK - USB[C].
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
