#include "settings/securitygui/securitycommands.h"

#include "mainwindow/frmmain.h"
#include "settings/camconfig.h"
#include "settings/ciview.h"
#include "settings/password.h"
#include "settings/securitygui/frmcamconfig.h"
#include "settings/securitygui/frmcommoninterface.h"
#include "settings/securitygui/frmconfigpassword.h"
#include "settings/securitygui/frmlogin.h"
#include "settings/securitygui/frmresetpassword.h"

SecurityCommands::SecurityCommands(AppState& state, Application& app, frmMain& main, Dialogs dialogs)
    : s_(state), app_(app), main_(main), d_(dialogs) {}

bool SecurityCommands::backToMain() {
  if (app_.ShuttingDown()) return false;
  main_.Activate();
  return true;
}

void SecurityCommands::cmdLoginPassword_Click() {
  settings::OpenLogin(s_);
  // The dialog raises its own request.
  d_.login.ShowModal(&main_);
  backToMain();
}

void SecurityCommands::cmdConfigPassword_Click() {
  settings::OpenConfigPassword(s_);
  d_.configPassword.ShowModal(&main_);
  QString password = d_.configPassword.TakePassword();
  if (app_.ShuttingDown()) {
    settings::WipeSecret(password);
    return;
  }
  settings::FinishConfigPassword(s_, d_.configPassword.PressCancel, password);
  settings::WipeSecret(password);
  backToMain();
}

void SecurityCommands::cmdResetPassword_Click() {
  settings::OpenResetPassword(s_);
  d_.resetPassword.ShowModal(&main_);
  backToMain();
}

void SecurityCommands::cmdCamInfo_Click(int16_t slot) {
  d_.commonInterface.Index = slot;
  d_.commonInterface.ShowModal(&main_);
  if (!backToMain()) return;
  main_.SetStatusMessage(settings::CiViewStatusText(s_.LanguageCode));
}

void SecurityCommands::cmdCamConfig_Click(int slot) {
  frmCamConfig& dialog = d_.camConfig;
  dialog.Form = settings::LoadCamConfig(s_, slot);
  dialog.ShowModal(&main_);
  if (app_.ShuttingDown()) return;
  if (!dialog.PressCancel) settings::CommitCamConfig(s_, slot, dialog.Form);
  backToMain();
  main_.SetStatusMessage(settings::CamConfigStatusText(s_.LanguageCode));
}
