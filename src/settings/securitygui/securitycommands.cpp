/*
 * Runs the Password and CI menu commands against the shared AppState and the main window host.
 * Each handler first prepares state through a settings helper or a dialog field, then shows its
 * dialog modally, and only afterwards acts on what the dialog left.
 */
#include "settings/securitygui/securitycommands.h"

#include "settings/ciview.h"
#include "settings/password.h"
#include "settings/securitygui/frmcamconfig.h"
#include "settings/securitygui/frmcommoninterface.h"
#include "settings/securitygui/frmconfigpassword.h"
#include "settings/securitygui/frmlogin.h"
#include "settings/securitygui/frmresetpassword.h"

SecurityCommands::SecurityCommands(AppState& state, MainWindowHost& main, Dialogs dialogs)
    : s_(state), main_(main), d_(dialogs) {}

void SecurityCommands::cmdLoginPassword_Click() {
  settings::OpenLogin(s_);
  // The dialog raises its own request.
  main_.ShowModalAndActivate(d_.login);
}

void SecurityCommands::cmdConfigPassword_Click() {
  settings::OpenConfigPassword(s_);
  main_.ShowModal(d_.configPassword);
  // The password is taken out of the dialog before the run-ending check, so both exits below wipe
  // it.
  QString password = d_.configPassword.TakePassword();
  if (main_.RunEnding()) {
    settings::WipeSecret(password);
    return;
  }
  // The wipe comes only after FinishConfigPassword has had the cancel flag and the text.
  settings::FinishConfigPassword(s_, d_.configPassword.PressCancel, password);
  settings::WipeSecret(password);
  main_.Activate();
}

void SecurityCommands::cmdResetPassword_Click() {
  settings::OpenResetPassword(s_);
  main_.ShowModalAndActivate(d_.resetPassword);
}

void SecurityCommands::cmdCamInfo_Click(int16_t slot) {
  // Index is set before the dialog is shown, so it opens on the requested slot.
  d_.commonInterface.Index = slot;
  // A false return leaves the status line untouched.
  if (!main_.ShowModalAndActivate(d_.commonInterface)) return;
  main_.SetStatusMessage(settings::CiViewStatusText(s_.LanguageCode));
}

void SecurityCommands::cmdCamConfig_Click(int slot) {
  // The int slot is narrowed to int16_t for ChannelSelect; the slots 0 and 1 fit.
  d_.camConfig.ChannelSelect = static_cast<int16_t>(slot);
  if (!main_.ShowModalAndActivate(d_.camConfig)) return;
  main_.SetStatusMessage(settings::CamConfigStatusText(s_.LanguageCode));
}
