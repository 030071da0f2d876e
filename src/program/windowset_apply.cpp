// The configuration files' windows: the apply dialog, the viewer and the
// Load Config and Info Config commands.
#include "configfiles/gui/configcommands.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmmain.h"
#include "program/windowset.h"

void WindowSet::AddConfigFileWindows() {
  frmMain& main = *main_;
  // Until the apply dialog is made it is not on screen.
  main.SetConfigDialogVisibleHook([this] { return configDialog_ && configDialog_->isVisible(); });
  GroupRecipe recipe;
  recipe.names = {QStringLiteral("frmConfig"), QStringLiteral("frmInfoConfig")};
  recipe.make = [this, &main] {
    configDialog_ = &AddDialog(std::make_unique<frmConfig>(s_, WaitClock::System(), [&main] {
      return main.SerialPortOpen() || main.SocketConnected();
    }));
    infoConfigDialog_ = &AddDialog(std::make_unique<frmInfoConfig>(s_));
    configFileDialog_ = std::make_unique<ConfigFileDialog>();
    loadConfig_ =
        std::make_unique<LoadConfigCommand>(s_, main, *configFileDialog_, *configDialog_);
    infoConfig_ =
        std::make_unique<InfoConfigCommand>(s_, main, *configFileDialog_, *infoConfigDialog_);
  };
  DeferGroup(Group::ConfigFiles, std::move(recipe));
  Wire(QStringLiteral("cmdLoad"), Group::ConfigFiles, [this] { loadConfig_->cmdLoad_Click(); });
  Wire(QStringLiteral("cmdInfo"), Group::ConfigFiles, [this] { infoConfig_->cmdInfo_Click(); });
}
