#include "program/windowset.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <utility>

#include "configfiles/gui/configcommands.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmresetserialport.h"
#include "mainwindow/frmsplash.h"
#include "ui/kit/modaldialog.h"
#include "mainwindow/resetserialport.h"
#include "configfiles/gui/saveconfig.h"
#include "program/desktopstyle.h"
#include "program/keyboardmenus.h"
#include "services/gui/frmchannel.h"
#include "services/gui/mainroutingview.h"
#include "services/routingcommands.h"
#include "settings/securitygui/securitycommands.h"
#include "tuning/gui/tunecommand.h"
#include "settings/settingscommands.h"
#include "remote/frmremote.h"
#include "remote/remotecommand.h"

// Stands in for a window of a group that is not made yet: start-up loads it
// and the shutdown unloads it through this, under the window's name. Once the
// window is made, a load asked for meanwhile runs then, as start-up would have
// run it: a window may keep texts of the language of its load, so it loads in
// the language that start-up had, and is shown in the current one as always.
class WindowSet::Deferred final : public AppWindow {
 public:
  Deferred(WindowSet& set, Group group, QString name) : set_(set), group_(group), name_(std::move(name)) {}

  // Records the request and the language current at that moment; once the window is made the load
  // is forwarded at once, before that CatchUp replays it after Make.
  void Load() override {
    loaded_ = true;
    loadLanguage_ = set_.s_.LanguageCode;
    if (window_) window_->Load();
  }
  // Forwards only to a made window that is loaded, so an unload before making, or of a window
  // never loaded, just clears the flag.
  void Unload() override {
    loaded_ = false;
    if (window_ && window_->IsLoaded()) window_->Unload();
  }
  // Make attaches the window or stops the program with qFatal, so window_ is never null on the
  // next line.
  void Show() override {
    set_.Make(group_);
    window_->Show();
  }
  // Before the window is made this reports the requested state; afterwards the window's own.
  bool IsLoaded() const override { return window_ ? window_->IsLoaded() : loaded_; }

  const QString& Name() const { return name_; }
  Group InGroup() const { return group_; }
  bool Attached() const { return window_ != nullptr; }
  // Called by AddWindow while the group's recipe runs.
  void Attach(AppWindow* window) { window_ = window; }
  // Runs the load start-up asked for before the dialog was made.
  void CatchUp() {
    // Nothing to replay when no load was asked for, or when the window is already loaded.
    if (!loaded_ || !window_ || window_->IsLoaded()) return;
    QString& language = set_.s_.LanguageCode;
    // Puts back the language of the request for the load and restores the current one afterwards:
    // loaded under language A, switched to B before first opening, the window loads with A and
    // LanguageCode is B again after.
    const QString now = std::exchange(language, loadLanguage_);
    window_->Load();
    language = now;
  }

 private:
  WindowSet& set_;
  const Group group_;
  const QString name_;
  // Not owned; the made window belongs to dialogs_ or to a unique_ptr member of the set.
  AppWindow* window_ = nullptr;
  bool loaded_ = false;
  // The language current when Load was last called, used only by CatchUp.
  QString loadLanguage_;
};

// Default options: the file registry, the system clocks and the machine's list of attached ports.
WindowSet::WindowSet(AppState& state, Application& app) : WindowSet(state, app, Options{}) {}

WindowSet::WindowSet(AppState& state, Application& app, Options options)
    : s_(state), app_(app), options_(std::move(options)) {
  // The file registry's lambda holds state by reference, so it reads ConfigFolder at each call and
  // sees later changes.
  if (!options_.registry) {
    fileRegistry_ = std::make_unique<FileUsbSerialRegistry>([&state] { return state.ConfigFolder; });
    options_.registry = fileRegistry_.get();
  }
  // The style is set before the first window is built, and before EnableMenuBarKey, since Alt
  // alone on the menu bar relies on it.
  UseDesktopStyle();

  main_ = std::make_unique<frmMain>(state, app);
  AddWindow(QStringLiteral("frmMain"), main_.get(), main_.get());
  EnableMenuBarKey(*main_);
  // These hooks let the application reach the main window's links and timers through its
  // environment.
  app.environment().startLinkTimer = [this](int ms) { main_->StartLinkTimer(ms); };
  app.environment().scanSerialPorts = [this] { main_->ScanSerialPorts(); };
  app.environment().stopLinks = [this] { main_->StopLinks(); };

  // Made at once because the language and About windows take the splash by reference.
  splash_ = std::make_unique<frmSplash>(options_.splashClock ? *options_.splashClock : WaitClock::System());
  AddWindow(QStringLiteral("frmSplash"), splash_.get(), splash_.get());
  app.environment().runSplash = [this] {
    splash_->Show();
    splash_->fadeIn();
  };
  app.environment().hideSplash = [this] { splash_->hide(); };

  // Made when start-up shows it, which it does only while the setting asks for it.
  DeferGroup(Group::Language, {.names = {QStringLiteral("frmLanguage")},
                               .make =
                                   [this] {
                                     // Both references it takes, the splash and the main window,
                                     // already exist when the group is made.
                                     language_ = std::make_unique<frmLanguage>(s_, app_, *splash_, *main_);
                                     AddWindow(QStringLiteral("frmLanguage"), language_.get(), language_.get());
                                   },
                               .dialogs = false});

  // The modal dialogs, each with its command and the main window's control for it.
  AddRemote();
  // The order of these calls sets the order of DialogNames; AddFileCommands makes its command at
  // once rather than deferring it.
  AddAbout();
  AddResetSerialPort();
  AddConfigFileWindows();
  AddFileCommands();
  AddRoutingWindows();
  AddSecurityWindows();
  AddTuning();
  AddSettingsWindows();
}

// Defined here, where the included headers complete every type the unique_ptr members delete.
WindowSet::~WindowSet() = default;

void WindowSet::AddAbout() {
  DeferGroup(Group::About, {.names = {QStringLiteral("frmAbout")}, .make = [this] {
                              // The About box keeps a reference to the splash made in the
                              // constructor.
                              about_ = &AddDialog(std::make_unique<frmAbout>(s_, *splash_));
                              aboutCommand_ = std::make_unique<AboutCommand>(s_, app_, *about_, *main_);
                            }});
  Wire(QStringLiteral("cmdAbout"), Group::About, [this] { aboutCommand_->cmdAbout_Click(); });
}

void WindowSet::AddResetSerialPort() {
  DeferGroup(Group::ResetSerialPort,
             {.names = {QStringLiteral("frmResetSerialPort")}, .make = [this] {
                // The dialog and its command share the registry that the constructor settled in
                // options_.
                resetSerialPortDialog_ = &AddDialog(std::make_unique<frmResetSerialPort>(s_, *options_.registry));
                resetSerialPort_ = std::make_unique<ResetSerialPortCommand>(
                    s_, app_, *main_, *resetSerialPortDialog_, *options_.registry, options_.attachedPorts);
              }});
  Wire(QStringLiteral("cmdResetSerialPort"), Group::ResetSerialPort,
       [this] { resetSerialPort_->cmdResetSerialPort_Click(); });
}

void WindowSet::AddWindow(const QString& name, QWidget* widget, AppWindow* window) {
  windows_.insert(name, widget);
  if (Deferred* stand = DeferredOf(name)) {
    stand->Attach(window);
    return;
  }
  app_.RegisterWindow(name, window);
  windowNames_ << name;
}

// The name is the dialog's objectName; deferred names are already in dialogNames_ from DeferGroup,
// so only dialogs made at once are added here. The set keeps ownership in dialogs_.
void WindowSet::AddModal(std::unique_ptr<ModalDialog> dialog) {
  ModalDialog* d = dialog.get();
  const QString name = d->objectName();
  dialogs_.push_back(std::move(dialog));
  if (!DeferredOf(name)) dialogNames_ << name;
  AddWindow(name, d, d);
}

void WindowSet::DeferGroup(Group group, GroupRecipe recipe) {
  for (const QString& name : recipe.names) {
    auto stand = std::make_unique<Deferred>(*this, group, name);
    app_.RegisterWindow(name, stand.get());
    deferred_.push_back(std::move(stand));
    windowNames_ << name;
    if (recipe.dialogs) dialogNames_ << name;
  }
  groups_[static_cast<size_t>(group)].recipe = std::move(recipe);
}

// made is set before the recipe runs, so an accessor called from inside the recipe returns here at
// once instead of making the group again.
void WindowSet::Make(Group group) {
  GroupEntry& entry = groups_[static_cast<size_t>(group)];
  if (entry.made) return;
  entry.made = true;
  const GroupRecipe& recipe = entry.recipe;
  recipe.make();
  for (const QString& name : recipe.names)
    if (!DeferredOf(name)->Attached()) qFatal("WindowSet: the group made no window %s", qPrintable(name));
  // The loads start-up asked for meanwhile, in start-up's order.
  for (const QString& name : Application::LoadOrder())
    if (recipe.names.contains(name)) DeferredOf(name)->CatchUp();
}

// A linear search; null for windows made at once (main window, splash) and for unknown names.
WindowSet::Deferred* WindowSet::DeferredOf(const QString& name) const {
  for (const auto& d : deferred_)
    if (d->Name() == name) return d.get();
  return nullptr;
}

// A control that is neither a QAction nor a button stops the program with qFatal, so a mistyped
// control name fails while the set is built.
void WindowSet::Wire(const QString& control, std::function<void()> command) {
  QObject* target = main_->Named(control);
  if (auto* action = qobject_cast<QAction*>(target))
    QObject::connect(action, &QAction::triggered, main_.get(), [command] { command(); });
  else if (auto* button = qobject_cast<QAbstractButton*>(target))
    QObject::connect(button, &QAbstractButton::clicked, main_.get(), [command] { command(); });
  else
    qFatal("WindowSet: the main window has no control %s", qPrintable(control));
  wired_ << control;
}

void WindowSet::Wire(const QString& control, Group group, std::function<void()> command) {
  // After the first run Make returns at once, so each later click only runs the command.
  Wire(control, [this, group, command = std::move(command)] {
    Make(group);
    command();
  });
}

// Make runs the recipe that sets about_, and checks it attached its window, before the pointer is
// dereferenced.
frmAbout& WindowSet::About() {
  Make(Group::About);
  return *about_;
}

ResetSerialPortCommand& WindowSet::ResetSerialPort() {
  Make(Group::ResetSerialPort);
  return *resetSerialPort_;
}

SecurityCommands& WindowSet::Security() {
  Make(Group::Security);
  return *securityCommands_;
}

SettingsCommands& WindowSet::Settings() {
  Make(Group::Settings);
  return *settingsCommands_;
}

// The four ConfigFiles accessors share one group: calling any of them makes both dialogs and both
// commands.
frmConfig& WindowSet::ConfigDialog() {
  Make(Group::ConfigFiles);
  return *configDialog_;
}

frmInfoConfig& WindowSet::InfoConfigDialog() {
  Make(Group::ConfigFiles);
  return *infoConfigDialog_;
}

LoadConfigCommand& WindowSet::LoadConfig() {
  Make(Group::ConfigFiles);
  return *loadConfig_;
}

InfoConfigCommand& WindowSet::InfoConfig() {
  Make(Group::ConfigFiles);
  return *infoConfig_;
}

// Channel, ChannelHotel and Routing share the Routing group.
frmChannel& WindowSet::Channel() {
  Make(Group::Routing);
  return *channel_;
}

frmChannelHotel& WindowSet::ChannelHotel() {
  Make(Group::Routing);
  return *channelHotel_;
}

RoutingCommands& WindowSet::Routing() {
  Make(Group::Routing);
  return *routing_;
}

TuneCommand& WindowSet::Tune() {
  Make(Group::Tuning);
  return *tune_;
}

frmLanguage& WindowSet::Language() {
  Make(Group::Language);
  return *language_;
}

RemoteCommand& WindowSet::Remote() {
  Make(Group::Remote);
  return *remoteCommand_;
}

// Includes deferred dialogs that are not made yet.
QStringList WindowSet::DialogNames() const { return dialogNames_; }

// Names outside dialogNames_ (the main window, the splash, the language window) give null without
// making anything; a deferred dialog's group is made through Window.
ModalDialog* WindowSet::Dialog(const QString& name) {
  if (!dialogNames_.contains(name)) return nullptr;
  return qobject_cast<ModalDialog*>(Window(name));
}

QStringList WindowSet::WindowNames() const { return windowNames_; }

// A deferred name makes its group first, so the lookup finds the window; an unknown name gives
// null from QHash::value.
QWidget* WindowSet::Window(const QString& name) {
  if (Deferred* stand = DeferredOf(name)) Make(stand->InGroup());
  return windows_.value(name);
}

bool WindowSet::IsMade(const QString& name) const { return windows_.contains(name); }

QStringList WindowSet::WiredControls() const { return wired_; }
