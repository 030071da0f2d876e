#include "configfiles/gui/configcommands.h"

#include <QTimer>

#include "app/filehelpers.h"
#include "configfiles/configload.h"
#include "configfiles/gui/frmconfig.h"
#include "configfiles/gui/frminfoconfig.h"

namespace {
// Switches the timer off for its lifetime and puts its former state back.
class TimerPause {
 public:
  explicit TimerPause(QTimer& timer) : timer_(timer), wasOn_(timer.isActive()) { timer_.stop(); }
  ~TimerPause() {
    if (wasOn_) timer_.start();
  }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  QTimer& timer_;
  bool wasOn_;
};

int16_t Channel(int tab) { return tab == 1 ? 1 : 0; }
}  // namespace

IniDocument ReadConfigDocument(const QString& path) {
  IniError error;
  if (const std::optional<IniDocument> doc = inifile::load(path, &error)) return *doc;
  // The settings reader's own box; every key then reads as missing.
  GetIniString(path, QStringLiteral("table"), QStringLiteral("mode"), QString());
  return IniDocument{};
}

LoadConfigCommand::LoadConfigCommand(AppState& state, MainWindowHost& main, ConfigFileDialog& fileDialog,
                                     frmConfig& dialog)
    : s_(state), main_(main), fileDialog_(fileDialog), dialog_(dialog) {}

void LoadConfigCommand::cmdLoad_Click() {
  const TimerPause pause(main_.TimerCam());
  const int16_t i = Channel(main_.InputTab());
  const int16_t o = Channel(main_.OutputTab());
  fileDialog_.last = configload::LoadDialogRequest(s_, i, o, fileDialog_.last);
  const std::optional<QString> path = platform::filePicker().open(fileDialog_.last);
  if (!path || !FileExists(*path)) return;
  fileDialog_.last.fileName = *path;
  configload::LoadConfigFile(s_, ReadConfigDocument(*path), i, o);
  dialog_.ChannelSelect = i;
  main_.ShowModal(dialog_);
  if (main_.RunEnding()) return;
  main_.Activate();
}

InfoConfigCommand::InfoConfigCommand(AppState& state, MainWindowHost& main, ConfigFileDialog& fileDialog,
                                     frmInfoConfig& dialog)
    : s_(state), main_(main), fileDialog_(fileDialog), dialog_(dialog) {}

void InfoConfigCommand::cmdInfo_Click() {
  fileDialog_.last = configload::InfoDialogRequest(s_, fileDialog_.last);
  const std::optional<QString> path = platform::filePicker().open(fileDialog_.last);
  if (!path || !FileExists(*path)) return;
  fileDialog_.last.fileName = *path;
  const configload::ViewedKinds kinds = configload::ViewConfigFile(s_, ReadConfigDocument(*path), Channel(main_.OutputTab()));
  dialog_.Tuner = kinds.Tuner;
  dialog_.Modulatore = kinds.Modulatore;
  main_.ShowModal(dialog_);
  if (main_.RunEnding()) return;
  main_.Activate();
}
