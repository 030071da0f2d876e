// The CI slot view and the CAM working-mode dialog as windows, offscreen:
// what each label shows for a module the table knows, one it does not and an
// empty slot, the 200 ms refresh; the CAM dialog's options, monitor colours,
// timer boxes, Default and the two views.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/kit/textboxfilter.h"
#include "settings/securitygui/campictures.h"
#include "settings/securitygui/frmcamconfig.h"
#include "settings/securitygui/frmcommoninterface.h"
#include "support/modaldriver.h"
#include "securityfixture.h"

namespace {

// Fixture that builds the CI slot view on the fixture's shared state and stepped timers and loads
// it once per test; each case fills state.CiSlot and then shows the view with shown().
class CiView : public SecurityWindow {
 protected:
  void SetUp() override {
    SecurityWindow::SetUp();
    dialog = std::make_unique<frmCommonInterface>(state, timers.Factory());
    dialog->Load();
  }
  // Fills one slot so the view counts it as ready: ModuleKind 1, ModuleState 2 and valid CA system
  // IDs are the three conditions the not-ready case breaks one at a time. The fixed numbers are
  // what the hex lines of the known-module case are checked against, e.g. LinkBufferSize 1024
  // shows as 0400.
  void module(int slot, int32_t manufacturer, int32_t manufacturerId, int32_t deviceId, const QString& name) {
    CiSlotRecord& c = state.CiSlot[slot];
    c.ModuleKind = 1;
    c.ModuleState = 2;
    c.CaSystemIdsValid = kTrue;
    c.Manufacturer = manufacturer;
    c.ManufacturerId = manufacturerId;
    c.DeviceId = deviceId;
    c.ModuleName = name;
    c.LinkBufferSize = 1024;
    c.Application = 0x12345;
    c.CaSystemIds = {256, 1280};
  }
  // Runs `steps` with the view shown for `slot`.
  void shown(int16_t slot, const std::function<void(ModalDriver&)>& steps) {
    // Index picks the slot the view reads, so it is set before ShowModal; the slot filled by
    // module() and the one passed here have to match.
    dialog->Index = slot;
    ModalDriver driver(*dialog);
    driver.Run([this] { dialog->ShowModal(nullptr); }, [&](ModalDriver& d) {
    ActivateDialog(d);
      steps(d);
      // Steps that already closed the view are left alone; otherwise Accepted ends the modal run
      // so Run can return.
      if (d.IsOpen()) dialog->done(QDialog::Accepted);
    });
  }
  QLabel* label(const char* name) { return dialog->findChild<QLabel*>(name); }
  QString text(const char* name) { return label(name)->text(); }
  bool visible(const char* name) { return label(name)->isVisible(); }
  // Unchecked downcast: it holds only because SetUp gave the dialog timers.Factory(), so the
  // refresh timer is one the test ticks by hand with Step.
  settings::ManualStepTimer& refresh() { return static_cast<settings::ManualStepTimer&>(dialog->TimerRefresh()); }

  std::unique_ptr<frmCommonInterface> dialog;
};

// Every label a ready module shows and a not-ready slot hides; the known-module case expects all
// of them visible except lblResetCounter.
constexpr const char* kHidden[] = {"imgModule",     "lblSupport",     "lblTechnicalInformation", "lblPCMCIA",
                                   "lblManufacter", "lblManufacterID", "lblDeviceID",            "lblLinkBufferSize",
                                   "lblApplication", "lblResetCounter", "lblModuleName",          "lblName",
                                   "lblCASystemID", "lblCAID"};

TEST_F(CiView, NotReadyShowsTitleNoneAndClose) {
  // Each variant starts from a fully ready slot and breaks exactly one of the three readiness
  // fields, so a pass shows that any one of them alone is enough to make the view show None.
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    module(0, 256, 65535, 1, "ASTON");
    if (variant == 0) state.CiSlot[0].ModuleKind = 0;
    if (variant == 1) state.CiSlot[0].ModuleState = 1;
    if (variant == 2) state.CiSlot[0].CaSystemIdsValid = kFalse;
    shown(0, [&](ModalDriver& d) {
    ActivateDialog(d);
      EXPECT_EQ(dialog->windowTitle(), "Common Interface Module");
      EXPECT_EQ(text("lblTitle"), "Common Interface Module : ");
      EXPECT_EQ(text("lblTrueName"), "None");
      EXPECT_TRUE(visible("lblTitle"));
      EXPECT_TRUE(visible("lblTrueName"));
      EXPECT_TRUE(d.Find<QPushButton>("cmdClose")->isVisible());
      for (const char* name : kHidden) EXPECT_FALSE(visible(name)) << name;
      // A slot that is not ready gets no picture index at all, while the known and unknown cases
      // report 3 and 1.
      EXPECT_FALSE(dialog->ShownPicture().has_value());
    });
  }
}

TEST_F(CiView, KnownModuleShowsItsNamePictureAndLines) {
  module(1, 256, 65535, 1, "ASTON");
  shown(1, [&](ModalDriver&) {
    EXPECT_EQ(text("lblTrueName"), "AstonCrypt");
    EXPECT_EQ(dialog->ShownPicture(), 3);
    EXPECT_FALSE(label("imgModule")->pixmap().isNull());
    EXPECT_EQ(text("lblSupport"), "This module is fully supported by the Tamsu.");
    // Numbers are printed as four upper-case hex digits: 256 gives 0100, 65535 gives FFFF and 1
    // gives 0001.
    EXPECT_EQ(text("lblManufacter"), "Manufacturer : 0100");
    EXPECT_EQ(text("lblManufacterID"), "Manufacturer ID : FFFF");
    EXPECT_EQ(text("lblDeviceID"), "Device ID : 0001");
    EXPECT_EQ(text("lblLinkBufferSize"), "Buffer Size : 0400");
    EXPECT_EQ(text("lblApplication"), "Application : 12345");  // five digits, never cut
    EXPECT_EQ(text("lblName"), "ASTON");
    // Each CA system ID is printed in four hex digits followed by a blank, so 256 and 1280 give a
    // text that ends in a space.
    EXPECT_EQ(text("lblCAID"), "0100 0500 ");
    for (const char* name : kHidden) {
      if (QByteArray(name) == "lblResetCounter") {
        EXPECT_FALSE(visible(name));
      } else {
        EXPECT_TRUE(visible(name)) << name;
      }
    }
  });
}

// The module name is matched with its case: the same letters in lower case find no table entry,
// and an unmatched module falls back to picture 1 and the not-tested line.
TEST_F(CiView, OtherCaseIsUnknownWithTheFirstPicture) {
  module(0, 256, 65535, 1, "aston");
  shown(0, [&](ModalDriver&) {
    EXPECT_EQ(text("lblTrueName"), "Unknown");
    EXPECT_EQ(dialog->ShownPicture(), 1);
    EXPECT_TRUE(visible("imgModule"));
    EXPECT_EQ(text("lblSupport"), "This module is not tested on the Tamsu.");
  });
}

TEST_F(CiView, RefreshFollowsTheSlotWhileShownAndStopsWhenHidden) {
  module(0, 0, 65535, 1, "Module");
  shown(0, [&](ModalDriver& d) {
    ActivateDialog(d);
    EXPECT_TRUE(refresh().IsActive());
    EXPECT_EQ(text("lblTrueName"), "ZetaCAM");
    state.CiSlot[0].CaSystemIdsValid = kFalse;  // the CI menu's timer found it not ready
    // The view samples the slot only on a refresh tick, so changing state alone leaves the label
    // as it was until Step.
    EXPECT_EQ(text("lblTrueName"), "ZetaCAM");
    refresh().Step();
    // After the tick, the lost readiness shows None and hides the detail labels such as lblCAID.
    EXPECT_EQ(text("lblTrueName"), "None");
    EXPECT_FALSE(visible("lblCAID"));
    state.CiSlot[0].CaSystemIdsValid = kTrue;
    // A name holding a non-ASCII Latin-1 character must still reach its table entry, whose display
    // text appears after the next tick.
    state.CiSlot[0].ModuleName = QString::fromLatin1("Tiv\xf9Sat");
    refresh().Step();
    EXPECT_EQ(text("lblTrueName"), QString::fromUtf8("SmartCAM tiv\u00f9sat"));
    // Enter closes: Close is the default button.
    d.Key(QString(), Qt::Key_Return);
    EXPECT_FALSE(d.IsOpen());
  });
  // Closing the view stops the refresh timer, so no tick reads the slot for a window that is gone.
  EXPECT_FALSE(refresh().IsActive());
}

TEST_F(CiView, EveryTableEntryHasAPictureOfItsOwnSize) {
  // Table entries run from 1 to 23; each must give a 200 by 120 pixmap, while 0 and 24, just
  // outside that range, give a null one.
  for (int entry = 1; entry <= 23; ++entry) {
    const QPixmap p = securitygui::CamPicture(entry);
    ASSERT_FALSE(p.isNull()) << entry;
    EXPECT_EQ(p.size(), QSize(200, 120)) << entry;
  }
  EXPECT_TRUE(securitygui::CamPicture(0).isNull());
  EXPECT_TRUE(securitygui::CamPicture(24).isNull());
  // Two entries are told apart by their pictures.
  EXPECT_NE(securitygui::CamPicture(2).toImage(), securitygui::CamPicture(3).toImage());
}

// ---- CAM working mode ----------------------------------------------------

class CamConfigWindow : public SecurityWindow {
 protected:
  // AdvancedMode 1 gives the full view with the mode options and timer boxes; the basic-view case
  // sets 0 before showing.
  void SetUp() override {
    SecurityWindow::SetUp();
    state.AdvancedMode = 1;
    dialog = std::make_unique<frmCamConfig>(state);
    dialog->Load();
  }
  void shown(const std::function<void(ModalDriver&)>& steps) {
    ModalDriver driver(*dialog);
    driver.Run([this] { dialog->ShowModal(nullptr); }, [&](ModalDriver& d) {
    ActivateDialog(d);
      steps(d);
      // Cancel closes the dialog when steps did not, since the close command is refused; Cancel is
      // also what sets PressCancel.
      if (d.IsOpen()) d.Click("cmdCancel");
    });
  }
  // Slot A, which the dialog shows, holds these values.
  // The request it also raises is the dialog's own business on Change,
  // which these cases do not look at.
  void slotHolds(const settings::CamConfigForm& f) { settings::CommitCamConfig(state, 0, f); }
  QString boxText(const char* name) { return dialog->findChild<QLineEdit*>(name)->text(); }
  // The monitor state is read back as the Button role colour of a button's palette.
  QColor buttonColour(const char* name) {
    return dialog->findChild<QPushButton*>(name)->palette().color(QPalette::Button);
  }
  std::unique_ptr<frmCamConfig> dialog;
};

TEST_F(CamConfigWindow, LoadSetsTheDefaultsAndActivateShowsTheSlotsValues) {
  // Load alone puts the defaults in Form and clears PressCancel, before any slot value is read.
  EXPECT_EQ(dialog->Form, settings::kCamDefaults);
  EXPECT_FALSE(dialog->PressCancel);
  // Form fields in order are mode, monitor, timeout timer, polling timer, PMT to CA PMT delay and
  // CA PMT to CA PMT delay, as the expected forms below bear out.
  slotHolds({2, 0, 5, 100, 0, 20000});
  shown([&](ModalDriver& d) {
    ActivateDialog(d);
    EXPECT_TRUE(d.Find<QRadioButton>("optCamMode(2)")->isChecked());
    // 5 is below what the box clamps to when left (the next case turns 5 into 10), yet it shows as
    // loaded because it was never typed.
    EXPECT_EQ(boxText("txtTimeoutTimer"), "5");  // shown as the unit sent it
    EXPECT_EQ(boxText("txtCaPmtToCaPmtDelay"), "20000");
    // Monitor 0 paints On in the plain face colour and Off red; clicking On turns On green and
    // takes the red off Off.
    EXPECT_EQ(dialog->MonitorColours(), (settings::MonitorColours{settings::ButtonColour::Face,
                                                                  settings::ButtonColour::Red}));
    EXPECT_EQ(buttonColour("cmdCamMonitorOff"), QColor(255, 0, 0));
    d.Click("cmdCamMonitorOn");
    EXPECT_EQ(dialog->Form.Monitor, 1);
    EXPECT_EQ(buttonColour("cmdCamMonitorOn"), QColor(0, 255, 0));
    EXPECT_NE(buttonColour("cmdCamMonitorOff"), QColor(255, 0, 0));
    d.Click("optCamMode(1)");
    EXPECT_EQ(dialog->Form.Mode, 1);
    d.Click("cmdChange");
  });
  EXPECT_FALSE(dialog->PressCancel);
  // Boxes never entered go back as they were, out of range or not.
  EXPECT_EQ(dialog->Form, (settings::CamConfigForm{1, 1, 5, 100, 0, 20000}));
}

TEST_F(CamConfigWindow, TimerBoxesAreClampedWhenLeft) {
  // Loaded values differ from the typed ones, so each clamp and the restore of an emptied box can
  // be told apart from the loaded value.
  slotHolds({0, 1, 2000, 300, 1000, 1000});
  shown([&](ModalDriver& d) {
    ActivateDialog(d);
    d.Type("txtTimeoutTimer", "5");
    d.Key("txtTimeoutTimer", Qt::Key_Tab);
    // Leaving the box raises 5 to 10; in the next box 20000 is lowered to 10000.
    EXPECT_EQ(boxText("txtTimeoutTimer"), "10");
    d.Type("txtPmtToCaPmtDelay", "20000");
    d.Key("txtPmtToCaPmtDelay", Qt::Key_Return);  // Enter moves on as Tab does
    EXPECT_EQ(boxText("txtPmtToCaPmtDelay"), "10000");
    // Focus moved from the PMT box to the CA PMT box, so Enter acts as a move to the next box and
    // not as Change.
    EXPECT_EQ(dialog->focusWidget()->objectName(), "txtCaPmtToCaPmtDelay");
    d.Find<QLineEdit>("txtPollingTimer")->setFocus(Qt::TabFocusReason);
    d.Find<QLineEdit>("txtPollingTimer")->clear();
    d.Key("txtPollingTimer", Qt::Key_Tab);
    // An emptied box goes back to the value it held when the dialog opened, 300 here, not to a
    // default.
    EXPECT_EQ(boxText("txtPollingTimer"), "300");  // the value it opened with
    // Letters and punctuation are not typed, nor pasted.
    d.Type("txtCaPmtToCaPmtDelay", "a.7-b");
    // Of "a.7-b" only the digit is kept; the paste then drops the x and the line break and adds
    // 123 after it, giving 7123.
    EXPECT_EQ(boxText("txtCaPmtToCaPmtDelay"), "7");
    kit::TextBoxFilter::Of(d.Find<QLineEdit>("txtCaPmtToCaPmtDelay"))->Paste("1x2\r\n3");
    EXPECT_EQ(boxText("txtCaPmtToCaPmtDelay"), "7123");
    // Members take the texts only on Change.
    EXPECT_EQ(dialog->Form.TimeoutTimer, 2000);
    d.Click("cmdChange");
  });
  EXPECT_EQ(dialog->Form, (settings::CamConfigForm{0, 1, 10, 300, 10000, 7123}));
}

TEST_F(CamConfigWindow, DefaultRestoresEverythingWithoutClosing) {
  // Loaded values unlike every default make each field's return to its default visible.
  slotHolds({2, 0, 50, 60, 70, 80});
  shown([&](ModalDriver& d) {
    ActivateDialog(d);
    d.Click("cmdCamDefault");
    // Default rewrites the controls but leaves the dialog open; only Change then writes them to
    // Form.
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(d.Find<QRadioButton>("optCamMode(0)")->isChecked());
    EXPECT_EQ(boxText("txtTimeoutTimer"), "2000");
    EXPECT_EQ(boxText("txtPollingTimer"), "100");
    EXPECT_EQ(boxText("txtPmtToCaPmtDelay"), "1000");
    EXPECT_EQ(boxText("txtCaPmtToCaPmtDelay"), "1000");
    EXPECT_EQ(dialog->MonitorColours().on, settings::ButtonColour::Green);
    d.Click("cmdChange");
  });
  EXPECT_EQ(dialog->Form, (settings::CamConfigForm{0, 1, 2000, 100, 1000, 1000}));
}

TEST_F(CamConfigWindow, BasicViewShowsOnlyTheMonitorAndTheButtons) {
  // Set before shown() because the view is chosen when the dialog is shown.
  state.AdvancedMode = 0;
  // Monitor 3 is neither 0 nor 1, and the other five fields sit in controls this view hides.
  slotHolds({1, 3, 11, 12, 13, 14});
  shown([&](ModalDriver& d) {
    ActivateDialog(d);
    EXPECT_FALSE(d.Find<QGroupBox>("frmCamMode")->isVisible());
    EXPECT_FALSE(d.Find<QGroupBox>("frmCamConfigTimer")->isVisible());
    EXPECT_FALSE(d.Find<QLineEdit>("txtTimeoutTimer")->isVisible());
    EXPECT_TRUE(d.Find<QGroupBox>("frmCamMonitor")->isVisible());
    for (const char* b : {"cmdChange", "cmdCancel", "cmdCamDefault", "cmdCamMonitorOn", "cmdCamMonitorOff"})
      EXPECT_TRUE(d.Find<QPushButton>(b)->isVisible()) << b;
    // A monitor value other than 0 and 1 shows as ON.
    EXPECT_EQ(dialog->MonitorColours().on, settings::ButtonColour::Green);
    d.Click("cmdChange");
  });
  // All six go back, the hidden ones and the odd monitor value unchanged.
  EXPECT_EQ(dialog->Form, (settings::CamConfigForm{1, 3, 11, 12, 13, 14}));
}

TEST_F(CamConfigWindow, AChangeOfViewKeepsTheWindowCentred) {
  QPoint centre;
  int height = 0;
  // Basic, advanced, basic in turn: the first pass records the centre, later passes must stay
  // within 2 pixels of it in Manhattan distance, and the advanced view must be taller than the
  // basic one before it.
  for (int16_t advanced : {0, 1, 0}) {
    SCOPED_TRACE(advanced);
    state.AdvancedMode = advanced;
    shown([&](ModalDriver&) {
      if (centre.isNull()) {
        centre = dialog->geometry().center();
      } else {
        EXPECT_LE((dialog->geometry().center() - centre).manhattanLength(), 2);
      }
      if (advanced) {
        EXPECT_GT(dialog->height(), height);
      }
      height = dialog->height();
    });
  }
}

TEST_F(CamConfigWindow, ModeWithoutAnOptionSelectsNoneAndGoesBackUnchangedUnlessPicked) {
  // 7 matches none of the three mode options.
  state.CiSlot[0].CamMode = 7;
  shown([&](ModalDriver& d) {
    ActivateDialog(d);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.Find<QRadioButton>(QString("optCamMode(%1)").arg(i))->isChecked());
    d.Click("cmdChange");
  });
  // With no option checked, Change returns the loaded mode as it was.
  EXPECT_EQ(dialog->Form.Mode, 7);
  // Set again so the second showing starts from the same unmatched mode; picking option 2 then
  // makes Change return 2.
  state.CiSlot[0].CamMode = 7;
  shown([&](ModalDriver& d) {
    ActivateDialog(d);
    d.Click("optCamMode(2)");
    d.Click("cmdChange");
  });
  EXPECT_EQ(dialog->Form.Mode, 2);
}

TEST_F(CamConfigWindow, CancelReportsItAndTheCloseCommandIsRefused) {
  shown([&](ModalDriver& d) {
    ActivateDialog(d);
    // The close command is refused here, so Cancel is the only way out, and it is what sets
    // PressCancel.
    EXPECT_FALSE(d.TryCloseCommand());
    d.Click("cmdCancel");
  });
  EXPECT_TRUE(dialog->PressCancel);
}

}  // namespace
