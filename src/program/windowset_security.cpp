// The access-password dialogs, the CI slot view and the CAM working-mode
// dialog, with the Password and CI menu items that open them.
#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "settings/ciview.h"
#include "settings/securitygui/frmcamconfig.h"
#include "settings/securitygui/frmcommoninterface.h"
#include "settings/securitygui/frmconfigpassword.h"
#include "settings/securitygui/frmlogin.h"
#include "settings/securitygui/frmresetpassword.h"
#include "settings/securitygui/securitycommands.h"

void WindowSet::AddSecurityWindows() {
  const QStringList names = {QStringLiteral("frmLogin"), QStringLiteral("frmConfigPassword"),
                             QStringLiteral("frmResetPassword"), QStringLiteral("frmCommonInterface"),
                             QStringLiteral("frmCamConfig")};
  DeferGroup(Group::Security, {.names = names, .make = [this] {
    // The designated initializers run in the order written, so the dialogs are made and added in
    // this order.
    SecurityCommands::Dialogs d{
        .login = AddDialog(std::make_unique<frmLogin>(s_)),
        .configPassword = AddDialog(std::make_unique<frmConfigPassword>(s_)),
        .resetPassword = AddDialog(std::make_unique<frmResetPassword>(s_)),
        .commonInterface = AddDialog(std::make_unique<frmCommonInterface>(s_)),
        .camConfig = AddDialog(std::make_unique<frmCamConfig>(s_)),
    };
    securityCommands_ = std::make_unique<SecurityCommands>(s_, *main_, d);
  }});
  // Binds a control to a SecurityCommands call made after the group is made; securityCommands_ is
  // set by the recipe before run reads it.
  const auto wire = [this](const QString& control, std::function<void(SecurityCommands&)> run) {
    Wire(control, Group::Security, [this, run = std::move(run)] { run(*securityCommands_); });
  };
  wire(QStringLiteral("cmdLoginPassword"), [](SecurityCommands& c) { c.cmdLoginPassword_Click(); });
  wire(QStringLiteral("cmdConfigPassword"), [](SecurityCommands& c) { c.cmdConfigPassword_Click(); });
  wire(QStringLiteral("cmdResetPassword"), [](SecurityCommands& c) { c.cmdResetPassword_Click(); });
  for (const char* name : {"cmdCamInfo", "cmdCamInfoA", "cmdCamInfoB"}) {
    // The slot is worked out from the control's name once, while wiring, and each click reuses the
    // captured value.
    const auto slot = static_cast<int16_t>(settings::CiMenuSlot(QLatin1String(name)));
    wire(QLatin1String(name), [slot](SecurityCommands& c) { c.cmdCamInfo_Click(slot); });
  }
  for (const char* name : {"cmdCamConfig", "cmdCamConfigA", "cmdCamConfigB"}) {
    // cmdCamConfig_Click takes the slot as int, so no narrowing cast is needed here.
    const int slot = settings::CiMenuSlot(QLatin1String(name));
    wire(QLatin1String(name), [slot](SecurityCommands& c) { c.cmdCamConfig_Click(slot); });
  }
}
