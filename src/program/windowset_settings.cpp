// The device-settings dialogs: working mode, table and parental modes, free
// channels, the two NIT editors and the LCN table, with the main window's
// commands that open them.
#include <utility>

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
  // These names must match the objectNames of the seven dialogs the recipe makes, since Make stops
  // with qFatal for any name left without a window.
  const QStringList names = {QStringLiteral("frmWorkingMode"), QStringLiteral("frmTableMode"),
                             QStringLiteral("frmParentalMode"), QStringLiteral("frmFreeChannel"),
                             QStringLiteral("frmNIT"), QStringLiteral("frmNITgenerator"), QStringLiteral("frmListLcn")};
  DeferGroup(Group::Settings, {.names = names, .make = [this] {
    // The initializers are positional, so each dialog goes to the field in the same place of
    // SettingsCommands::Dialogs; reordering them rebinds the dialogs.
    SettingsCommands::Dialogs d{
        AddDialog(std::make_unique<frmWorkingMode>(s_)),  AddDialog(std::make_unique<frmTableMode>(s_)),
        AddDialog(std::make_unique<frmParentalMode>(s_)), AddDialog(std::make_unique<frmFreeChannel>(s_)),
        AddDialog(std::make_unique<frmNIT>(s_)),          AddDialog(std::make_unique<frmNITgenerator>(s_)),
        AddDialog(std::make_unique<frmListLcn>(s_)),
    };
    // The recipe sets settingsCommands_ before any wired click can dereference it.
    settingsCommands_ = std::make_unique<SettingsCommands>(s_, *main_, d);
  }});
  using Click = void (SettingsCommands::*)();
  // Each entry pairs a main-window control name with the SettingsCommands member it runs; the loop
  // below wires one command per entry.
  const std::pair<const char*, Click> commands[] = {
      {"cmdWorkingMode", &SettingsCommands::cmdWorkingMode_Click},
      {"cmdTableMode", &SettingsCommands::cmdTableMode_Click},
      {"cmdParentalMode", &SettingsCommands::cmdParentalMode_Click},
      {"menuFreeChannel", &SettingsCommands::menuFreeChannel_Click},
      {"cmdNIT", &SettingsCommands::cmdNIT_Click},
      {"menuLcnTable", &SettingsCommands::menuLcnTable_Click},
  };
  // The member pointer is copied into each lambda, and Wire's group form makes the Settings group
  // before the call.
  for (const auto& [control, click] : commands)
    Wire(QLatin1String(control), Group::Settings, [this, click] { (settingsCommands_.get()->*click)(); });
}
