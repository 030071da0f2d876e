// The main window at rest. A status refresh of records that did not change
// repaints nothing and lays nothing out again; a changed live value repaints
// its own control and what lies under it, nothing beside it. With no link up
// the link timer rests; a link that comes up forgets what was raised
// meanwhile, and a port reopened after a time-out forgets nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEvent>
#include <QSet>
#include <QStringList>
#include <functional>

#include "mainwindow/mainwindow_fixture.h"
#include "ui/widgets/ledbar.h"
#include "ui/widgets/ledround.h"
#include "ui/widgets/overflowcounter.h"
#include "ui/widgets/setifchanged.h"
#include "state/pictures.h"

namespace {
void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The widgets of a window that were painted, or asked to lay out their
// children again, since the last clear().
class RepaintLog : public QObject {
 public:
  explicit RepaintLog(QWidget& window) {
    window.installEventFilter(this);
    for (QWidget* w : window.findChildren<QWidget*>()) w->installEventFilter(this);
  }
  void clear() {
    painted.clear();
    relaid.clear();
  }
  static QString Names(const QSet<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets)
      names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    names.sort();
    return names.join(u' ');
  }

  QSet<QWidget*> painted;
  QSet<QWidget*> relaid;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted.insert(static_cast<QWidget*>(o));
    else if (e->type() == QEvent::LayoutRequest) relaid.insert(static_cast<QWidget*>(o));
    return false;
  }
};

// The window shows a connected two-input unit, its links and timers stopped so
// that only the test refreshes the status display.
class QuietMainWindow : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    start("");
    window->StopLinks();
    state.LinkType = 0;
    state.StatusIcon = picture::kGood;
    state.HardwareVersion = "5.00";
    state.SoftwareVersion = "7.20";
    state.DeviceSerial = "SIM00002";
    state.CamType = "CAMTWIN";
    state.InputType = {"SAT", "DTT"};
    state.OutputType = {"DVB-T", "DVB-T"};
    state.HasTwinInput = kTrue;
    state.HotelMode = kTrue;
    state.PasswordEnabled = kTrue;
    InputRecord& in = state.Input[0];
    in.SatFrequency = 11112;
    in.SatSymbolRate = 27500;
    in.SatBitrate = 38500000;
    in.SatLocked = 1;
    in.SatLevel = 20000;
    in.SatQuality = 30000;
    OutputRecord& out = state.Output[0];
    out.DvbtFrequency = 642;
    out.DvbtOutputBitrate = 24000000;
    out.DvbtFifoAverage = 10;
    out.DvbtFifoMax = 20;
    out.DvbtLocked = 1;
    state.Selection[0].RemuxBitrate = 20000000;
    state.Selection[0].OverflowCount = 3;
    state.NitGenerator[0].NetworkId = 8916;
    state.NitGenerator[0].TransportId = 1;
    raiseEveryPanelFlag();
    window->RefreshLanguage();
    refresh();
    refresh();
  }
  void raiseEveryPanelFlag() {
    state.InputDisplayDirty = {kTrue, kTrue};
    state.OutputDisplayDirty = {kTrue, kTrue};
    state.NitDisplayDirty = {kTrue, kTrue};
    state.ModeMenusDirty = kTrue;
    state.PasswordDisplayDirty = kTrue;
    state.HotelDisplayDirty = kTrue;
  }
  void refresh() {
    window->TimerRefresh_Timer();
    Settle();
  }
  template <typename W>
  W* widget(const char* name) {
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Painted: the widget and those it lies on, up to the window.
  static QSet<QWidget*> WithAncestors(QWidget* w) {
    QSet<QWidget*> chain;
    for (; w; w = w->parentWidget()) chain.insert(w);
    return chain;
  }
};

TEST_F(QuietMainWindow, ARefreshOfUnchangedRecordsRepaintsAndRelaysOutNothing) {
  RepaintLog log(*window);
  for (int k = 0; k < 3; ++k) refresh();
  EXPECT_TRUE(log.painted.isEmpty()) << RepaintLog::Names(log.painted).toStdString();
  EXPECT_TRUE(log.relaid.isEmpty()) << RepaintLog::Names(log.relaid).toStdString();

  // Panels redrawn on demand with what they already show change nothing either.
  raiseEveryPanelFlag();
  refresh();
  EXPECT_TRUE(log.painted.isEmpty()) << RepaintLog::Names(log.painted).toStdString();
  EXPECT_TRUE(log.relaid.isEmpty()) << RepaintLog::Names(log.relaid).toStdString();
  EXPECT_EQ(ifchanged::PictureOf(widget<QAbstractButton>("cmdTuneOut(0)")), picture::kHotel);
}

TEST_F(QuietMainWindow, AChangedLiveValueShowsAndRepaintsItsOwnControlOnly) {
  const struct {
    const char* what;
    std::function<void(AppState&)> change;
    const char* control;
    std::function<bool()> shows;
  } cases[] = {
      {"input bitrate", [](AppState& s) { s.Input[0].SatBitrate = 38612000; }, "lblInputBitrateInput_A",
       [this] { return label("lblInputBitrateInput_A") == "38.612 Mbps"; }},
      {"level", [](AppState& s) { s.Input[0].SatLevel = 52000; }, "ledLevel_A",
       [this] { return widget<LedBar>("ledLevel_A")->Position() == 52000; }},
      {"lock lost", [](AppState& s) { s.Input[0].SatLocked = 0; }, "ledTunerLocked_A",
       [this] { return !widget<LedRound>("ledTunerLocked_A")->Lit(); }},
      {"remux bitrate", [](AppState& s) { s.Selection[0].RemuxBitrate = 21250000; }, "lblInputBitrateRemux_A",
       [this] { return label("lblInputBitrateRemux_A") == "21.250 Mbps"; }},
      {"output bitrate", [](AppState& s) { s.Output[0].DvbtOutputBitrate = 31000000; }, "lblInputBitrateOutput_A",
       [this] { return label("lblInputBitrateOutput_A") == "31.000 Mbps"; }},
      {"FIFO average", [](AppState& s) { s.Output[0].DvbtFifoAverage = 80; }, "ledFifoLevelMed_A",
       [this] { return widget<LedBar>("ledFifoLevelMed_A")->Position() == 80; }},
      {"overflow count", [](AppState& s) { s.Selection[0].OverflowCount = 4; }, "counterChannelOverflow_A",
       [this] { return widget<OverflowCounter>("counterChannelOverflow_A")->ShownValue() == 4; }},
      {"output network id", [](AppState& s) { s.NitGenerator[0].NetworkId = 8917; }, "lblNetworkIdOutput_A",
       [this] { return label("lblNetworkIdOutput_A") == "8917"; }},
  };
  RepaintLog log(*window);
  for (const auto& c : cases) {
    log.clear();
    c.change(state);
    refresh();
    QWidget* control = widget<QWidget>(c.control);
    ASSERT_NE(control, nullptr) << c.what;
    EXPECT_TRUE(c.shows()) << c.what;
    EXPECT_TRUE(log.painted.contains(control)) << c.what;
    EXPECT_TRUE(WithAncestors(control).contains(log.painted))
        << c.what << ": " << RepaintLog::Names(log.painted).toStdString();
    // The tab widgets answer a layout request by repainting the whole tab.
    EXPECT_TRUE(log.relaid.isEmpty()) << c.what << ": " << RepaintLog::Names(log.relaid).toStdString();
    // And the value stays put on the next refresh.
    log.clear();
    refresh();
    EXPECT_TRUE(log.painted.isEmpty()) << c.what << ": " << RepaintLog::Names(log.painted).toStdString();
  }
}

// ---- the link timer ----

TEST_F(MainWindow, WithNoLinkUpTheLinkTimerRestsAndStillForgetsWhatIsRaised) {
  start("");
  ASSERT_TRUE(waitFor([this] { return window->LinkTimer().interval() == frmMain::kRestingLinkIntervalMs; }, 2000));
  EXPECT_TRUE(window->LinkTimer().isActive());
  state.RequestGetTuner[0] = kTrue;
  state.DeviceSerial = "stale";
  EXPECT_TRUE(waitFor([this] { return state.RequestGetTuner[0] == kFalse && state.DeviceSerial.isEmpty(); }, 2000));
  EXPECT_EQ(state.StatusIcon, picture::kOffline);
}

TEST_F(MainWindow, ALinkThatComesUpForgetsWhatWasRaisedWhileNoneWasAndWakesTheTimer) {
  const QString pty = root() + "/unit";
  startUnit(pty, "twin");
  start("3=" + pty);
  ASSERT_TRUE(waitFor([this] { return state.DeviceSerial == "SIM00002"; }, 20000));
  EXPECT_EQ(window->LinkTimer().interval(), state.PollInterval);

  window->cmdCOM_Click(0);
  ASSERT_TRUE(waitFor([this] { return window->LinkTimer().interval() == frmMain::kRestingLinkIntervalMs; }, 2000));
  EXPECT_TRUE(state.DeviceSerial.isEmpty());

  // Raised a moment before the port opens, well within one resting interval.
  state.RequestGetTuner[0] = kTrue;
  window->cmdCOM_Click(3);
  EXPECT_EQ(state.RequestGetTuner[0], kFalse);
  // The opener's own requests come after and stay.
  EXPECT_EQ(state.RequestVersion, kTrue);
  EXPECT_EQ(window->LinkTimer().interval(), state.PollInterval);
  EXPECT_TRUE(window->LinkTimer().isActive());
  EXPECT_TRUE(waitFor([this] { return state.DeviceSerial == "SIM00002"; }, 20000));
}

TEST_F(MainWindow, APortReopenedAfterATimeOutForgetsNothing) {
  const QString pty = root() + "/unit";
  startUnit(pty, "twin");
  start("3=" + pty);
  ASSERT_TRUE(waitFor([this] { return state.DeviceSerial == "SIM00002"; }, 20000));
  state.RequestGetTuner[1] = kTrue;
  // The time-out closes and reopens the port in one go: no tick sees it closed.
  window->TimerReset_Timer();
  ASSERT_TRUE(window->RS232().isOpen());
  EXPECT_EQ(state.DeviceSerial, "SIM00002");
  EXPECT_EQ(state.RequestGetTuner[1], kTrue);
  EXPECT_EQ(window->LinkTimer().interval(), state.PollInterval);
}
}  // namespace
