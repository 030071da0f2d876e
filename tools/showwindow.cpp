// Shows one of the configurator's windows on its own, with a fresh state of
// this build's edition, so that it can be looked at or pictured without going
// through start-up.
//
//   showwindow NAME [--language CODE] [--cam known|unknown] [--advanced] [--plans DIR] [--config FILE]
//              [--grab FILE [--after MS]]
//   showwindow --list
//   showwindow frmRemote --server HOST:PORT [--grab FILE [--after MS]]
//   showwindow frmMain [--panel KEY=TEXT]... [--grab FILE [--after MS]]
//   showwindow filePicker [--language CODE] [--grab FILE [--after MS]]
//
// NAME is any window the window set registers (--list prints them, the modal
// dialogs first). With --grab the window is saved as a picture MS
// milliseconds (default 1500) after it is shown, and the tool ends; otherwise
// it runs until the window is left or the tool is killed. --cam puts a ready
// module in CI slot A, one the CI view's table knows or one it does not;
// --advanced turns the advanced view on.
// The apply dialog and the configuration viewer show a configuration file:
// FILE, or a sample of a satellite input with a DVB-T output.
// it runs until the window is left or the tool is killed. With --server the
// remote-server dialog connects to that server once shown and opens its first
// concentrator, so its lists can be pictured. --panel writes TEXT into the
// main window's status-bar panel KEY once it is shown (such as
// "Serial=NETWORK - USB[H]", the link after a hand-over to a remote unit).
// filePicker is the file picker as Info Config shows it, Qt's own texts in the
// language given.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/application.h"
#include "app/edition.h"
#include "app/filehelpers.h"
#include "app/gui/desktop.h"
#include "app/platform.h"
#include "app/toolkitlanguage.h"
#include "configfiles/configload.h"
#include "configfiles/filenames.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmsplash.h"
#include "ui/kit/modaldialog.h"
#include "ui/widgets/keyedstatusbar.h"
#include "program/windowset.h"
#include "remote/frmremote.h"
#include "settings/camconfig.h"
#include "state/plankeys.h"

namespace {
// The tool ends instead of the configurator's run.
class ToolExit final : public platform::ProcessExit {
 public:
  void exit(int code) override { QCoreApplication::exit(code); }
};
// A channel as Save Config writes it: satellite in, DVB-T out, three services.
const char kSampleConfig[] =
    "[table]\r\nmode=normal\r\n[parentalcontrol]\r\nvalue=1\r\n"
    "[input]\r\nfrequency=11766\r\nsymbolrate=27500\r\npolarization=1\r\ntone=33\r\noscillator=1\r\n"
    "[output]\r\nfrequency=498.000\r\nfec=2\r\nmapping=2\r\nband=0\r\nmode=1\r\nguard=2\r\nindepth=1\r\n"
    "cellidstatus=1\r\ncellidvalue=4660\r\n"
    "[service]\r\nSID1=1001, 1, 1, Channel One, 14\r\nSID2=1002, 2, 0, Channel Two\r\n"
    "SID3=1003, 103, 0, Radio Three\r\n";

// Fills the loaded configuration the way Load Config and Info Config do.
void ShowConfigFile(AppState& state, WindowSet& windows, const QString& name, const QString& path) {
  if (name != u"frmConfig" && name != u"frmInfoConfig") return;
  IniError error;
  const IniDocument doc = path.isEmpty() ? IniDocument::parse(QByteArray(kSampleConfig))
                                         : inifile::load(path, &error).value_or(IniDocument{});
  if (name == u"frmConfig") {
    state.InputType = {QStringLiteral("DVB-SAT"), QStringLiteral("NONE")};
    state.OutputType = {QStringLiteral("DVB-T"), QStringLiteral("DVB-T")};
    state.SoftwareVersion = QStringLiteral("7.20");
    state.ParentalEnabled = kTrue;
    configload::LoadConfigFile(state, doc, 0, 0);
    windows.ConfigDialog().ChannelSelect = 0;
  } else {
    const configload::ViewedKinds kinds = configload::ViewConfigFile(state, doc, 0);
    windows.InfoConfigDialog().Tuner = kinds.Tuner;
    windows.InfoConfigDialog().Modulatore = kinds.Modulatore;
  }
}
}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  qapp.setQuitOnLastWindowClosed(false);
  QCommandLineParser cli;
  cli.setApplicationDescription("Shows one window of the configurator.");
  cli.addHelpOption();
  cli.addPositionalArgument("name", "a window's name, such as frmAbout (see --list)");
  cli.addOption({"list", "print the names of the windows, the modal dialogs first, and end"});
  cli.addOption({"language", "language code (eng, ita, fra, deu, esp)", "code", "eng"});
  cli.addOption({"plans", "folder of the channel plans the tuning dialogs read", "dir"});
  cli.addOption({"grab", "save a picture of the window to this file and end", "file"});
  cli.addOption({"after", "milliseconds from showing to the picture", "ms", "1500"});
  cli.addOption({"cam", "a ready module in CI slot A: known or unknown", "kind"});
  cli.addOption({"advanced", "the advanced view"});
  cli.addOption({"config", "the configuration file frmConfig and frmInfoConfig show", "file"});
  cli.addOption({"server", "frmRemote: connect to this remote server and list its units", "host:port"});
  cli.addOption({"panel", "frmMain: a status-bar panel's text once shown (repeatable)", "key=text"});
  cli.process(qapp);
  const QString name = cli.positionalArguments().value(0);

  // Nothing this tool does may touch a real settings file or registry.
  QTemporaryDir data;
  AppState state;
  const Edition edition = LoadEdition(BuildBrandRow());
  UseEdition(state, edition);
  state.ServerUser = edition.ServerUser;
  state.ServerPassword = edition.ServerPassword;
  state.HardwareVersion = state.SoftwareVersion = QStringLiteral("0.00");
  state.LanguageCode = cli.value("language");
  state.ShowLanguageWizard = 1;
  state.AppDataFolder = data.path() + u'/';
  state.ConfigFolder = state.AppDataFolder;
  state.ConfigIniPath = state.ConfigFolder + QStringLiteral("config.ini");
  const QString plans = cli.isSet("plans") ? cli.value("plans") + u'/' : state.ConfigFolder;
  state.TransponderIniPath = plans + QStringLiteral("transponder.ini");
  state.TerrestrialIniPath = plans + QStringLiteral("terrestrial.ini");

  // The service options dialogs open on a routed, descrambled service with an
  // age of a unit with two CI slots that offers parental ages: every frame shows.
  if (name == u"frmChannel" || name == u"frmChannelHotel") {
    const QString& lc = state.LanguageCode;
    state.CamType = QStringLiteral("CAMTWIN");
    state.ParentalEnabled = kTrue;
    state.WorkingMode = QStringLiteral("REMULTIPLEXER");
    ServiceSelection& picked = state.Selection[0];
    picked.OutputKey = QStringLiteral("S0203");
    picked.OutputText = QStringLiteral("[203] Premium Movies - %1 [2] - %2 - %3 [12]")
                            .arg(GetLangString(lc, 179), GetLangString(lc, 181), GetLangString(lc, 365));
    picked.OutputImage = QStringLiteral("15");
    picked.OutputPositionKey = QStringLiteral("P1");
    state.CiSlot[0].AudioMaskList[0].Service = QStringLiteral("203");
    state.CiSlot[0].AudioMaskList[0].Mask = 5;
  }
  // The CAM working-mode dialog shows the slot's record: let the slot hold
  // the dialog's defaults, as a unit fresh from the factory reports them.
  if (name == u"frmCamConfig") {
    settings::CommitCamConfig(state, 0, settings::kCamDefaults);
    state.RequestSetCamWorkingMode[0] = 0;
  }
  if (cli.isSet("advanced")) state.AdvancedMode = 1;
  if (cli.isSet("cam")) {
    CiSlotRecord& slot = state.CiSlot[0];
    const bool known = cli.value("cam") == u"known";
    slot.ModuleKind = 1;
    slot.ModuleState = 2;
    slot.CaSystemIdsValid = kTrue;
    slot.Manufacturer = known ? 0x0100 : 0x0ABC;
    slot.ManufacturerId = 0xFFFF;
    slot.DeviceId = 1;
    slot.ModuleName = known ? QStringLiteral("ASTON") : QStringLiteral("Generic CI+ 1.3");
    slot.LinkBufferSize = 1024;
    slot.Application = 1;
    slot.CaSystemIds = {0x0100, 0x0500, 0x0B00};
  }

  ToolExit toolExit;
  platform::setProcessExit(&toolExit);
  Application app(state, PlanPositionKeys(state));
  WindowSet windows(state, app);

  if (cli.isSet("list")) {
    QStringList names = windows.DialogNames();
    for (const QString& n : windows.WindowNames())
      if (!names.contains(n)) names << n;
    for (const QString& n : names) std::printf("%s\n", qPrintable(n));
    return 0;
  }
  if (name == u"filePicker") {
    UseToolkitLanguage(state.LanguageCode);
    // The save folder is there in a run: start-up makes it.
    QDir().mkpath(SaveFolder(state));
    int result = 0;
    if (cli.isSet("grab")) {
      const QString file = cli.value("grab");
      auto* grab = new QTimer(&qapp);
      QObject::connect(grab, &QTimer::timeout, &qapp, [grab, file, &result] {
        auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!picker) return;
        grab->stop();
        result = picker->grab().save(file) ? 0 : 1;
        if (result == 0) std::printf("%s\n", qPrintable(file));
        picker->reject();
      });
      grab->start(cli.value("after").toInt());
    }
    DesktopFilePicker().open(configload::InfoDialogRequest(state, platform::FileRequest{}));
    return result;
  }

  QWidget* window = windows.Window(name);
  if (!window) {
    std::fprintf(stderr, "showwindow: unknown window '%s'\n", qPrintable(name));
    cli.showHelp(2);
  }

  // Loaded as start-up loads them; the splash only when it is the one shown.
  std::function<void()> show;
  if (name == u"frmSplash") {
    show = [&] {
      windows.Splash().Show();
      windows.Splash().fadeIn();
    };
  } else {
    app.LoadWindows();
    ShowConfigFile(state, windows, name, cli.value("config"));
    if (ModalDialog* dialog = windows.Dialog(name)) {
      show = [&, dialog] {
        dialog->Show();
        // Left through its own buttons: the tool is done.
        if (!cli.isSet("grab")) QCoreApplication::exit(0);
      };
    } else {
      show = [&] { dynamic_cast<AppWindow*>(window)->Show(); };
    }
  }

  // The remote dialog logs in and lists the units of its first concentrator.
  auto* remote = dynamic_cast<frmRemote*>(window);
  if (remote && cli.isSet("server")) {
    const QString server = cli.value("server");
    state.ServerHost = server.section(u':', 0, 0);
    state.ServerPort = server.section(u':', 1).toInt();
    // The engine runs on the network link, as the Remote command leaves it.
    state.LinkType = 1;
    state.CommandState = kStateIdle;
    // The settings' defaults: a link tick of 5 ms and replies within 2 s.
    state.PollInterval = 5;
    state.ReplyTimeout = 2000;
    windows.Main().StartLinkTimer(state.PollInterval);
    QTimer::singleShot(100, remote, [remote] { remote->Runner().cmdConnect_Click(); });
    auto* poll = new QTimer(remote);
    QObject::connect(poll, &QTimer::timeout, remote, [remote, poll] {
      if (remote->Runner().RemoteState() != RemoteStep::Ready) return;
      poll->stop();
      remote->Runner().gridClient_RowColChange(1);
    });
    poll->start(50);
  }

  if (cli.isSet("grab")) {
    const QString file = cli.value("grab");
    const int after = cli.value("after").toInt();
    QTimer::singleShot(after, window, [window, file] {
      const bool saved = window->grab().save(file);
      if (saved) {
        std::printf("%s\n", qPrintable(file));
        std::fflush(stdout);
      }
      // Leaves every loop, a modal dialog's included.
      QCoreApplication::exit(saved ? 0 : 1);
    });
  }
  QTimer::singleShot(0, window, show);
  // After the showing, which writes the link's panels itself.
  if (name == u"frmMain") {
    const QStringList panels = cli.values("panel");
    QTimer::singleShot(0, window, [&windows, panels] {
      for (const QString& p : panels) windows.Main().StatusBar().setPanelText(p.section(u'=', 0, 0), p.section(u'=', 1));
    });
  }
  return qapp.exec();
}
