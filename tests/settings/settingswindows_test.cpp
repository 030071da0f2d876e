// The device-settings windows offscreen, opened by their commands from the
// main window: what each sends (or not) after Apply, Exit and Cancel, the
// values a selector cannot show, the NIT editors' boxes and heights, the LCN
// table's rows and Reset, and a dialog ended by the shutdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mainwindow/frmmain.h"
#include "ui/kit/textboxfilter.h"
#include "ui/widgets/channeltabs.h"
#include "ui/widgets/keyedstatusbar.h"
#include "ui/widgets/ledbar.h"
#include "ui/widgets/pipe.h"
#include "settings/frmfreechannel.h"
#include "settings/frmlistlcn.h"
#include "settings/frmmodeswitch.h"
#include "settings/frmnit.h"
#include "settings/frmnitgenerator.h"
#include "settings/frmworkingmode.h"
#include "settings/settingscommands.h"
#include "settings/settingspictures.h"
#include "settings/settingswidgets.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"

namespace {

// Fixture for the settings dialogs. Each test fetches a dialog by its object name and sets the
// shared state records. It then opens the dialog through the same SettingsCommands slot the main
// window uses, and drives it with a ModalDriver until the dialog closes.
class SettingsWindows : public DialogFixture {
 protected:
  // Starts the application, stops the links and fills in the unit's version and serial strings.
  // Several tests below overwrite SoftwareVersion or DeviceSerial, because the dialogs' layouts
  // and defaults depend on them.
  void SetUp() override {
    DialogFixture::SetUp();
    StartUp();
    // Without a unit each tick of the link timer would reset the records the
    // tests set up.
    Windows().Main().StopLinks();
    // These are the defaults for every test that does not set its own; "7.20" is the version the
    // LCN cases use for the layout with rows per free channel.
    state.SoftwareVersion = "7.20";
    state.HardwareVersion = "5.00";
    state.DeviceSerial = "12345";
  }
  template <class D>
  D& dialog(const char* name) {
    // Looks the dialog up by object name among the windows the application built. The cast checks
    // that it is of the expected class, and the EXPECT puts the name in the failure message.
    auto* d = dynamic_cast<D*>(Windows().Dialog(QLatin1String(name)));
    EXPECT_NE(d, nullptr) << name;
    return *d;
  }
  // The command object whose slots open the dialogs, the same one the main window's controls are
  // wired to.
  SettingsCommands& commands() { return Windows().Settings(); }
  // Runs a command with `steps` acting on its dialog.
  template <class D>
  bool run(D& d, void (SettingsCommands::*command)(), const std::function<void(ModalDriver&)>& steps) {
    // The driver is bound to this dialog, so its Find, Click and Type act only on that dialog's
    // children.
    ModalDriver driver(d);
    // The first lambda runs the command, which opens the dialog modally; the second runs while it
    // is open. Every caller expects the Boolean from Run to be true.
    return driver.Run([&] { (commands().*command)(); }, [&](ModalDriver& m) {
      // Focus and the boxes' leave rules need the dialog to be the active window.
      d.activateWindow();
      // Lets the activation take effect before the steps start clicking or typing.
      QCoreApplication::processEvents();
      steps(m);
    });
  }
  template <class T>
  static T* find(ModalDriver& d, const char* name) {
    // Finds a child of the open dialog by object name and type, for the checks inside the steps.
    return d.Find<T>(QLatin1String(name));
  }
};

// ---- table and parental modes -------------------------------------------------

TEST_F(SettingsWindows, ModeSwitchesSendOnlyAfterApplyAndShowTheirPicture) {
  // One row per mode dialog. Both share the frmModeSwitch class and differ only in the command,
  // the selector's name and the AppState member the selector edits.
  const struct {
    const char* dialog;
    void (SettingsCommands::*command)();
    const char* selector;
    // A pointer to member, so the same loop body reads and writes TableMode or ParentalMode.
    uint8_t AppState::*global;
  } cases[] = {{"frmTableMode", &SettingsCommands::cmdTableMode_Click, "cmbTableMode", &AppState::TableMode},
               {"frmParentalMode", &SettingsCommands::cmdParentalMode_Click, "cmbParentalMode", &AppState::ParentalMode}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    auto& d = dialog<frmModeSwitch>(c.dialog);
    // Value 1 selects index 1, whose picture is 2, and index 0 gives picture 1, so the picture is
    // the index plus one.
    state.*c.global = 1;
    // Cleared so the checks after each run show whether that run asked for the mode line.
    state.RequestSetMode = kFalse;
    // Exit after a change: nothing changes, nothing is asked for.
    EXPECT_TRUE(run(d, c.command, [&](ModalDriver& m) {
      auto* box = find<QComboBox>(m, c.selector);
      EXPECT_EQ(box->currentIndex(), 1);
      EXPECT_EQ(d.imgTable()->Picture(), 2);
      // Emits the signal a user pick would; Selector_Click is then called directly, and the
      // picture check after it expects 1.
      box->activated(0);
      d.Selector_Click(0);
      EXPECT_EQ(d.imgTable()->Picture(), 1);
      m.Click("cmdExit");
    }));
    // PressCancel is true after Exit and false after Apply, as the second run checks.
    EXPECT_TRUE(d.PressCancel);
    EXPECT_EQ(state.*c.global, 1);
    EXPECT_EQ(state.RequestSetMode, kFalse);
    // Apply unchanged still asks for the mode line; the next opening shows the value again.
    EXPECT_TRUE(run(d, c.command, [&](ModalDriver& m) {
      EXPECT_EQ(find<QComboBox>(m, c.selector)->currentIndex(), 1);
      m.Click("cmdApply");
    }));
    EXPECT_FALSE(d.PressCancel);
    EXPECT_EQ(state.*c.global, 1);
    EXPECT_EQ(state.RequestSetMode, kTrue);
  }
}

TEST_F(SettingsWindows, AModeTheListCannotShowGoesBackUnchangedUnlessPicked) {
  auto& d = dialog<frmModeSwitch>("frmTableMode");
  // 3 has no entry in the table-mode list, so the selector comes up with no selection (index -1)
  // and picture 0, which still fits the index plus one.
  state.TableMode = 3;
  EXPECT_TRUE(run(d, &SettingsCommands::cmdTableMode_Click, [&](ModalDriver& m) {
    EXPECT_EQ(find<QComboBox>(m, "cmbTableMode")->currentIndex(), -1);
    EXPECT_EQ(d.imgTable()->Picture(), 0);
    m.Click("cmdApply");
  }));
  // Apply leaves the unshowable 3 in place and still raises RequestSetMode.
  EXPECT_EQ(state.TableMode, 3);
  EXPECT_EQ(state.RequestSetMode, kTrue);
}

// ---- working mode ----------------------------------------------------------------

TEST_F(SettingsWindows, WorkingModeCopiesBackOnApplyOnlyAndRefreshesWhileShown) {
  auto& d = dialog<frmWorkingMode>("frmWorkingMode");
  // Two inputs of different kinds with both outputs DVB-T, matrix 0 and modulator 0, give the
  // starting layout the first checks expect.
  state.HasTwinInput = kTrue;
  state.InputType = {"SAT", "DTT"};
  state.OutputType = {"DVB-T", "DVB-T"};
  state.WorkingMatrix = 0;
  state.WorkingModulator = 0;
  // Exit after changing both: nothing goes out.
  EXPECT_TRUE(run(d, &SettingsCommands::cmdWorkingMode_Click, [&](ModalDriver& m) {
    // The refresh timer runs only while the dialog is shown, at 200 ms, and both Exit and Apply
    // stop it again.
    EXPECT_TRUE(d.TimerRefresh().IsActive());
    EXPECT_EQ(d.TimerRefresh().IntervalMs(), 200);
    // Two inputs, matrix 0: two straight pipes and the two channel frames.
    EXPECT_TRUE(find<QWidget>(m, "frmInputB")->isVisibleTo(&d));
    EXPECT_TRUE(find<Pipe>(m, "pipeSingle(1)")->isVisibleTo(&d));
    EXPECT_FALSE(find<Pipe>(m, "pipeTwin(3)")->isVisibleTo(&d));
    EXPECT_TRUE(find<QGroupBox>(m, "frmTwin(1)")->isVisibleTo(&d));
    EXPECT_EQ(find<settings::PictureBox>(m, "imgOutput")->Picture(), 2);
    EXPECT_EQ(find<settings::PictureBox>(m, "imgInputA")->Picture(), 6);
    // Both selectors move to index 1, but the pipes, frames and labels are redrawn only by the
    // refresh handler.
    d.cmbWorkingMode_Click(1);
    d.cmbWorkingModulator_Click(1);
    // The choice shows at the next tick.
    EXPECT_TRUE(find<Pipe>(m, "pipeSingle(1)")->isVisibleTo(&d));
    // The tick handler is called by hand instead of waiting 200 ms, so the result does not depend
    // on timing.
    d.TimerRefresh_Timer();
    EXPECT_FALSE(find<Pipe>(m, "pipeSingle(1)")->isVisibleTo(&d));
    EXPECT_TRUE(find<Pipe>(m, "pipeTwin(3)")->isVisibleTo(&d));
    EXPECT_TRUE(find<QGroupBox>(m, "frmSingle")->isVisibleTo(&d));
    EXPECT_EQ(find<QGroupBox>(m, "frmSingle")->title(), "DVB-C - Output");
    // After the tick the single output frame reads "DVB-C - Output" with a maximum bitrate of
    // "51.290 Mbit/s" and picture 3.
    EXPECT_EQ(find<QLabel>(m, "lblMaxBitrate")->text(), "51.290 Mbit/s");
    EXPECT_EQ(find<settings::PictureBox>(m, "imgOutput")->Picture(), 3);
    m.Click("cmdExit");
  }));
  EXPECT_FALSE(d.TimerRefresh().IsActive());
  EXPECT_TRUE(d.PressCancel);
  EXPECT_EQ(state.RequestSetMode, kFalse);
  // The matrix stays 0 because Exit copies nothing back.
  EXPECT_EQ(state.WorkingMatrix, 0);
  // The next opening shows the unit's values again; Apply unchanged still sends.
  EXPECT_TRUE(run(d, &SettingsCommands::cmdWorkingMode_Click, [&](ModalDriver& m) {
    // The selectors reopen at the state's 0, not at the 1 picked before Exit.
    EXPECT_EQ(find<QComboBox>(m, "cmbWorkingMode")->currentIndex(), 0);
    EXPECT_EQ(find<QComboBox>(m, "cmbWorkingModulator")->currentIndex(), 0);
    m.Click("cmdApply");
  }));
  EXPECT_FALSE(d.TimerRefresh().IsActive());
  EXPECT_EQ(state.RequestSetMode, kTrue);
  EXPECT_EQ(state.WorkingMatrix, 0);
  EXPECT_EQ(state.WorkingModulator, 0);
}

TEST_F(SettingsWindows, WorkingModeOneInputDvbsAndOldSoftware) {
  auto& d = dialog<frmWorkingMode>("frmWorkingMode");
  state.HasTwinInput = kFalse;
  state.InputType = {"DTT", "NONE"};
  state.OutputType = {"DVB-T", "NONE"};
  // With one input and version 7.00 the checks below expect the mode and modulator frames, the
  // bitrate label and the second input frame all hidden.
  state.SoftwareVersion = "7.00";
  state.WorkingMatrix = 2;     // no entry for it
  state.WorkingModulator = 2;  // DVB-S: shown, not offered
  // With a DTT level of 0, input A's level bar is still laid out with a maximum of 100 and its
  // first section ending at 22.
  state.Input[0].DttLevel = 0;
  EXPECT_TRUE(run(d, &SettingsCommands::cmdWorkingMode_Click, [&](ModalDriver& m) {
    EXPECT_FALSE(find<QWidget>(m, "frmInputB")->isVisibleTo(&d));
    EXPECT_FALSE(find<QWidget>(m, "frmSelectMode")->isVisibleTo(&d));
    EXPECT_FALSE(find<QWidget>(m, "frmSelectModulator")->isVisibleTo(&d));
    EXPECT_FALSE(find<QLabel>(m, "lblMaxBitrate")->isVisibleTo(&d));
    EXPECT_TRUE(find<Pipe>(m, "pipeSingle(0)")->isVisibleTo(&d));
    EXPECT_FALSE(find<Pipe>(m, "pipeSingle(1)")->isVisibleTo(&d));
    // Neither selector can show matrix 2 or modulator 2, so both come up with index -1.
    EXPECT_EQ(find<QComboBox>(m, "cmbWorkingMode")->currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>(m, "cmbWorkingModulator")->currentIndex(), -1);
    EXPECT_EQ(find<settings::PictureBox>(m, "imgOutput")->Picture(), 5);
    EXPECT_EQ(find<QGroupBox>(m, "frmInputA")->title(), "DVB-T/T2 - Input");
    auto* level = find<LedBar>(m, "ledLevel_A");
    EXPECT_EQ(level->PositionMax(), 100);
    EXPECT_EQ(level->SectionEnd1(), 22);
    m.Click("cmdApply");
  }));
  // Both go back unchanged although neither selector could show them.
  EXPECT_EQ(state.WorkingMatrix, 2);
  EXPECT_EQ(state.WorkingModulator, 2);
  EXPECT_EQ(state.RequestSetMode, kTrue);
}

// ---- free channels -----------------------------------------------------------------

TEST_F(SettingsWindows, FreeChannelEntriesClampsResetAndTabB) {
  auto& d = dialog<frmFreeChannel>("frmFreeChannel");
  // Each row gives the working mode, channel A's stored count, the entries the selector should
  // offer, the index it should select and the code that Reset plus Apply stores. With 16 entries
  // item i reads i+1, and with 8 it reads 2*(i+1). So 20 in REMULTIPLEXER clamps to 16 at index 15
  // ("16"), 12 in MULTIPLEXER_HOTEL clamps to 8 at index 7 ("16"), 3 there selects index 2 ("6"),
  // and 0 selects nothing.
  const struct {
    const char* mode;
    uint8_t count;
    int entries;
    int selected;
    uint8_t afterReset;
  } cases[] = {{"REMULTIPLEXER", 20, 16, 15, 16}, {"MULTIPLEXER_HOTEL", 12, 8, 7, 8}, {"REMULTIPLEXER", 0, 16, -1, 16},
               {"MULTIPLEXER_HOTEL", 3, 8, 2, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.count));
    state.WorkingMode = c.mode;
    // Channel B's count is 5 in every case; the checks after each run show that only channel A's
    // entry changed.
    state.FreeChannelCount = {c.count, 5};
    state.RequestSetFreeChannel = kFalse;
    EXPECT_TRUE(run(d, &SettingsCommands::menuFreeChannel_Click, [&](ModalDriver& m) {
      auto* box = find<QComboBox>(m, "cmbFreeChannel");
      EXPECT_EQ(box->count(), c.entries);
      EXPECT_EQ(box->currentIndex(), c.selected);
      if (c.selected >= 0) {
        EXPECT_EQ(box->currentText(), QString::number(c.entries == 16 ? c.selected + 1 : 2 * (c.selected + 1)));
      }
      m.Click("cmdApply");
    }));
    // Apply unchanged stores the (clamped) code; 0 goes out as 0.
    EXPECT_EQ(state.FreeChannelCount[0], std::min<int>(c.count, c.entries == 16 ? 16 : 8));
    EXPECT_EQ(state.FreeChannelCount[1], 5);
    EXPECT_EQ(state.RequestSetFreeChannel, kTrue);
    // Reset then Exit stores nothing; Reset then Apply stores the highest code.
    state.RequestSetFreeChannel = kFalse;
    EXPECT_TRUE(run(d, &SettingsCommands::menuFreeChannel_Click, [&](ModalDriver& m) {
      // Reset keeps the dialog open and selects the item reading "16", the last entry in both
      // layouts: index 15 of 16, or index 7 of 8.
      m.Click("cmdReset");
      EXPECT_TRUE(m.IsOpen());
      EXPECT_EQ(find<QComboBox>(m, "cmbFreeChannel")->currentText(), "16");
      m.Click("cmdExit");
    }));
    EXPECT_EQ(state.RequestSetFreeChannel, kFalse);
    EXPECT_TRUE(run(d, &SettingsCommands::menuFreeChannel_Click, [&](ModalDriver& m) {
      m.Click("cmdReset");
      m.Click("cmdApply");
    }));
    // afterReset equals the entry count, 16 or 8, which is the same bound the clamp uses.
    EXPECT_EQ(state.FreeChannelCount[0], c.afterReset);
    EXPECT_EQ(state.FreeChannelCount[1], 5);
  }
}

TEST_F(SettingsWindows, FreeChannelOfOutputBChangesOnlyItsCount) {
  auto& d = dialog<frmFreeChannel>("frmFreeChannel");
  state.WorkingMode = "REMULTIPLEXER";
  state.FreeChannelCount = {4, 6};
  // Shows and selects output tab 1, so the dialog edits channel B's count and shows its 6.
  Windows().Main().TableOutput().SetTabVisible(1, true);
  ASSERT_TRUE(Windows().Main().TableOutput().SetTab(1));
  EXPECT_TRUE(run(d, &SettingsCommands::menuFreeChannel_Click, [&](ModalDriver& m) {
    auto* box = find<QComboBox>(m, "cmbFreeChannel");
    EXPECT_EQ(box->currentText(), "6");
    // With 16 entries, index 9 reads "10". Apply stores that into FreeChannelCount[1], and [0]
    // keeps its 4.
    box->setCurrentIndex(9);
    d.cmbFreeChannel_Click(9);
    m.Click("cmdApply");
  }));
  EXPECT_EQ(state.FreeChannelCount[0], 4);
  EXPECT_EQ(state.FreeChannelCount[1], 10);
}

// ---- NIT override ------------------------------------------------------------------

TEST_F(SettingsWindows, NitHeightsByVersionAndTheNameFrameOutOfReachBelow) {
  auto& d = dialog<frmNIT>("frmNIT");
  // Heights are in twips. With 6.13 the height is 2745 and the network-name frame lies inside the
  // client area. With 6.12 and 6.10 it is 2010 and the frame lies wholly below the bottom edge,
  // out of reach.
  const struct {
    const char* version;
    int height;
    bool nameReachable;
  } cases[] = {{"6.13", 2745, true}, {"6.12", 2010, false}, {"6.10", 2010, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    state.SoftwareVersion = c.version;
    EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
      EXPECT_EQ(d.HeightTwips(), c.height);
      EXPECT_EQ(d.WidthTwips(), 4005);
      auto* frame = find<QGroupBox>(m, "frmNetworkName");
      // inside and below are checked as opposites, so a frame that straddles the edge fails in
      // either case.
      const bool inside = frame->geometry().bottom() < d.height();
      const bool below = frame->geometry().top() >= d.height();
      EXPECT_EQ(inside, c.nameReachable);
      EXPECT_EQ(below, !c.nameReachable);
      m.Click("cmdCancel");
    }));
  }
}

TEST_F(SettingsWindows, NitBypassHotelClampAndChange) {
  auto& d = dialog<frmNIT>("frmNIT");
  // The tests open frmNIT through cmdNIT_Click with 6.x versions, and frmNITgenerator with the
  // 7.20 from SetUp.
  state.SoftwareVersion = "6.50";
  // State 0 shows as a ticked Bypass box with a disabled, empty text box; state 1 shows the
  // number, as transport id 812 does.
  state.Nit[0].NetworkIdState = 0;
  state.Nit[0].NetworkId = 0;
  state.Nit[0].TransportIdState = 1;
  state.Nit[0].TransportId = 812;
  state.Nit[0].NetworkName = "Reported";
  EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
    auto* chkNet = find<QCheckBox>(m, "chkNetworkId");
    auto* txtNet = find<QLineEdit>(m, "txtNetworkId");
    auto* txtTs = find<QLineEdit>(m, "txtTransportId");
    EXPECT_TRUE(chkNet->isChecked());
    EXPECT_FALSE(txtNet->isEnabled());
    EXPECT_EQ(txtNet->text(), "");
    EXPECT_EQ(txtTs->text(), "812");
    // Unticking shows "0"; a number above the range is held to it on leaving.
    m.Click("chkNetworkId");
    EXPECT_FALSE(chkNet->isChecked());
    EXPECT_EQ(txtNet->text(), "0");
    EXPECT_TRUE(txtNet->isEnabled());
    txtNet->setFocus();
    txtNet->selectAll();
    // 99999 is above 65535, the largest value the box keeps, and leaving the box holds it to 65535
    // in both the text and the form.
    m.Type("txtNetworkId", "99999");
    m.Key("txtNetworkId", Qt::Key_Return);  // Enter moves on, closes nothing
    EXPECT_TRUE(m.IsOpen());
    EXPECT_EQ(txtNet->text(), "65535");
    EXPECT_EQ(d.Form().network.id, 65535);
    // Ticking Bypass empties the box and sets 0.
    m.Click("chkTransportId");
    EXPECT_EQ(txtTs->text(), "");
    EXPECT_EQ(d.Form().transport.id, 0);
    EXPECT_EQ(d.Form().transport.state, 0);
    find<QLineEdit>(m, "txtNetworkName")->setFocus();
    find<QLineEdit>(m, "txtNetworkName")->selectAll();
    // The comma and quotes are dropped and the spaces at both ends do not reach ReqNetworkName,
    // which ends as "My Net".
    m.Type("txtNetworkName", "  My, \"Net\"  ");
    m.Click("cmdChange");
  }));
  // Change copies the form into the Req fields: network state 1 with 65535, transport state 0 with
  // 0. It also raises RequestSetNit for output 0 and writes the status message.
  EXPECT_EQ(state.Nit[0].ReqNetworkIdState, 1);
  EXPECT_EQ(state.Nit[0].ReqNetworkId, 65535);
  EXPECT_EQ(state.Nit[0].ReqTransportIdState, 0);
  EXPECT_EQ(state.Nit[0].ReqTransportId, 0);
  EXPECT_EQ(state.Nit[0].ReqNetworkName, "My Net");
  EXPECT_EQ(state.RequestSetNit[0], kTrue);
  EXPECT_EQ(Windows().Main().StatusBar().panelText("Msg"), "Setup NIT for output channel ...");

  // Hotel: both check boxes unticked and disabled; Change writes state 1 for both.
  state.HotelMode = kTrue;
  // With HotelMode set, transport state 0 no longer shows as Bypass: both boxes come up unticked
  // and disabled, and Change writes state 1 with the stored 77.
  state.Nit[0].TransportIdState = 0;
  state.Nit[0].TransportId = 77;
  EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
    for (const char* chk : {"chkNetworkId", "chkTransportId"}) {
      EXPECT_FALSE(find<QCheckBox>(m, chk)->isChecked()) << chk;
      EXPECT_FALSE(find<QCheckBox>(m, chk)->isEnabled()) << chk;
    }
    EXPECT_EQ(find<QLineEdit>(m, "txtTransportId")->text(), "77");
    m.Click("cmdChange");
  }));
  EXPECT_EQ(state.Nit[0].ReqNetworkIdState, 1);
  EXPECT_EQ(state.Nit[0].ReqTransportIdState, 1);
  EXPECT_EQ(state.Nit[0].ReqTransportId, 77);
}

TEST_F(SettingsWindows, NitCancelWritesNothingAndLeavesAPendingReadAlone) {
  auto& d = dialog<frmNIT>("frmNIT");
  state.SoftwareVersion = "6.50";
  // Pending values and both flags are set beforehand, so the checks can tell which of them Cancel
  // touches.
  state.Nit[0].ReqNetworkId = 4242;
  state.RequestGetNit[0] = kTrue;
  state.RequestSetNit[0] = kTrue;
  const QString msg = Windows().Main().StatusBar().panelText("Msg");
  EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
    m.Click("chkNetworkId");
    m.Type("txtNetworkId", "7");
    m.Click("cmdCancel");
  }));
  EXPECT_TRUE(d.PressCancel);
  EXPECT_EQ(state.Nit[0].ReqNetworkId, 4242);
  // Cancel clears RequestSetNit but leaves RequestGetNit, ReqNetworkId and the status message as
  // they were.
  EXPECT_EQ(state.RequestSetNit[0], kFalse);
  EXPECT_EQ(state.RequestGetNit[0], kTrue);
  EXPECT_EQ(Windows().Main().StatusBar().panelText("Msg"), msg);
}

TEST_F(SettingsWindows, NitNameBoxTakesOnlyItsSetTypedOrPasted) {
  auto& d = dialog<frmNIT>("frmNIT");
  state.SoftwareVersion = "6.50";
  EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
    auto* box = find<QLineEdit>(m, "txtNetworkName");
    box->clear();
    // Comma, double quote, tilde and brace are dropped as they are typed, leaving "abc".
    m.Type("txtNetworkName", QStringLiteral("a,b\"c~{"));
    EXPECT_EQ(box->text(), "abc");
    // Pasting goes through the same filter: of the two pasted characters the first is dropped and
    // U+00A3 is kept.
    kit::TextBoxFilter::Of(box)->Paste(QString::fromUtf16(u"\u00E8\u00A3"));
    EXPECT_EQ(box->text(), QString::fromUtf16(u"abc\u00A3"));
    box->selectAll();
    kit::TextBoxFilter::Of(box)->Paste(QString::fromUtf16(u"x~y{z}") + QString(40, u'w'));
    // The paste replaces the selection. "x~y{z}" becomes "xyz" and the 40 w's are cut to 28, so
    // the box holds 31 characters.
    EXPECT_EQ(box->text(), "xyz" + QString(28, u'w'));
    m.Click("cmdCancel");
  }));
}

// ---- NIT generator -----------------------------------------------------------------

TEST_F(SettingsWindows, NitGeneratorPresetMatchLockAndDefaultTransportIds) {
  auto& d = dialog<frmNITgenerator>("frmNITgenerator");
  // A reference to channel 0's record, so its Req fields can be read after Change.
  NitGeneratorRecord& r = state.NitGenerator[0];
  // With these values the preset selector comes up on "UK" and the original network id box is
  // locked: disabled, on a base colour of (224, 224, 224).
  r.OriginalNetworkId = 9018;
  r.NetworkId = 12290;
  r.PrivateData = 9018;
  r.TransportId = 321;
  r.NetworkName = "Hotel";
  EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
    EXPECT_EQ(find<QComboBox>(m, "cmbPreset")->currentText(), "UK");
    EXPECT_FALSE(find<QLineEdit>(m, "txtOriginalNetworkId")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(m, "txtOriginalNetworkId")->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_TRUE(find<QLineEdit>(m, "txtTransportId")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(m, "txtTransportId")->text(), "321");
    // Custom unlocks and keeps every value.
    d.cmbPreset_Click(6);
    EXPECT_TRUE(find<QLineEdit>(m, "txtOriginalNetworkId")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(m, "txtOriginalNetworkId")->text(), "9018");
    // Leaving with Tab holds 99999 to 65535, as in the override editor, and Change sends that
    // value.
    m.Type("txtPrivateData", "99999");
    m.Key("txtPrivateData", Qt::Key_Tab);
    EXPECT_EQ(find<QLineEdit>(m, "txtPrivateData")->text(), "65535");
    m.Click("cmdChange");
  }));
  EXPECT_EQ(r.ReqOriginalNetworkId, 9018);
  EXPECT_EQ(r.ReqPrivateData, 65535);
  EXPECT_EQ(r.ReqTransportId, 321);
  EXPECT_EQ(state.RequestSetNit[0], kTrue);

  // Transport ids expected after picking the Germany preset, for channel A and channel B. The rows
  // fit the serial modulo 32767 for A and twice that for B: 12345 gives 12345 and 24690, and 40000
  // gives 7233 and 14466. 32767, a serial with letters and an empty serial give 0 on both.
  const struct {
    const char* serial;
    int a, b;
  } serials[] = {{"12345", 12345, 24690}, {"40000", 7233, 14466}, {"32767", 0, 0}, {"SIM00002", 0, 0}, {"", 0, 0}};
  state.WorkingMode = "REMULTIPLEXER";
  for (const auto& s : serials) {
    SCOPED_TRACE(s.serial);
    state.DeviceSerial = s.serial;
    for (int tab : {0, 1}) {
      // The input tab chosen here becomes ChannelSelect, the channel the dialog edits.
      Windows().Main().TableInput().SetTab(tab);
      EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
        EXPECT_EQ(d.ChannelSelect, tab);
        // 5 is typed first, so the check after the preset pick shows that the preset overwrote the
        // transport id.
        m.Type("txtTransportId", "5");
        d.cmbPreset_Click(2);  // Germany
        EXPECT_EQ(find<QLineEdit>(m, "txtTransportId")->text(), QString::number(tab == 0 ? s.a : s.b));
        m.Click("cmdCancel");
      }));
    }
  }
  // Default on channel B.
  state.DeviceSerial = "12345";
  Windows().Main().TableInput().SetTab(1);
  EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
    // Default on channel B gives the "Italy" preset, a name ending in " - Ch. B", and B's
    // transport id for serial 12345.
    m.Click("cmdDefault");
    EXPECT_EQ(find<QComboBox>(m, "cmbPreset")->currentText(), "Italy");
    EXPECT_EQ(find<QLineEdit>(m, "txtNetworkName")->text(), "Vavarazadovira - Ch. B");
    EXPECT_EQ(find<QLineEdit>(m, "txtTransportId")->text(), "24690");
    m.Click("cmdChange");
  }));
  // Change writes into NitGenerator[1] and raises RequestSetNit[1], following the tab.
  EXPECT_EQ(state.NitGenerator[1].ReqOriginalNetworkId, 8572);
  EXPECT_EQ(state.NitGenerator[1].ReqNetworkName, "Vavarazadovira - Ch. B");
  EXPECT_EQ(state.RequestSetNit[1], kTrue);
}

TEST_F(SettingsWindows, NitGeneratorEmptyBoxShowsItsWorkingValueAgain) {
  auto& d = dialog<frmNITgenerator>("frmNITgenerator");
  state.NitGenerator[0].NetworkId = 1234;
  EXPECT_TRUE(run(d, &SettingsCommands::cmdNIT_Click, [&](ModalDriver& m) {
    auto* box = find<QLineEdit>(m, "txtNetworkId");
    box->setFocus();
    box->clear();
    // Leaving the box empty with Tab refills it with the working value 1234, and Change sends that
    // value.
    m.Key("txtNetworkId", Qt::Key_Tab);
    EXPECT_EQ(box->text(), "1234");
    m.Click("cmdChange");
  }));
  EXPECT_EQ(state.NitGenerator[0].ReqNetworkId, 1234);
}

// ---- LCN table ---------------------------------------------------------------------

TEST_F(SettingsWindows, LcnRowsHeightsAndButtons) {
  auto& d = dialog<frmListLcn>("frmListLcn");
  // The expected heights grow by 315 twips per row from 2010 with no rows (6 rows give 2010 + 1890
  // = 3900). The buttons' top is always 1275 twips above that height (3900 - 1275 = 2625). Under
  // 7.10 all 16 rows show; under 7.20 the hotel mode shows twice the count, and REMULTIPLEXER
  // shows the selected channel's count.
  const struct {
    const char* version;
    const char* mode;
    std::array<uint8_t, 2> counts;
    int tab;
    int rows;
    int height;
    int buttonTop;
  } cases[] = {{"7.10", "MULTIPLEXER_HOTEL", {3, 3}, 0, 16, 7050, 5775},
               {"7.20", "MULTIPLEXER_HOTEL", {3, 3}, 0, 6, 3900, 2625},
               {"7.20", "MULTIPLEXER_HOTEL", {0, 0}, 0, 0, 2010, 735},
               {"7.20", "REMULTIPLEXER", {9, 5}, 1, 5, 3585, 2310}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.mode + " rows " + std::to_string(c.rows));
    state.SoftwareVersion = c.version;
    state.WorkingMode = c.mode;
    state.FreeChannelCount = c.counts;
    for (int ch = 0; ch < 2; ++ch)
      for (int i = 0; i < 16; ++i) state.PositionTable[ch][i] = {QStringLiteral("Svc %1%2").arg(ch).arg(i), int16_t(i)};
    Windows().Main().TableInput().SetTab(c.tab);
    EXPECT_TRUE(run(d, &SettingsCommands::menuLcnTable_Click, [&](ModalDriver& m) {
      // ChannelSelectList follows the input tab set just before the run.
      EXPECT_EQ(d.ChannelSelectList, c.tab);
      EXPECT_EQ(d.HeightTwips(), c.height);
      EXPECT_EQ(d.WidthTwips(), 5580);
      // The twips figure is converted with kit::TwipsToPixels before it is compared with the
      // button's pixel position.
      EXPECT_EQ(find<QPushButton>(m, "cmdApply")->y(), kit::TwipsToPixels(c.buttonTop));
      for (int i = 0; i < 16; ++i) {
        const QString n = QString::number(i);
        // Rows past the count are hidden, yet every row's label is still filled.
        EXPECT_EQ(m.Find(QStringLiteral("cmbLcnService(%1)").arg(n))->isVisibleTo(&d), i < c.rows) << i;
        EXPECT_EQ(m.Find<QLabel>(QStringLiteral("lblLcnService(%1)").arg(n))->text(),
                  QStringLiteral("Svc %1%2").arg(c.tab).arg(i));
      }
      m.Click("cmdCancel");
    }));
  }
}

TEST_F(SettingsWindows, LcnApplySendsHiddenRowsAsReportedAndStampsTheSerial) {
  auto& d = dialog<frmListLcn>("frmListLcn");
  state.SoftwareVersion = "7.20";
  state.WorkingMode = "MULTIPLEXER_HOTEL";
  // Count 1 in hotel mode under 7.20 shows 2 rows, so rows 2 to 15 stay hidden.
  state.FreeChannelCount = {1, 1};
  state.DeviceSerial = "SIM00005";
  state.LcnTableSerial = "";
  // Every row reports LCN 100 + row, so a hidden row's output can be traced back to its row.
  for (int i = 0; i < 16; ++i) state.PositionTable[0][i] = {"S", int16_t(100 + i)};
  state.PositionTable[0][1].Lcn = 0;     // shown as "-"
  state.PositionTable[0][12].Lcn = 1500;  // no item for it
  // The table is filled with -1 first, so every entry Apply writes can be told apart from what was
  // there.
  state.LcnTable[0].fill(-1);
  EXPECT_TRUE(run(d, &SettingsCommands::menuLcnTable_Click, [&](ModalDriver& m) {
    auto* second = m.Find<QComboBox>("cmbLcnService(1)");
    EXPECT_EQ(second->currentText(), "-");
    EXPECT_EQ(m.Find<QComboBox>("cmbLcnService(12)")->currentIndex(), -1);
    auto* first = m.Find<QComboBox>("cmbLcnService(0)");
    first->setCurrentIndex(7);
    // The handler is called after setting the index, and it is what puts the 7 into row 0 for
    // Apply.
    d.cmbLcnService_Click(0, 7);
    m.Click("cmdApply");
  }));
  EXPECT_FALSE(d.PressCancel);
  // Row 0 takes the picked 7 and row 1's "-" goes out as 0. Hidden rows keep their reported
  // numbers (102, 115), including 1500, which had no item.
  EXPECT_EQ(state.LcnTable[0][0], 7);
  EXPECT_EQ(state.LcnTable[0][1], 0);
  EXPECT_EQ(state.LcnTable[0][2], 102);
  EXPECT_EQ(state.LcnTable[0][12], 1500);
  EXPECT_EQ(state.LcnTable[0][15], 115);
  EXPECT_EQ(state.RequestServiceAddLcnTable[0], kTrue);
  EXPECT_EQ(state.RequestServiceResetLcn[0], kFalse);
  // Apply copies DeviceSerial into LcnTableSerial.
  EXPECT_EQ(state.LcnTableSerial, "SIM00005");
}

TEST_F(SettingsWindows, LcnResetAsksFirst) {
  auto& d = dialog<frmListLcn>("frmListLcn");
  state.SoftwareVersion = "7.10";
  state.DeviceSerial = "SIM00005";
  // The notifier answers No to the first question and Yes to the second.
  notifier.answers = {false, true};
  EXPECT_TRUE(run(d, &SettingsCommands::menuLcnTable_Click, [&](ModalDriver& m) {
    m.Click("cmdReset");
    // After No the dialog stays open and no reset is requested.
    EXPECT_TRUE(m.IsOpen());
    EXPECT_EQ(state.RequestServiceResetLcn[0], kFalse);
    m.Click("cmdReset");
  }));
  ASSERT_EQ(notifier.questions.size(), 2u);
  EXPECT_EQ(notifier.questions[0].title, "Allocation LCN");
  EXPECT_EQ(notifier.questions[0].text, "Are you sure you want to remove all LCNs ?");
  // Yes ends the dialog as cancelled. It requests the reset for channel 0 without a table add, and
  // still copies the serial.
  EXPECT_TRUE(d.PressCancel);
  EXPECT_EQ(state.RequestServiceResetLcn[0], kTrue);
  EXPECT_EQ(state.RequestServiceAddLcnTable[0], kFalse);
  EXPECT_EQ(state.LcnTableSerial, "SIM00005");
}

// ---- wiring and the shutdown -----------------------------------------------------------

TEST_F(SettingsWindows, MenuItemsOpenTheirDialogs) {
  const struct {
    const char* control;
    const char* dialog;
  } cases[] = {{"cmdWorkingMode", "frmWorkingMode"}, {"cmdTableMode", "frmTableMode"},
               {"cmdParentalMode", "frmParentalMode"}, {"menuFreeChannel", "frmFreeChannel"},
               {"cmdNIT", "frmNITgenerator"}, {"menuLcnTable", "frmListLcn"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    // Each control name must be among those the windows wired to a command.
    EXPECT_TRUE(Windows().WiredControls().contains(QLatin1String(c.control)));
    ModalDialog* d = Windows().Dialog(QLatin1String(c.dialog));
    ASSERT_NE(d, nullptr);
    // The main window enables some of them only once the unit has been read.
    Windows().Main().Action(QLatin1String(c.control))->setEnabled(true);
    bool opened = false;
    ModalDriver driver(*d);
    EXPECT_TRUE(driver.Run([&] { Windows().Main().Action(QLatin1String(c.control))->trigger(); },
                           [&](ModalDriver&) {
                             opened = true;
                             // Rejecting ends the modal loop, so trigger returns and the next case
                             // can run.
                             d->done(QDialog::Rejected);
                           }));
    EXPECT_TRUE(opened);
  }
}

TEST_F(SettingsWindows, ADialogEndedByTheShutdownSendsNothing) {
  auto& d = dialog<frmWorkingMode>("frmWorkingMode");
  state.RequestSetMode = kFalse;
  ModalDriver driver(d);
  driver.Run([&] { commands().cmdWorkingMode_Click(); },
             [&](ModalDriver&) {
               d.cmbWorkingMode_Click(1);
               // Saving and exiting while the dialog is open ends it, so the pick of index 1 above
               // is neither copied back nor asked for.
               app->SaveSettingsAndExit();
             });
  EXPECT_TRUE(app->ShuttingDown());
  // The refresh timer is stopped as well, as it is after Exit and Apply.
  EXPECT_FALSE(d.TimerRefresh().IsActive());
  EXPECT_EQ(state.RequestSetMode, kFalse);
  EXPECT_EQ(state.WorkingMatrix, 0);
}

// Every picture a dialog names is drawn, each different from the others of
// its list, and a number outside the list draws nothing.
TEST(SettingsPictures, EachListHasItsPicturesAndNoMore) {
  using settings::PictureList;
  const struct {
    PictureList list;
    int count;
  } lists[] = {{PictureList::WorkingMode, 6}, {PictureList::TableMode, 2}, {PictureList::Parental, 2}};
  for (const auto& l : lists) {
    EXPECT_EQ(settings::PictureCount(l.list), l.count);
    // Pictures are numbered from 1; both 0 and count + 1 give a null pixmap.
    EXPECT_TRUE(settings::SettingsPicture(l.list, 0).isNull());
    EXPECT_TRUE(settings::SettingsPicture(l.list, l.count + 1).isNull());
    std::vector<QImage> seen;
    for (int n = 1; n <= l.count; ++n) {
      // The third argument is the device pixel ratio, which the result must carry.
      const QPixmap pm = settings::SettingsPicture(l.list, n, 2.0);
      ASSERT_FALSE(pm.isNull()) << n;
      EXPECT_EQ(pm.devicePixelRatio(), 2.0);
      const QImage image = pm.toImage();
      // Each picture is compared with every earlier one of the same list, so any two equal
      // pictures fail.
      for (const QImage& other : seen) EXPECT_NE(image, other) << n;
      seen.push_back(image);
    }
  }
}

}  // namespace
