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
  const auto add = [this](auto dialog) -> auto& {
    auto& d = *dialog;
    AddWindow(d.objectName(), &d, &d);
    dialogs_.push_back(std::move(dialog));
    return d;
  };
  SecurityCommands::Dialogs d{
      .login = add(std::make_unique<frmLogin>(s_)),
      .configPassword = add(std::make_unique<frmConfigPassword>(s_)),
      .resetPassword = add(std::make_unique<frmResetPassword>(s_)),
      .commonInterface = add(std::make_unique<frmCommonInterface>(s_)),
      .camConfig = add(std::make_unique<frmCamConfig>(s_)),
  };
  securityCommands_ = std::make_unique<SecurityCommands>(s_, app_, *main_, d);
  SecurityCommands* c = securityCommands_.get();
  Wire(QStringLiteral("cmdLoginPassword"), [c] { c->cmdLoginPassword_Click(); });
  Wire(QStringLiteral("cmdConfigPassword"), [c] { c->cmdConfigPassword_Click(); });
  Wire(QStringLiteral("cmdResetPassword"), [c] { c->cmdResetPassword_Click(); });
  for (const char* name : {"cmdCamInfo", "cmdCamInfoA", "cmdCamInfoB"}) {
    const auto slot = static_cast<int16_t>(settings::CiMenuSlot(QLatin1String(name)));
    Wire(QLatin1String(name), [c, slot] { c->cmdCamInfo_Click(slot); });
  }
  for (const char* name : {"cmdCamConfig", "cmdCamConfigA", "cmdCamConfigB"}) {
    const int slot = settings::CiMenuSlot(QLatin1String(name));
    Wire(QLatin1String(name), [c, slot] { c->cmdCamConfig_Click(slot); });
  }
}
