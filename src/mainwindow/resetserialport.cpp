#include "mainwindow/resetserialport.h"

#include <QAction>

#include "app/filehelpers.h"
#include "app/platform.h"
#include "link/serialops.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmresetserialport.h"

ResetSerialPortCommand::ResetSerialPortCommand(AppState& state, Application& app, frmMain& main,
                                               frmResetSerialPort& dialog, UsbSerialRegistry& registry,
                                               std::function<QList<AttachedSerialPort>()> attached)
    : s_(state), app_(app), main_(main), dialog_(dialog), registry_(registry) {
  main_.RS232().portMap().setAdapterSource(UsbSerialAdapterSource(registry_, std::move(attached)));
}

void ResetSerialPortCommand::cmdResetSerialPort_Click() {
  CloseSerialPort(main_.RS232());
  // A reply time-out would reopen the port the user is about to unplug. The
  // link timer keeps ticking: with no port open, each tick resets the device
  // state.
  main_.StopReplyTimer();
  dialog_.ShowModal(&main_);
  // The run ended while the dialog was open (the shutdown unloads it).
  if (app_.ShuttingDown()) return;
  main_.Activate();

  const QString& lc = s_.LanguageCode;
  const QString title = GetLangString(lc, 320);
  if (dialog_.Result == frmResetSerialPort::kResultDone)
    platform::notifier().information(title, GetLangString(lc, 321) + QString::number(dialog_.NewSerialPort));
  else if (dialog_.Result == frmResetSerialPort::kResultFailed)
    platform::notifier().critical(title, GetLangString(lc, 322));

  main_.StartLinkTimer(s_.PollInterval);
  main_.ScanSerialPorts();
  // An unsupported unit found by the scan has started the shutdown.
  if (app_.ShuttingDown()) return;
  RebuildSerialMenu();
  main_.cmdCOM_Click(s_.SerialPort);
}

void ResetSerialPortCommand::RebuildSerialMenu() {
  if (QAction* none = main_.Action(QStringLiteral("cmdCOM(0)"))) none->setChecked(true);
  for (int n = 1; n <= 16; ++n) {
    QAction* item = main_.Action(QStringLiteral("cmdCOM(%1)").arg(n));
    if (!item) continue;
    const bool present = s_.PortPresent[n - 1] == kTrue;
    item->setChecked(false);
    item->setText(QStringLiteral("COM") + QString::number(n));
    item->setVisible(present);
    item->setEnabled(present);
  }
}
