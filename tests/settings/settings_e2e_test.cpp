// The device-settings dialogs end to end: the configurator in the process,
// offscreen, on a pseudo-terminal to the simulated unit; each dialog's line on
// the wire as the unit logged it and the unit's read-back shown at the next
// opening.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "mainwindow/mainwindow_fixture.h"
#include "ui/widgets/channeltabs.h"
#include "ui/widgets/keyedstatusbar.h"
#include "settings/frmfreechannel.h"
#include "settings/frmlistlcn.h"
#include "settings/frmnit.h"
#include "settings/frmnitgenerator.h"
#include "settings/frmworkingmode.h"
#include "settings/settingscommands.h"
#include "support/modaldriver.h"

namespace {

class SettingsEndToEnd : public MainWindow {
 protected:
  // A profile file over a built-in one.
  QString profile(const QString& name, const QByteArray& unitLines) {
    const QString path = root() + "/" + name + ".ini";
    writeBytes(path, "[unit]\r\n" + unitLines);
    return path;
  }
  void start(const QString& profileName) {
    logPath = root() + "/unit.log";
    startOnUnit(profileName, {"--log", logPath});
  }
  // The log: "> LINE" received, "< LINE" sent.
  QStringList log() const {
    QFile f(logPath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (!l.trimmed().isEmpty()) out << QString::fromLatin1(l.trimmed());
    return out;
  }
  // Index of the first log line from `from` on that starts with `prefix`; -1 when none.
  int find(const QString& prefix, int from = 0) const {
    const QStringList l = log();
    for (int i = std::max(0, from); i < l.size(); ++i)
      if (l[i].startsWith(prefix)) return i;
    return -1;
  }
  // The unit has been read: identity, modes and the output lists.
  bool waitRead(const QString& serial) {
    return waitFor([&] { return state.DeviceSerial == serial && find("> GETLISTCHANNEL") >= 0; }, 30000) &&
           waitFor([&] { return state.CommandState == kStateIdle; }, 5000);
  }
  template <class D>
  D& dialog(const char* name) {
    return *dynamic_cast<D*>(windows->Dialog(QLatin1String(name)));
  }
  template <class D>
  bool run(D& d, void (SettingsCommands::*command)(), const std::function<void(ModalDriver&)>& steps) {
    ModalDriver driver(d);
    return driver.Run([&] { (windows->Settings().*command)(); }, [&](ModalDriver& m) {
      // Focus and the boxes' leave rules need the dialog to be the active window.
      d.activateWindow();
      QCoreApplication::processEvents();
      steps(m);
    });
  }

  QString logPath;
};

TEST_F(SettingsEndToEnd, WorkingModeOnTheTwinUnit) {
  start("twin");
  ASSERT_TRUE(waitRead("SIM00002"));
  auto& d = dialog<frmWorkingMode>("frmWorkingMode");
  const int before = log().size();
  ASSERT_TRUE(run(d, &SettingsCommands::cmdWorkingMode_Click, [&](ModalDriver& m) {
    auto* modulator = m.Find<QComboBox>("cmbWorkingModulator");
    EXPECT_EQ(modulator->currentIndex(), 0);
    modulator->setCurrentIndex(1);
    emit modulator->activated(1);
    m.Click("cmdApply");
  }));
  const int set = [&] {
    int i = -1;
    waitFor([&] { return (i = find("> SETMODE", before)) >= 0; }, 5000);
    return i;
  }();
  ASSERT_GE(set, 0);
  EXPECT_EQ(log()[set], "> SETMODE microchip, 0, 1, 0, 0");
  ASSERT_TRUE(waitFor([&] { return find("> GETMODE", set) >= 0; }, 5000));
  ASSERT_TRUE(waitFor([&] { return state.CommandState == kStateIdle && state.RequestSetMode == kFalse; }, 5000));
  EXPECT_EQ(state.WorkingModulator, 1);
  // The read-back shows at the next opening.
  ASSERT_TRUE(run(d, &SettingsCommands::cmdWorkingMode_Click, [&](ModalDriver& m) {
    EXPECT_EQ(m.Find<QComboBox>("cmbWorkingModulator")->currentText(), "DVB-C");
    m.Click("cmdExit");
  }));
}

TEST_F(SettingsEndToEnd, FreeChannelsOnTheHotelUnitReadBackAfterOneSecond) {
  start("hotel");
  ASSERT_TRUE(waitRead("SIM00005"));
  ASSERT_TRUE(waitFor([&] { return state.FreeChannelCount[0] == 4; }, 5000));
  auto& d = dialog<frmFreeChannel>("frmFreeChannel");
  const int before = log().size();
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(run(d, &SettingsCommands::menuFreeChannel_Click, [&](ModalDriver& m) {
    auto* box = m.Find<QComboBox>("cmbFreeChannel");
    EXPECT_EQ(box->currentText(), "8");
    box->setCurrentIndex(5);
    emit box->activated(5);
    m.Click("cmdApply");
  }));
  // The engine runs only inside the event loop, and the unit logs its "OK"
  // before it sends it: the engine took the "OK" no sooner than the last
  // time the loop was entered before the line was seen in the log. The
  // second is measured from there, so however late this loop comes round on
  // a loaded machine, it cannot make the wait look shorter than it was.
  int set = -1;
  qint64 ok = 0;
  const auto okLogged = [&] { return (set = find("> SETFREECHANNEL", before)) >= 0 && find("< OK", set) >= 0; };
  while (!okLogged() && clock.elapsed() < 10000) {
    ok = clock.elapsed();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  ASSERT_TRUE(okLogged());
  EXPECT_EQ(log()[set], "> SETFREECHANNEL 6, 4");
  int get = -1;
  ASSERT_TRUE(waitFor([&] { return (get = find("> GETFREECHANNEL", set)) >= 0; }, 5000));
  // Both clocks count whole milliseconds.
  EXPECT_GE(clock.elapsed() - ok, 998);
  ASSERT_TRUE(waitFor([&] { return state.CommandState == kStateIdle; }, 5000));
  EXPECT_EQ(state.FreeChannelCount[0], 6);
  ASSERT_TRUE(run(d, &SettingsCommands::menuFreeChannel_Click, [&](ModalDriver& m) {
    EXPECT_EQ(m.Find<QComboBox>("cmbFreeChannel")->currentText(), "12");
    m.Click("cmdExit");
  }));
}

TEST_F(SettingsEndToEnd, NitLinesByVersion) {
  const struct {
    const char* software;
    const char* expected;
  } cases[] = {
      {"6.12", "> SETNIT 0, 1, 4660, 0, 0"},
      {"6.50", "> SETNIT 0, 1, 4660, 0, 0, Hotel North"},
      {"7.20", "> SETNIT 0, 8572, 12345, 12289, 40, Hotel North"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.software);
    if (windows) {
      windows->Main().StopLinks();
      windows.reset();
      app.reset();
      unit->terminate();
      unit->waitForFinished(5000);
      state = AppState();
    }
    start(profile(QStringLiteral("nit") + c.software, QByteArray("base=twin\r\nserial=12345\r\nsoftware=") + c.software + "\r\n"));
    ASSERT_TRUE(waitRead("12345")) << state.DeviceSerial.toStdString() << " " << log().join(" | ").right(600).toStdString();
    const bool generator = QString(c.software) == "7.20";
    ModalDialog& d = generator ? static_cast<ModalDialog&>(dialog<frmNITgenerator>("frmNITgenerator"))
                               : static_cast<ModalDialog&>(dialog<frmNIT>("frmNIT"));
    const int before = log().size();
    ASSERT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
      if (generator) {
        m.Click("cmdDefault");
      } else {
        if (m.Find<QLineEdit>("txtNetworkId")->text().isEmpty()) m.Click("chkNetworkId");
        if (!m.Find<QLineEdit>("txtTransportId")->text().isEmpty()) m.Click("chkTransportId");
        m.Find<QLineEdit>("txtNetworkId")->selectAll();
        m.Type("txtNetworkId", "4660");
      }
      m.Find<QLineEdit>("txtNetworkName")->setFocus();
      m.Find<QLineEdit>("txtNetworkName")->selectAll();
      m.Type("txtNetworkName", "Hotel North");
      m.Click("cmdChange");
    }));
    int set = -1;
    ASSERT_TRUE(waitFor([&] { return (set = find("> SETNIT", before)) >= 0; }, 5000));
    EXPECT_EQ(log()[set], c.expected);
    // The engine reports the write (later commands overwrite the message).
    EXPECT_TRUE(waitFor([&] { return windows->Main().StatusBar().panelText("Msg") == "NIT write OK."; }, 5000));
    // Accepted, and the channel's NIT read back.
    ASSERT_TRUE(waitFor([&] { return find("> GETNIT", set) >= 0; }, 5000));
    ASSERT_TRUE(waitFor([&] { return state.CommandState == kStateIdle; }, 5000));
    if (generator) {
      EXPECT_EQ(state.NitGenerator[0].TransportId, 12345);
      EXPECT_EQ(state.NitGenerator[0].NetworkName, "Hotel North");
    } else {
      EXPECT_EQ(state.Nit[0].NetworkId, 4660);
    }
  }
}

TEST_F(SettingsEndToEnd, LcnTableAndResetOnTheHotelUnit) {
  start("hotel");
  ASSERT_TRUE(waitRead("SIM00005"));
  ASSERT_TRUE(waitFor([&] { return state.PositionTable[0][0].Lcn == 1 && state.CommandState == kStateIdle; }, 10000));
  auto& d = dialog<frmListLcn>("frmListLcn");
  int before = log().size();
  ASSERT_TRUE(run(d, &SettingsCommands::menuLcnTable_Click, [&](ModalDriver& m) {
    auto* first = m.Find<QComboBox>("cmbLcnService(0)");
    EXPECT_EQ(first->currentText(), "LCN 1");
    first->setCurrentIndex(21);
    emit first->activated(21);
    m.Click("cmdApply");
  }));
  int set = -1;
  ASSERT_TRUE(waitFor([&] { return (set = find("> SERVICEADDLCNTABLE", before)) >= 0; }, 5000));
  EXPECT_TRUE(log()[set].startsWith("> SERVICEADDLCNTABLE 0, 21, 2, 3, 4, 5, 6, 7, 8")) << log()[set].toStdString();
  ASSERT_TRUE(waitFor([&] { return find("> GETLISTCHANNEL", set) >= 0; }, 5000));
  ASSERT_TRUE(waitFor([&] { return state.PositionTable[0][0].Lcn == 21 && state.CommandState == kStateIdle; }, 5000));
  ASSERT_TRUE(run(d, &SettingsCommands::menuLcnTable_Click, [&](ModalDriver& m) {
    EXPECT_EQ(m.Find<QComboBox>("cmbLcnService(0)")->currentText(), "LCN 21");
    m.Click("cmdCancel");
  }));

  // Reset: only the reset goes out.
  notifier.answer = true;
  before = log().size();
  ASSERT_TRUE(run(d, &SettingsCommands::menuLcnTable_Click, [&](ModalDriver& m) { m.Click("cmdReset"); }));
  int reset = -1;
  ASSERT_TRUE(waitFor([&] { return (reset = find("> SERVICERESETLCN", before)) >= 0; }, 5000));
  EXPECT_EQ(log()[reset], "> SERVICERESETLCN 0");
  ASSERT_TRUE(waitFor([&] { return state.PositionTable[0][0].Lcn == 0 && state.CommandState == kStateIdle; }, 5000));
  EXPECT_EQ(find("> SERVICEADDLCNTABLE", before), -1);
  ASSERT_TRUE(run(d, &SettingsCommands::menuLcnTable_Click, [&](ModalDriver& m) {
    EXPECT_EQ(m.Find<QComboBox>("cmbLcnService(0)")->currentText(), "-");
    m.Click("cmdCancel");
  }));
}

}  // namespace
