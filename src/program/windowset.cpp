#include "program/windowset.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>

#include "configfiles/gui/configcommands.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmresetserialport.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/kit/modaldialog.h"
#include "mainwindow/resetserialport.h"
#include "mainwindow/saveconfig.h"
#include "program/keyboardmenus.h"
#include "services/gui/frmchannel.h"
#include "services/gui/mainroutingview.h"
#include "services/routingcommands.h"
#include "settings/securitygui/securitycommands.h"
#include "tuning/gui/tunecommand.h"
#include "settings/settingscommands.h"
#include "remote/frmremote.h"
#include "remote/remotecommand.h"

WindowSet::WindowSet(AppState& state, Application& app) : WindowSet(state, app, Options{}) {}

WindowSet::WindowSet(AppState& state, Application& app, Options options) : s_(state), app_(app) {
  if (!options.registry) {
    fileRegistry_ = std::make_unique<FileUsbSerialRegistry>([&state] { return state.ConfigFolder; });
    options.registry = fileRegistry_.get();
  }
  UseKeyboardMenuStyle();

  main_ = std::make_unique<frmMain>(state, app);
  AddWindow(QStringLiteral("frmMain"), main_.get(), main_.get());
  EnableMenuBarKey(*main_);
  app.environment().startLinkTimer = [this](int ms) { main_->StartLinkTimer(ms); };
  app.environment().scanSerialPorts = [this] { main_->ScanSerialPorts(); };
  app.environment().stopLinks = [this] { main_->StopLinks(); };

  splash_ = std::make_unique<frmSplash>(options.splashClock ? *options.splashClock : WaitClock::System());
  AddWindow(QStringLiteral("frmSplash"), splash_.get(), splash_.get());
  app.environment().runSplash = [this] {
    splash_->Show();
    splash_->fadeIn();
  };
  app.environment().hideSplash = [this] { splash_->hide(); };

  language_ = std::make_unique<frmLanguage>(state, app, *splash_, *main_);
  AddWindow(QStringLiteral("frmLanguage"), language_.get(), language_.get());

  // The modal dialogs, each with its command and the main window's control for it.
  AddRemote(options);
  about_ = &AddDialog(std::make_unique<frmAbout>(state, *splash_));
  aboutCommand_ = std::make_unique<AboutCommand>(state, app, *about_, *main_);
  Wire(QStringLiteral("cmdAbout"), [this] { aboutCommand_->cmdAbout_Click(); });

  resetSerialPortDialog_ = &AddDialog(std::make_unique<frmResetSerialPort>(state, *options.registry));
  resetSerialPort_ = std::make_unique<ResetSerialPortCommand>(state, app, *main_, *resetSerialPortDialog_,
                                                              *options.registry, options.attachedPorts);
  Wire(QStringLiteral("cmdResetSerialPort"), [this] { resetSerialPort_->cmdResetSerialPort_Click(); });

  AddConfigFileWindows();
  AddFileCommands();
  AddRoutingWindows();
  AddSecurityWindows();
  AddTuning();
  AddSettingsWindows();
}

WindowSet::~WindowSet() = default;

void WindowSet::AddWindow(const QString& name, QWidget* widget, AppWindow* window) {
  app_.RegisterWindow(name, window);
  windowNames_ << name;
  windows_.insert(name, widget);
}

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

QStringList WindowSet::DialogNames() const {
  QStringList names;
  for (const auto& d : dialogs_) names << d->objectName();
  return names;
}

ModalDialog* WindowSet::Dialog(const QString& name) const {
  for (const auto& d : dialogs_)
    if (d->objectName() == name) return d.get();
  return nullptr;
}

QStringList WindowSet::WindowNames() const { return windowNames_; }
QWidget* WindowSet::Window(const QString& name) const { return windows_.value(name); }
QStringList WindowSet::WiredControls() const { return wired_; }
