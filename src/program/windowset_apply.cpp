#include "configfiles/gui/configcommands.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmmain.h"
#include "program/windowset.h"

void WindowSet::AddConfigFileWindows() {
  // Made at once: their load starts the loaded-configuration record afresh,
  // which belongs to start-up, not to the first Load or Info Config.
  frmMain& main = *main_;
  configDialog_ = &AddDialog(std::make_unique<frmConfig>(s_, WaitClock::System(), [&main] {
    return main.SerialPortOpen() || main.SocketConnected();
  }));
  infoConfigDialog_ = &AddDialog(std::make_unique<frmInfoConfig>(s_));
  main.SetConfigDialogVisibleHook([this] { return configDialog_->isVisible(); });

  configFileDialog_ = std::make_unique<ConfigFileDialog>();
  loadConfig_ = std::make_unique<LoadConfigCommand>(s_, MainWindowHost(main, app_), *configFileDialog_, *configDialog_);
  Wire(QStringLiteral("cmdLoad"), [this] { loadConfig_->cmdLoad_Click(); });
  infoConfig_ = std::make_unique<InfoConfigCommand>(s_, MainWindowHost(main, app_), *configFileDialog_, *infoConfigDialog_);
  Wire(QStringLiteral("cmdInfo"), [this] { infoConfig_->cmdInfo_Click(); });
}
