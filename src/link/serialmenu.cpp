/*
 * Applies a Serial menu choice. It always closes the network link, sets LinkType to 0 and checks
 * the menu item first. It then either opens COM i or closes the serial link. A failed open puts
 * the command state back to idle and raises reconnect requests.
 */
#include "link/serialmenu.h"

#include "app/filehelpers.h"
#include "link/serialops.h"

namespace {

const QString kMsg = QStringLiteral("Msg");
const QString kSerial = QStringLiteral("Serial");

}  // namespace

void SelectSerialPort(AppState& s, SerialLink& serial, TcpLink& tcp, SerialMenuView& view, int i) {
  // 0 is a valid choice and means no port; anything beyond kComPortCount is ignored.
  if (i < 0 || i > kComPortCount) return;
  view.SetDefaultMousePointer();
  CloseNetwork(tcp);
  s.LinkType = 0;
  view.CheckSerialMenuItem(i);

  const QString number = QString::number(i);
  if (i >= 1) {
    s.SerialPort = static_cast<int16_t>(i);
    view.SetPanelText(kSerial, QStringLiteral("COM") + number);
    // On failure, file commands stay enabled and the function returns before the channel buttons
    // are disabled.
    if (OpenSerialPort(serial, static_cast<int16_t>(i)) == -1) {
      s.CommandState = kStateIdle;
      s.CommandPhase = kFalse;
      RaiseReconnectRequests(s);
      view.SetPanelText(kMsg, GetLangString(s.LanguageCode, 103) + number + QStringLiteral(" ..."));
      view.SetFileCommandsEnabled(true);
      return;
    }
    s.CommandState = kStateParked;
    view.SetPanelText(kMsg, GetLangString(s.LanguageCode, 104) + number + u'.');
  } else {
    s.SerialPort = 0;
    view.SetPanelText(kSerial, QStringLiteral("NONE"));
    // The reply timer is stopped before the port is closed.
    view.StopReplyTimer();
    CloseSerialPort(serial);
    view.SetPanelText(kMsg, GetLangString(s.LanguageCode, 102) + u' ' + s.AppTitle + u'.');
  }
  // Reached both after a successful open and after choosing no port.
  view.SetFileCommandsEnabled(false);
  view.DisableChannelButtons();
}
