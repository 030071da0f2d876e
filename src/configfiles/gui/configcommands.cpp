#include "configfiles/gui/configcommands.h"

#include <QTimer>

#include "app/filehelpers.h"
#include "configfiles/configload.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"
#include "mainwindow/frmmain.h"
#include "ui/widgets/channeltabs.h"

namespace {
// Switches the timer off for its lifetime and puts its former state back.
class TimerPause {
 public:
  explicit TimerPause(QTimer* timer) : timer_(timer), wasOn_(timer && timer->isActive()) {
    if (timer_) timer_->stop();
  }
  ~TimerPause() {
    if (timer_ && wasOn_) timer_->start();
  }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  QTimer* timer_;
  bool wasOn_;
};

int16_t Channel(const std::function<int()>& tab) { return tab && tab() == 1 ? 1 : 0; }
}  // namespace

ConfigCommandHost MainWindowHost(frmMain& main, Application& app) {
  ConfigCommandHost h;
  h.inputTab = [&main] { return main.TableInput().Tab(); };
  h.outputTab = [&main] { return main.TableOutput().Tab(); };
  h.timerCam = &main.TimerCam();
  h.showModal = [&main](QWidget* dialog) {
    if (auto* d = dynamic_cast<ModalDialog*>(dialog)) d->ShowModal(&main);
  };
  h.activated = [&main] { main.Activate(); };
  h.shuttingDown = [&app] { return app.ShuttingDown(); };
  return h;
}

IniDocument ReadConfigDocument(const QString& path) {
  IniError error;
  if (const std::optional<IniDocument> doc = inifile::load(path, &error)) return *doc;
  // The settings reader's own box; every key then reads as missing.
  GetIniString(path, QStringLiteral("table"), QStringLiteral("mode"), QString());
  return IniDocument{};
}

LoadConfigCommand::LoadConfigCommand(AppState& state, ConfigCommandHost host, ConfigFileDialog& fileDialog,
                                     frmConfig& dialog)
    : s_(state), host_(std::move(host)), fileDialog_(fileDialog), dialog_(dialog) {}

void LoadConfigCommand::cmdLoad_Click() {
  const TimerPause pause(host_.timerCam);
  const int16_t i = Channel(host_.inputTab);
  const int16_t o = Channel(host_.outputTab);
  fileDialog_.last = configload::LoadDialogRequest(s_, i, o, fileDialog_.last);
  const std::optional<QString> path = platform::filePicker().open(fileDialog_.last);
  if (!path || !FileExists(*path)) return;
  fileDialog_.last.fileName = *path;
  configload::LoadConfigFile(s_, ReadConfigDocument(*path), i, o);
  dialog_.ChannelSelect = i;
  if (host_.showModal) host_.showModal(&dialog_);
  if (host_.shuttingDown && host_.shuttingDown()) return;
  if (host_.activated) host_.activated();
}

InfoConfigCommand::InfoConfigCommand(AppState& state, ConfigCommandHost host, ConfigFileDialog& fileDialog,
                                     frmInfoConfig& dialog)
    : s_(state), host_(std::move(host)), fileDialog_(fileDialog), dialog_(dialog) {}

void InfoConfigCommand::cmdInfo_Click() {
  fileDialog_.last = configload::InfoDialogRequest(s_, fileDialog_.last);
  const std::optional<QString> path = platform::filePicker().open(fileDialog_.last);
  if (!path || !FileExists(*path)) return;
  fileDialog_.last.fileName = *path;
  const configload::ViewedKinds kinds = configload::ViewConfigFile(s_, ReadConfigDocument(*path), Channel(host_.outputTab));
  dialog_.Tuner = kinds.Tuner;
  dialog_.Modulatore = kinds.Modulatore;
  if (host_.showModal) host_.showModal(&dialog_);
  if (host_.shuttingDown && host_.shuttingDown()) return;
  if (host_.activated) host_.activated();
}
