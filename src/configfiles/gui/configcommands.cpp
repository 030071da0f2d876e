/*
 * Runs the Load Config and Info Config commands. Each builds its file request from the state and
 * the last request, lets the user pick a file and reads it through ReadConfigDocument. It then
 * fills the loaded-configuration record and shows its dialog modally. The request kept in
 * ConfigFileDialog is updated before the picker opens and takes the chosen path after, so the next
 * use starts from it.
 */
#include "configfiles/gui/configcommands.h"

#include "app/filehelpers.h"
#include "configfiles/configload.h"
#include "configfiles/gui/campause.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"

namespace {
// Tab 1 maps to channel 1; any other tab, such as 0 or -1, maps to channel 0.
int16_t Channel(int tab) { return tab == 1 ? 1 : 0; }
}  // namespace

IniDocument ReadConfigDocument(const QString& path) {
  IniError error;
  if (const std::optional<IniDocument> doc = inifile::load(path, &error)) return *doc;
  // The settings reader's own box; every key then reads as missing.
  GetIniString(path, QStringLiteral("table"), QStringLiteral("mode"), QString());
  return IniDocument{};
}

LoadConfigCommand::LoadConfigCommand(AppState& state, MainWindowHost& main, ConfigFileDialog& fileDialog,
                                     frmConfig& dialog)
    : s_(state), main_(main), fileDialog_(fileDialog), dialog_(dialog) {}

void LoadConfigCommand::cmdLoad_Click() {
  // The pause lives until the function returns, so it covers the picker and the modal dialog, and
  // the early return restores the timer too.
  const CamTimerPause pause(main_);
  const int16_t i = Channel(main_.InputTab());
  const int16_t o = Channel(main_.OutputTab());
  fileDialog_.last = configload::LoadDialogRequest(s_, i, o, fileDialog_.last);
  const std::optional<QString> path = platform::filePicker().open(fileDialog_.last);
  if (!path || !FileExists(*path)) return;
  fileDialog_.last.fileName = *path;
  configload::LoadConfigFile(s_, ReadConfigDocument(*path), i, o);
  // The dialog's channel is set before it is shown, so it opens on the input channel the file was
  // loaded for.
  dialog_.ChannelSelect = i;
  main_.ShowModalAndActivate(dialog_);
}

InfoConfigCommand::InfoConfigCommand(AppState& state, MainWindowHost& main, ConfigFileDialog& fileDialog,
                                     frmInfoConfig& dialog)
    : s_(state), main_(main), fileDialog_(fileDialog), dialog_(dialog) {}

void InfoConfigCommand::cmdInfo_Click() {
  fileDialog_.last = configload::InfoDialogRequest(s_, fileDialog_.last);
  const std::optional<QString> path = platform::filePicker().open(fileDialog_.last);
  if (!path || !FileExists(*path)) return;
  fileDialog_.last.fileName = *path;
  const configload::ViewedKinds kinds = configload::ViewConfigFile(s_, ReadConfigDocument(*path), Channel(main_.OutputTab()));
  dialog_.Tuner = kinds.Tuner;
  dialog_.Modulatore = kinds.Modulatore;
  main_.ShowModalAndActivate(dialog_);
}
