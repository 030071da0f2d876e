// The file commands of the main window's File menu that write files.
#include "mainwindow/frmmain.h"
#include "configfiles/gui/saveconfig.h"
#include "program/windowset.h"

void WindowSet::AddFileCommands() {
  saveConfig_ = std::make_unique<SaveConfigCommands>(s_, *main_, main_->Trees());
  Wire(QStringLiteral("cmdSave"), [this] { saveConfig_->cmdSave_Click(); });
  Wire(QStringLiteral("cmdReport"), [this] { saveConfig_->cmdReport_Click(); });
}
