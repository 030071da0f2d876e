#pragma once
// Every window of the configurator and the command objects that open the
// dialogs, registered with the application under their load-order names; the
// main window's menu items and buttons are connected to the commands by
// control name. A new dialog adds its own files, its tests and one short
// block here (the dialog, its command, the control that runs it); the main
// window gains no handler for it.
//
// The main window and the splash are made at once. Every other window is made
// by command group (the group's windows with their command) the first time
// one of them is needed: by its menu command or button, by start-up when it
// shows it, or by an accessor below. Start-up so shows the main window
// without building some thirty windows it may never open. A window made late
// loads as start-up would have loaded it (see Deferred in windowset.cpp). No
// window's load writes the shared records: what start-up reads into them (the
// channel plans into the input and output records) is a start-up step of its
// own, in the place of the load order it has always had.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "link/usbserialregistry.h"
#include "ui/kit/modaldialog.h"
#include "state/appstate.h"

class QObject;
class QWidget;
class ModalDialog;
class WaitClock;
class frmMain;
class frmSplash;
class frmAbout;
class frmLanguage;
class frmResetSerialPort;
class AboutCommand;
class frmConfig;
class frmInfoConfig;
class LoadConfigCommand;
class InfoConfigCommand;
struct ConfigFileDialog;
class ResetSerialPortCommand;
class SaveConfigCommands;
class frmChannel;
class frmChannelHotel;
class MainRoutingView;
class RoutingCommands;
class SecurityCommands;
class frmLogin;
class frmConfigPassword;
class frmResetPassword;
class frmCommonInterface;
class frmCamConfig;
class TuneCommand;
class SettingsCommands;
class frmRemote;
class RemoteCommand;
class TcpRemoteLink;

class WindowSet {
 public:
  // What tests and tools replace; each has the machine's default.
  struct Options {
    // The USB-serial registry; by default the file in the config folder.
    UsbSerialRegistry* registry = nullptr;
    // The USB-serial ports attached to the machine.
    std::function<QList<AttachedSerialPort>()> attachedPorts = &AttachedSerialPorts;
    // The splash window's clock; by default the system's.
    WaitClock* splashClock = nullptr;
    // The remote-server dialog's clock; by default the system's.
    WaitClock* remoteClock = nullptr;
  };

  WindowSet(AppState& state, Application& app);
  WindowSet(AppState& state, Application& app, Options options);
  ~WindowSet();
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  // Each accessor of a dialog or command makes its group when not made yet.
  frmMain& Main() { return *main_; }
  frmSplash& Splash() { return *splash_; }
  frmAbout& About();
  frmLanguage& Language();
  ResetSerialPortCommand& ResetSerialPort();
  frmConfig& ConfigDialog();
  frmInfoConfig& InfoConfigDialog();
  LoadConfigCommand& LoadConfig();
  InfoConfigCommand& InfoConfig();
  SaveConfigCommands& SaveConfig() { return *saveConfig_; }
  frmChannel& Channel();
  frmChannelHotel& ChannelHotel();
  RoutingCommands& Routing();
  SecurityCommands& Security();
  TuneCommand& Tune();
  SettingsCommands& Settings();
  RemoteCommand& Remote();

  // The modal dialogs by their load-order names, in the order they are registered.
  QStringList DialogNames() const;
  // The dialog of that name, made now when it was not; null for no such dialog.
  ModalDialog* Dialog(const QString& name);
  // Every window of the set (dialogs, splash, wizard, main window) by name.
  QStringList WindowNames() const;
  QWidget* Window(const QString& name);
  // Whether the window of that name has been made yet.
  bool IsMade(const QString& name) const;
  // The control of the main window each command is connected to.
  QStringList WiredControls() const;

 private:
  // The windows made together, with the command that shows them.
  enum class Group { Language, Remote, About, ResetSerialPort, ConfigFiles, Routing, Security, Tuning, Settings };
  static constexpr int kGroups = 9;
  class Deferred;
  struct GroupRecipe {
    // The windows' load-order names.
    QStringList names;
    // Makes the windows (through AddDialog or AddWindow) and their command.
    std::function<void()> make;
    // False for a group of windows that are not modal dialogs.
    bool dialogs = true;
  };

  template <class D>
  D& AddDialog(std::unique_ptr<D> dialog);
  // Keeps the dialog; registers it, or hands it to the stand-in of its name.
  void AddModal(std::unique_ptr<ModalDialog> dialog);
  void AddWindow(const QString& name, QWidget* widget, AppWindow* window);
  // Registers the group's windows by name; the group is made when first needed.
  void DeferGroup(Group group, GroupRecipe recipe);
  // Makes the group when it is not made yet.
  void Make(Group group);
  // The stand-in of a deferred dialog's name; null for a window made at once.
  Deferred* DeferredOf(const QString& name) const;
  // The configuration files' windows: the apply dialog, the viewer and the
  // Load Config and Info Config commands.
  void AddConfigFileWindows();
  // Runs `command` when the main window's control (menu item or button) of
  // that name is chosen.
  void Wire(const QString& control, std::function<void()> command);
  // As Wire, making the group first.
  void Wire(const QString& control, Group group, std::function<void()> command);
  // The About box and its command.
  void AddAbout();
  // The Reset Serial Port dialog and its command.
  void AddResetSerialPort();
  // Save Config and Generate Report (windowset_files.cpp).
  void AddFileCommands();
  // Service routing: frmChannel, frmChannelHotel, the trees and service buttons.
  void AddRoutingWindows();
  // The Password and CI menus' dialogs and their commands.
  void AddSecurityWindows();
  // The six tuning dialogs and the Tune In / Tune Out buttons.
  void AddTuning();
  // The device-settings dialogs and their commands.
  void AddSettingsWindows();
  // The remote-server dialog, its link over the main window's socket and the Remote command.
  void AddRemote();

  AppState& s_;
  Application& app_;
  Options options_;
  std::unique_ptr<FileUsbSerialRegistry> fileRegistry_;
  std::unique_ptr<frmMain> main_;
  std::unique_ptr<frmSplash> splash_;
  std::unique_ptr<frmLanguage> language_;
  std::vector<std::unique_ptr<ModalDialog>> dialogs_;
  frmAbout* about_ = nullptr;
  frmResetSerialPort* resetSerialPortDialog_ = nullptr;
  std::unique_ptr<AboutCommand> aboutCommand_;
  std::unique_ptr<ResetSerialPortCommand> resetSerialPort_;
  frmConfig* configDialog_ = nullptr;
  frmInfoConfig* infoConfigDialog_ = nullptr;
  std::unique_ptr<ConfigFileDialog> configFileDialog_;
  std::unique_ptr<LoadConfigCommand> loadConfig_;
  std::unique_ptr<InfoConfigCommand> infoConfig_;
  std::unique_ptr<SaveConfigCommands> saveConfig_;
  frmChannel* channel_ = nullptr;
  frmChannelHotel* channelHotel_ = nullptr;
  std::unique_ptr<MainRoutingView> routingView_;
  std::unique_ptr<RoutingCommands> routing_;
  std::unique_ptr<SecurityCommands> securityCommands_;
  std::unique_ptr<TuneCommand> tune_;
  std::unique_ptr<SettingsCommands> settingsCommands_;
  std::unique_ptr<TcpRemoteLink> remoteLink_;
  frmRemote* remoteDialog_ = nullptr;
  std::unique_ptr<RemoteCommand> remoteCommand_;
  struct GroupEntry {
    GroupRecipe recipe;
    bool made = false;
  };
  std::array<GroupEntry, kGroups> groups_;
  std::vector<std::unique_ptr<Deferred>> deferred_;
  QStringList windowNames_;
  QStringList dialogNames_;
  QHash<QString, QWidget*> windows_;
  QStringList wired_;
};

// Each composition file adds its dialogs through this; the dialog types are
// complete where it is called.
template <class D>
D& WindowSet::AddDialog(std::unique_ptr<D> dialog) {
  D& d = *dialog;
  AddModal(std::move(dialog));
  return d;
}
