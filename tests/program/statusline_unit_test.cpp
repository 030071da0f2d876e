// The status line after a change the unit refused: the configurator's windows
// in this process, the simulated unit on a pseudo-terminal, refusing TUNER,
// leaving CHANNEL unanswered and refusing SETNIT once each. The failure, with
// its red picture, must outlast the read-backs and polls that follow it, and
// give way to the next command the user starts.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>

#include "app/filehelpers.h"
#include "mainwindow/mainwindow_fixture.h"
#include "ui/widgets/keyedstatusbar.h"
#include "settings/frmnitgenerator.h"
#include "settings/settingscommands.h"
#include "state/pictures.h"
#include "support/modaldriver.h"
#include "tuning/gui/tuningdialog.h"

namespace {

class StatusLineOnTheUnit : public MainWindow {
 protected:
  void Start() {
    log_ = root() + "/unit.log";
    startOnUnit("twin", {"--log", log_, "--fault", "error@TUNER/1", "--fault", "noreply@CHANNEL/1", "--fault",
                         "error@SETNIT/1"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitFor([this] {
      return state.DeviceSerial == "SIM00002" && Received().contains("GETLISTCHANNEL 1") &&
             state.CommandState == kStateIdle && Button("cmdTuneIn(0)")->isEnabled() &&
             Button("cmdTuneOut(0)")->isEnabled();
    }, 30000));
  }
  QStringList Received() const {
    QFile f(log_);
    QStringList lines;
    if (!f.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (l.startsWith("> ")) lines << QString::fromLatin1(l.mid(2)).trimmed();
    return lines;
  }
  // Waits until the unit has received, from its line `from` on, a line
  // starting with each of `words` (in any order), then one starting with each
  // of `then` in this order after all of those; returns the index after the
  // last, or -1.
  qsizetype Received(const QStringList& words, qsizetype from, const QStringList& then = {}) {
    qsizetype at = -1;
    waitFor([&] {
      const QStringList lines = Received();
      qsizetype k = from;
      for (const QString& w : words) {
        qsizetype found = from;
        while (found < lines.size() && !lines[found].startsWith(w)) ++found;
        if (found == lines.size()) return false;
        k = std::max(k, found + 1);
      }
      for (const QString& w : then) {
        while (k < lines.size() && !lines[k].startsWith(w)) ++k;
        if (k == lines.size()) return false;
        ++k;
      }
      at = k;
      return true;
    });
    return at;
  }
  QPushButton* Button(const char* name) { return qobject_cast<QPushButton*>(window->Named(QLatin1String(name))); }
  QString Msg() const { return window->StatusBar().panelText("Msg"); }
  int Picture() const { return window->StatusBar().panelPicture("Status"); }
  static QString Failure(int text) { return GetLangString("eng", text) + " !!!"; }

  // A main-window button whose command shows a tuning dialog; Tune in it.
  void Tune(const char* button, const char* dialogName) {
    auto* dialog = dynamic_cast<TuningDialogBase*>(windows->Dialog(QLatin1String(dialogName)));
    ASSERT_NE(dialog, nullptr) << dialogName;
    ModalDriver driver(*dialog);
    EXPECT_TRUE(driver.Run([&] { Button(button)->click(); }, [dialog](ModalDriver&) { dialog->TuneButton()->click(); }));
  }

  // From the failing line (the unit's line `failed`) on, the read-backs
  // `readBacks` and then two periodic polls have run: the failure is still
  // shown, with the red picture, while the unit answers.
  void ExpectHeld(qsizetype failed, const QStringList& readBacks, int failureText) {
    const qsizetype after = Received(readBacks, failed, {"STATUS", "STATUS"});
    ASSERT_GE(after, 0) << Received().mid(failed).join(" | ").toStdString();
    EXPECT_EQ(Msg(), Failure(failureText));
    EXPECT_EQ(Picture(), picture::kOffline);
    // The engine's own picture is that of a unit that answers.
    EXPECT_NE(state.StatusIcon, picture::kOffline);
  }

  QString log_;
};

TEST_F(StatusLineOnTheUnit, ARefusedChangeStaysShownUntilTheUserStartsAnotherCommand) {
  Start();
  if (HasFatalFailure()) return;

  // Tune In of input B, refused: the tuner, both lists and the NIT are read back.
  qsizetype from = Received().size();
  Tune("cmdTuneIn(1)", "frmSintoniaDTT");
  const qsizetype tuner = Received({"TUNER 1,"}, from);
  ASSERT_GE(tuner, 0);
  ExpectHeld(tuner, {"GETTUNER 1", "GETLISTCHANNEL 1", "GETLISTTUNER 1", "GETNIT 1"}, 115);

  // Tune Out, the next command: its own word replaces the failure at once;
  // the unit then leaves CHANNEL unanswered, and the modulator and both
  // input lists are read back.
  from = Received().size();
  Tune("cmdTuneOut(0)", "frmSintoniaTV");
  EXPECT_EQ(Msg(), GetLangString("eng", 111) + " ...");
  EXPECT_NE(Picture(), picture::kOffline);
  const qsizetype channel = Received({"CHANNEL "}, from);
  ASSERT_GE(channel, 0);
  ExpectHeld(channel, {"GETCHANNEL", "GETLISTCHANNEL 0", "GETLISTTUNER 0", "GETLISTTUNER 1"}, 119);

  // NIT, Change with the values shown: refused, and channel A read again
  // from scratch.
  from = Received().size();
  auto& nit = *dynamic_cast<frmNITgenerator*>(windows->Dialog("frmNITgenerator"));
  ModalDriver driver(nit);
  ASSERT_TRUE(driver.Run([&] { windows->Settings().cmdNIT_Click(); }, [](ModalDriver& m) { m.Click("cmdChange"); }));
  const qsizetype setNit = Received({"SETNIT 0,"}, from);
  ASSERT_GE(setNit, 0);
  ExpectHeld(setNit, {"VERSION", "GETNIT 0", "GETTUNER 0", "GETCHANNEL", "GETLISTTUNER 0"}, 219);

  // Refresh: the unit is read again, and what that reports takes the place
  // of the failure.
  from = Received().size();
  window->Action("cmdRefresh")->trigger();
  ASSERT_GE(Received({"VERSION", "GETLISTTUNER 0"}, from), 0);
  EXPECT_TRUE(waitFor([this] { return Msg() != Failure(219) && Picture() == picture::kGood; }, 10000))
      << Msg().toStdString() << " " << Picture();
  EXPECT_FALSE(Msg().endsWith(" !!!")) << Msg().toStdString();
}

}  // namespace
