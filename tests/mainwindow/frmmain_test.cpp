// The main window in the process, offscreen: its first show offline, and a
// complete read of the simulated two-input unit with two CI slots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include "ui/display/indicators.h"
#include "ui/display/languagelayout.h"
#include "mainwindow/mainwindow_fixture.h"
#include "ui/widgets/channeltabs.h"
#include "ui/widgets/keyedstatusbar.h"
#include "ui/widgets/ledround.h"
#include "services/servicekeys.h"
#include "state/capabilities.h"

namespace {
// One refresh tick is run by hand before checking, so the tab captions and status panels come from
// the offline records. Both input tabs stay visible while the second output tab is hidden.
TEST_F(MainWindow, FirstShowWithoutAUnit) {
  start("");
  ASSERT_TRUE(window->isVisible());
  window->TimerRefresh_Timer();
  ChannelTabs& in = window->TableInput();
  ChannelTabs& out = window->TableOutput();
  EXPECT_EQ(in.TabCaption(0), "DVB-S/S2 - Input A");
  EXPECT_TRUE(in.TabVisible(1));
  EXPECT_EQ(in.TabCaption(1), "DVB-S/S2 - Input B");
  EXPECT_EQ(out.TabCaption(0), "DVB-T - Output");
  EXPECT_FALSE(out.TabVisible(1));
  EXPECT_EQ(window->StatusBar().panelText("Serial"), "NONE");
  EXPECT_EQ(window->StatusBar().panelText("Msg"), "Disconnected from Tamsu Configurator.");
  EXPECT_EQ(window->StatusBar().panelTextAt(1), "Command:");
  // Every tune and service button of both channels must be disabled while no unit is connected.
  // The ASSERT on each lookup ends the test at a missing name instead of dereferencing null.
  for (const char* name : {"cmdTuneIn(0)", "cmdTuneIn(1)", "cmdTuneOut(0)", "cmdTuneOut(1)", "cmdAddService(0)",
                           "cmdAddService(1)", "cmdRemoveService(0)", "cmdRemoveService(1)", "cmdRemoveAllService(0)",
                           "cmdRemoveAllService(1)"}) {
    const auto* b = window->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->isEnabled()) << name;
  }
  // The title is compared with what display::TitleBarText computes from the same state, so only
  // its prefix is pinned as a fixed string.
  EXPECT_EQ(window->windowTitle(), display::TitleBarText(state));
  EXPECT_TRUE(window->windowTitle().startsWith("Tamsu Configurator "));
  // The Serial menu offers "None" only, checked.
  EXPECT_TRUE(window->Action("cmdCOM(0)")->isChecked());
  // Entries 1 through 16 of the Serial menu are hidden, leaving entry 0 as the only visible
  // choice.
  for (int n = 1; n <= 16; ++n) EXPECT_FALSE(window->Action(QString("cmdCOM(%1)").arg(n))->isVisible());
  // Offline ticks keep the engine parked and the status picture at "offline".
  for (int k = 0; k < 5; ++k) window->TimerSerial_Timer();
  // Five serial ticks with no port must leave the command state at kStateParked and the Status
  // panel at the same picture index.
  EXPECT_EQ(window->StatusBar().panelPicture("Status"), 1);
  EXPECT_EQ(state.CommandState, kStateParked);
}

// The second channel's panels are built when their page first comes to the
// front, with what the records asked of them before: the captions and lists
// of a language chosen meanwhile, and their place in the keyboard order.
TEST_F(MainWindow, SecondChannelsPanelsAreBuiltWhenFirstShownWithTheRecordsKept) {
  // start("") builds only channel 0's panels; channel 1's wait until its tab is shown.
  start("");
  ASSERT_FALSE(window->PanelsBuilt(1));
  ASSERT_TRUE(window->PanelsBuilt(0));
  // What other windows connect to is there from the start, on no screen.
  auto* tuneIn = qobject_cast<QPushButton*>(window->Named("cmdTuneIn(1)"));
  ASSERT_NE(tuneIn, nullptr);
  EXPECT_FALSE(tuneIn->isEnabled());
  EXPECT_FALSE(tuneIn->isVisible());
  EXPECT_FALSE(window->PanelsBuilt(1));
  // Choosing language 3 while page 1 is hidden must not force the build; its captions are checked
  // once the page appears.
  window->cmdLanguage_Click(3);
  ASSERT_FALSE(window->PanelsBuilt(1));

  // Bringing tab 1 to the front is what builds the panels. processEvents lets the show events run
  // before visibility is checked.
  ASSERT_TRUE(window->TableInput().SetTab(1));
  ASSERT_TRUE(window->PanelsBuilt(1));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->findChild<QTreeWidget*>("TreeViewInput(1)")->isVisible());
  EXPECT_TRUE(tuneIn->isVisible());

  // Expected captions are recomputed from the state with ComputeLanguageLayout. Only
  // second-channel names are compared: those ending in _B or (1), or containing _B_. Objects that
  // are not labels, buttons or group boxes are skipped.
  const display::LanguageLayout layout = display::ComputeLanguageLayout(state, false);
  int checked = 0;
  for (const display::NamedText& c : layout.captions) {
    if (!c.name.endsWith("_B") && !c.name.endsWith("(1)") && !c.name.contains("_B_")) continue;
    QObject* o = window->findChild<QObject*>(c.name);
    ASSERT_NE(o, nullptr) << c.name.toStdString();
    QString shown;
    if (auto* l = qobject_cast<QLabel*>(o)) shown = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(o)) shown = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(o)) shown = g->title();
    else continue;
    EXPECT_EQ(shown, c.text) << c.name.toStdString();
    ++checked;
  }
  // Requiring more than five matches keeps the filter above from passing by matching nothing.
  EXPECT_GT(checked, 5);
  // Each combo in the layout must hold exactly the listed number of items with the first one
  // selected, so the deferred build must have applied the fill.
  for (const display::ComboFill& fill : layout.combos) {
    auto* box = window->findChild<QComboBox*>(fill.name);
    ASSERT_NE(box, nullptr) << fill.name.toStdString();
    EXPECT_EQ(box->count(), fill.items.size()) << fill.name.toStdString();
    EXPECT_EQ(box->currentIndex(), 0) << fill.name.toStdString();
  }

  // Tab goes through both channels' controls in the order they were laid
  // out, then to the focus keeper, as when all were built at once.
  QStringList expected;
  for (const char* page : {"(0)", "(1)"}) {
    for (const char* name : {"cmdTuneIn", "cmdAddService", "cmbServiceCA", "cmbServiceType", "TreeViewInput"})
      expected << QLatin1String(name) + QLatin1String(page);
    for (const char* name : {"cmdTuneOut", "cmdRemoveService", "cmdRemoveAllService", "TreeViewOutput"})
      expected << QLatin1String(name) + QLatin1String(page);
  }
  expected << "cmdFocus";
  // Walking nextInFocusChain from the window until it comes back to the window visits the focus
  // ring once. Only names in expected are kept, so other widgets between them do not affect the
  // comparison.
  QStringList chain;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
    if (expected.contains(w->objectName())) chain << w->objectName();
  EXPECT_EQ(chain, expected);
}

// Language 1 sets the code to "ita" and moves the menu check. The first eight characters of the
// tab caption stay the same, while cmdAddService(0) must lose its default wording.
TEST_F(MainWindow, LanguageMenuRecaptionsAtOnceAndSecondActivationDoesNotReconnect) {
  start("");
  window->cmdLanguage_Click(1);
  EXPECT_EQ(state.LanguageCode, "ita");
  EXPECT_TRUE(window->Action("cmdLanguage(1)")->isChecked());
  EXPECT_FALSE(window->Action("cmdLanguage(0)")->isChecked());
  EXPECT_EQ(window->TableInput().TabCaption(0).left(8), "DVB-S/S2");
  EXPECT_NE(window->findChild<QPushButton*>("cmdAddService(0)")->text(), "Add Service");
  const QString msg = window->StatusBar().panelText("Msg");
  // Activating the window again must leave the Msg panel text exactly as it was.
  window->Activate();
  EXPECT_EQ(window->StatusBar().panelText("Msg"), msg);
  // Each cmdSplash click flips ShowSplash between 0 and 1 and keeps the menu check in step, so two
  // clicks return it to the starting value.
  ASSERT_EQ(state.ShowSplash, 0);  // as config.ini has it
  window->cmdSplash_Click();
  EXPECT_EQ(state.ShowSplash, 1);
  EXPECT_TRUE(window->Action("cmdSplash")->isChecked());
  window->cmdSplash_Click();
  EXPECT_EQ(state.ShowSplash, 0);
  EXPECT_FALSE(window->Action("cmdSplash")->isChecked());
}

// For each case the request flags are cleared and PollIndex is set to 9 so a reset shows. Refresh
// and Advanced must both raise RequestVersion and restart polling at 0. They request a reload of
// input B only when InputType[1] is not "NONE": "DTT" gives {kTrue, kTrue}, "NONE" gives {kTrue,
// kFalse}.
TEST_F(MainWindow, RefreshAndAdvancedReadTheUnitAgainFromSlotZero) {
  start("");
  const struct {
    const char* inputB;
    bool advanced;
    ChannelFlag reload;
  } cases[] = {
      {"NONE", false, {kTrue, kFalse}},
      {"DTT", false, {kTrue, kTrue}},
      {"NONE", true, {kTrue, kFalse}},
      {"SAT", true, {kTrue, kTrue}},
  };
  for (const auto& c : cases) {
    state.InputType[1] = QString::fromLatin1(c.inputB);
    state.RequestVersion = kFalse;
    state.RequestInputReload = {kFalse, kFalse};
    state.PollIndex = 9;
    // The cases run in sequence, so the two Advanced clicks flip AdvancedMode one way and then
    // back. Each click is therefore checked against the value just before it.
    const int16_t advancedBefore = state.AdvancedMode;
    if (c.advanced) {
      window->cmdAdvanced_Click();
      EXPECT_NE(state.AdvancedMode, advancedBefore);
    } else {
      window->cmdRefresh_Click();
    }
    EXPECT_EQ(state.RequestVersion, kTrue) << c.inputB << c.advanced;
    EXPECT_EQ(state.RequestInputReload, c.reload) << c.inputB << c.advanced;
    EXPECT_EQ(state.PollIndex, 0) << c.inputB << c.advanced;
  }
}

// With language 3 ("deu") chosen, indexes -1 and 5 must leave both the code and the menu check
// unchanged.
TEST_F(MainWindow, LanguageMenuOutsideTheFiveChangesNothing) {
  start("");
  window->cmdLanguage_Click(3);
  ASSERT_EQ(state.LanguageCode, "deu");
  for (int k : {-1, 5}) {
    window->cmdLanguage_Click(k);
    EXPECT_EQ(state.LanguageCode, "deu") << k;
    EXPECT_TRUE(window->Action("cmdLanguage(3)")->isChecked()) << k;
  }
}

// A simulated twin unit is started at a path under root(), and start maps port 3 to that path.
TEST_F(MainWindow, ReadsTheWholeTwinUnit) {
  const QString pty = root() + "/unit";
  startUnit(pty, "twin");
  start("3=" + pty);
  ASSERT_EQ(state.SerialPort, 3);
  EXPECT_EQ(window->StatusBar().panelText("Serial"), "COM3");
  // complete waits for everything at once: the serial number, the four tree counts (9 and 8 input,
  // 4 and 3 output), both slots' CA ids, an audio mask and channel B's NIT name. These arrive at
  // different points of the poll. On time-out, the message prints the tree counts reached.
  const auto complete = [this] {
    return state.DeviceSerial == "SIM00002" && window->Trees().TreeViewInput[0].Count() == 9 &&
           window->Trees().TreeViewInput[1].Count() == 8 && window->Trees().TreeViewOutput[0].Count() == 4 &&
           window->Trees().TreeViewOutput[1].Count() == 3 && state.CiSlot[0].CaSystemIdsValid == kTrue && state.CiSlot[1].CaSystemIdsValid == kTrue &&
           state.CiSlot[0].AudioMaskList[0].Service == "203" && state.NitGenerator[1].NetworkName == "Twin B";
  };
  ASSERT_TRUE(waitFor(complete, 30000)) << "trees " << window->Trees().TreeViewInput[0].Count() << "/"
                                        << window->Trees().TreeViewInput[1].Count() << " out "
                                        << window->Trees().TreeViewOutput[0].Count() << "/"
                                        << window->Trees().TreeViewOutput[1].Count();
  // Identity and modes.
  EXPECT_EQ(state.HardwareVersion, "5.00");
  EXPECT_EQ(state.SoftwareVersion, "7.20");
  EXPECT_EQ(state.InputType[0], "SAT");
  EXPECT_EQ(state.InputType[1], "DTT");
  EXPECT_EQ(state.CamType, "CAMTWIN");
  EXPECT_EQ(state.WorkingMode, "REMULTIPLEXER");
  EXPECT_EQ(state.HasTwinInput, kTrue);
  // Tuners and modulator.
  EXPECT_EQ(state.Input[0].SatFrequency, 11112);
  EXPECT_EQ(state.Input[0].SatSymbolRate, 27500);
  EXPECT_FLOAT_EQ(state.Input[1].DttFrequency, 474.0f);
  EXPECT_FLOAT_EQ(state.Output[0].DvbtFrequency, 642.0f);
  // NIT (generator layout from 7.2), CAM working mode, modules and CA ids, audio masks.
  EXPECT_EQ(state.NitGenerator[0].OriginalNetworkId, 8916);
  EXPECT_EQ(state.NitGenerator[0].NetworkName, "Twin A");
  EXPECT_EQ(state.CiSlot[0].CamMode, 1);
  EXPECT_EQ(state.CiSlot[0].ModuleName, "Simulated CAM A");
  EXPECT_EQ(state.CiSlot[1].ModuleName, "Simulated CAM B");
  // CA system ids are compared as whole vectors, so both order and count matter.
  EXPECT_EQ(state.CiSlot[0].CaSystemIds, (std::vector<int32_t>{0x0100, 0x0500, 0x0B00}));
  EXPECT_EQ(state.CiSlot[1].CaSystemIds, (std::vector<int32_t>{0x0D00, 0x1800}));
  EXPECT_EQ(state.CiSlot[0].AudioMaskList[0].Mask, 3);
  // The status display offers the NIT menu where the engine reads the NIT.
  ASSERT_TRUE(OffersNitMenu(state));
  ASSERT_TRUE(waitFor([this] { return window->Action("cmdNIT")->isEnabled(); }, 2000));
  // The trees hold the unit's services: the output line of a routed, descrambled service.
  const ServiceTree& outA = window->Trees().TreeViewOutput[0];
  // The search runs over nodes 1 to Count, so nodes are numbered from 1 here. On failure the
  // message shows node 3's text.
  bool premium = false;
  for (int p = 1; p <= outA.Count(); ++p)
    premium = premium || outA.NodeAt(p)->Text.contains("[203] Premium Movies - on Channel [2]");
  EXPECT_TRUE(premium) << outA.NodeAt(3)->Text.toStdString();
  // FindNodeByKey must find ServiceNodeKey(1, "304") in input B's tree; a result of 0 counts as
  // not found.
  EXPECT_NE(FindNodeByKey(window->Trees().TreeViewInput[1], ServiceNodeKey(1, "304")), 0);

  // The panels show it after the next refresh ticks.
  ASSERT_TRUE(waitFor([this] { return label("lblTuner1_A").contains("11112"); }, 5000)) << label("lblTuner1_A").toStdString();
  EXPECT_TRUE(label("lblModulator1_A").contains("642.000")) << label("lblModulator1_A").toStdString();
  EXPECT_TRUE(label("lblTuner1_B").contains("474.000")) << label("lblTuner1_B").toStdString();
  EXPECT_EQ(window->TableInput().TabCaption(1), "DVB-T/T2 - Input B");
  EXPECT_TRUE(window->TableOutput().TabVisible(1));
  ASSERT_TRUE(waitFor([this] { return window->findChild<LedRound*>("ledTunerLocked_A")->Lit(); }, 5000));
  EXPECT_TRUE(label("lblInputBitrateInput_A").endsWith("Mbps"));
  // With the unit read, the Status panel must show picture index 5 rather than the offline index
  // 1.
  EXPECT_EQ(window->StatusBar().panelPicture("Status"), 5);
  EXPECT_TRUE(window->findChild<QPushButton*>("cmdTuneIn(0)")->isEnabled());
}
}  // namespace
