// The device-settings dialogs: working mode, table and parental modes, free
// channels, the two NIT editors and the LCN table, with the main window's
// commands that open them.
#include "mainwindow/frmmain.h"
#include "program/windowset.h"
#include "settings/frmfreechannel.h"
#include "settings/frmlistlcn.h"
#include "settings/frmmodeswitch.h"
#include "settings/frmnit.h"
#include "settings/frmnitgenerator.h"
#include "settings/frmworkingmode.h"
#include "settings/settingscommands.h"

void WindowSet::AddSettingsWindows() {
  // As AddDialog does; its template lives beside the constructor.
  auto add = [this]<class D>(std::unique_ptr<D> dialog) -> D& {
    D& d = *dialog;
    AddWindow(d.objectName(), &d, &d);
    dialogs_.push_back(std::move(dialog));
    return d;
  };
  SettingsCommands::Dialogs d{
      add(std::make_unique<frmWorkingMode>(s_)),  add(std::make_unique<frmTableMode>(s_)),
      add(std::make_unique<frmParentalMode>(s_)), add(std::make_unique<frmFreeChannel>(s_)),
      add(std::make_unique<frmNIT>(s_)),          add(std::make_unique<frmNITgenerator>(s_)),
      add(std::make_unique<frmListLcn>(s_)),
  };
  settingsCommands_ = std::make_unique<SettingsCommands>(s_, app_, *main_, d);
  SettingsCommands* c = settingsCommands_.get();
  Wire(QStringLiteral("cmdWorkingMode"), [c] { c->cmdWorkingMode_Click(); });
  Wire(QStringLiteral("cmdTableMode"), [c] { c->cmdTableMode_Click(); });
  Wire(QStringLiteral("cmdParentalMode"), [c] { c->cmdParentalMode_Click(); });
  Wire(QStringLiteral("menuFreeChannel"), [c] { c->menuFreeChannel_Click(); });
  Wire(QStringLiteral("cmdNIT"), [c] { c->cmdNIT_Click(); });
  Wire(QStringLiteral("menuLcnTable"), [c] { c->menuLcnTable_Click(); });
}
