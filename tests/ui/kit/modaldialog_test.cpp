// The dialog kit's base on a small dialog of its own: the order of load,
// activation and deactivation, the caption, Esc and the close command as the
// rules choose, the shutdown taking an open dialog down, and sizes in twips.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/filehelpers.h"
#include "app/fixtures.h"
#include "ui/kit/modaldialog.h"
#include "support/modaldriver.h"

namespace {

// TestDialog logs each lifecycle hook into steps, so a test can compare the exact order of calls.
// Its activate and deactivate hooks print the ChannelSelect and PressCancel members it mixes in,
// which shows what those held at that moment.
class TestDialog final : public ModalDialog, public PressCancelMember, public ChannelSelectMember {
 public:
  TestDialog(AppState& state, const Rules& rules) : ModalDialog(state, "frmTest", rules) {
    txtValue = new QLineEdit(this);
    txtValue->setObjectName("txtValue");
    cmdApply = kit::CommandButton(this, "cmdApply");
    // The apply button clears PressCancel before it closes the dialog as accepted. A close through
    // this button therefore reads as not cancelled, whatever PressCancel held before.
    QObject::connect(cmdApply, &QPushButton::clicked, this, [this] {
      PressCancel = false;
      done(QDialog::Accepted);
    });
  }
  QString DesignCaption() const override { return GetLangString(s_.LanguageCode, 163); }
  // The window title is logged at the moment the texts are refreshed. This lets the tests prove
  // the caption was already set when RefreshLanguage ran.
  void RefreshLanguage() override { steps << "RefreshLanguage:" + windowTitle(); }
  void SetHeight(int twips) { SetHeightTwips(twips); }
  void SetSize(int w, int h) { SetSizeTwips(w, h); }

  QStringList steps;
  QLineEdit* txtValue = nullptr;
  QPushButton* cmdApply = nullptr;
  // UserClosed counts up here. The close-command test expects 1 only for rules that let the user
  // close the dialog.
  int closedByUser = 0;

 protected:
  void Form_Load() override { steps << "Form_Load"; }
  void Form_Activate() override { steps << QString("Form_Activate:%1").arg(ChannelSelect); }
  void Form_Deactivate() override { steps << QString("Form_Deactivate:%1").arg(PressCancel); }
  void Form_Unload() override { steps << "Form_Unload"; }
  void UserClosed() override { ++closedByUser; }
};

class ModalDialogTest : public IsolatedFolders {
 protected:
  // A fixed language code and app title make the expected caption predictable: the design caption
  // followed by a blank and the title.
  void SetUp() override {
    IsolatedFolders::SetUp();
    state.LanguageCode = "eng";
    state.AppTitle = "Tamsu Configurator";
  }
  AppState state;
};

TEST_F(ModalDialogTest, LoadActivateAndDeactivateInTheirOrderWithTheCaptionBeforeTheTexts) {
  TestDialog d(state, {});
  EXPECT_FALSE(d.IsLoaded());
  d.Load();
  EXPECT_TRUE(d.IsLoaded());
  // Load runs Form_Load and then one language refresh. Nothing is activated until the dialog is
  // shown.
  EXPECT_EQ(d.steps, (QStringList{"Form_Load", "RefreshLanguage:About Tamsu Configurator"}));
  d.steps.clear();

  // The language changes between Load and ShowModal. The refresh logged below must use German,
  // which shows that showing the dialog refreshes the texts again.
  state.LanguageCode = "deu";
  d.ChannelSelect = 1;
  ModalDriver driver(d);
  EXPECT_TRUE(driver.Run([&] { d.ShowModal(nullptr); },
                         [&](ModalDriver& m) {
                           // PressCancel is set true just before the click. Form_Deactivate then
                           // logs 0, which proves the button cleared it before the dialog closed.
                           d.PressCancel = true;
                           m.Click("cmdApply");
                         }));
  const QString german = GetLangString("deu", 163) + " Tamsu Configurator";
  // Activation sees the ChannelSelect set before showing (1). The German caption is in place by
  // the refresh, and deactivation comes last, after the close.
  EXPECT_EQ(d.steps, (QStringList{"Form_Activate:1", "RefreshLanguage:" + german, "Form_Deactivate:0"}));
  EXPECT_EQ(d.windowTitle(), german);
}

TEST_F(ModalDialogTest, CaptionWithoutTheTitleWhenTheRulesSaySo) {
  TestDialog d(state, {.captionWithAppTitle = false});
  d.Load();
  EXPECT_EQ(d.windowTitle(), "About");
  EXPECT_EQ(d.Caption(), "About");
}

TEST_F(ModalDialogTest, EscCancelsOnlyWhereTheRulesSaySo) {
  for (const auto esc : {ModalDialog::EscKey::Ignored, ModalDialog::EscKey::Cancels}) {
    const bool cancels = esc == ModalDialog::EscKey::Cancels;
    SCOPED_TRACE(cancels);
    TestDialog d(state, {.esc = esc});
    d.Load();
    ModalDriver driver(d);
    // Both Esc settings run the same script. Only the rule decides whether Esc closes the dialog.
    driver.Run([&] { d.ShowModal(nullptr); },
               [&](ModalDriver& m) {
                 // Esc from a text box as from the dialog itself.
                 m.Type("txtValue", "12");
                 EXPECT_EQ(m.TryEsc(), cancels);
                 // If Esc left the dialog open, apply closes it, so Run always returns.
                 if (m.IsOpen()) m.Click("cmdApply");
               });
    EXPECT_EQ(d.PressCancel, cancels);
    // Both ways of closing end in Form_Deactivate, and the PressCancel it logs matches the Esc
    // rule.
    EXPECT_EQ(d.steps.last(), QString("Form_Deactivate:%1").arg(cancels));
  }
}

TEST_F(ModalDialogTest, TheUsersCloseCommandClosesOnlyADialogThatAllowsIt) {
  struct Case {
    ModalDialog::Rules rules;
    bool closes;
  };
  // Default rules, then a close box alone, then a close box with userMayClose. Only the third lets
  // the close command close the dialog. The close box alone decides the window's close and
  // system-menu flags.
  for (const Case& c : {Case{{}, false}, Case{{.closeBox = true}, false},
                        Case{{.closeBox = true, .userMayClose = true}, true}}) {
    TestDialog d(state, c.rules);
    d.Load();
    EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowCloseButtonHint), c.rules.closeBox);
    EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowSystemMenuHint), c.rules.closeBox);
    ModalDriver driver(d);
    driver.Run([&] { d.ShowModal(nullptr); },
               [&](ModalDriver& m) {
                 EXPECT_EQ(m.TryCloseCommand(), c.closes);
                 if (m.IsOpen()) m.Click("cmdApply");
               });
    EXPECT_EQ(d.closedByUser, c.closes ? 1 : 0);
    // A dialog closed by its user is still loaded afterwards.
    EXPECT_TRUE(d.IsLoaded());
  }
}

TEST_F(ModalDialogTest, UnloadTakesAnOpenDialogDownWithoutDeactivating) {
  TestDialog d(state, {});
  d.Load();
  d.steps.clear();
  ModalDriver driver(d);
  // Unload is called from inside the modal loop. Run still reports success, and the steps end in
  // Form_Unload with no Form_Deactivate.
  EXPECT_TRUE(driver.Run([&] { d.ShowModal(nullptr); }, [&](ModalDriver&) { d.Unload(); }));
  EXPECT_FALSE(d.IsLoaded());
  EXPECT_EQ(d.steps, (QStringList{"Form_Activate:0", "RefreshLanguage:About Tamsu Configurator", "Form_Unload"}));
  // Loaded again (a dialog closed by its user is): its close guard is back.
  d.Load();
  // With default rules the reloaded dialog must refuse the close command again.
  driver.Run([&] { d.ShowModal(nullptr); },
             [&](ModalDriver& m) {
               EXPECT_FALSE(m.TryCloseCommand());
               m.Click("cmdApply");
             });
}

TEST_F(ModalDialogTest, SizesInTwipsReadBackAsSetAndFifteenToAPixel) {
  TestDialog d(state, {});
  // At 15 twips a pixel, 9255 / 15 = 617 and 9885 / 15 = 659.
  d.SetSize(9255, 9885);
  EXPECT_EQ(d.size(), QSize(617, 659));
  EXPECT_EQ(d.WidthTwips(), 9255);
  EXPECT_EQ(d.HeightTwips(), 9885);
  // A height that is no whole number of pixels still reads back as set.
  d.SetHeight(4012);
  EXPECT_EQ(d.HeightTwips(), 4012);
  EXPECT_EQ(d.height(), 267);
  EXPECT_EQ(d.WidthTwips(), 9255);
  TestDialog undesigned(state, {});
  // A dialog sized only in pixels reports 100 × 15 = 1500 twips.
  undesigned.resize(200, 100);
  EXPECT_EQ(undesigned.HeightTwips(), 1500);
  // 7 / 15 ≈ 0.47 gives 0 and 8 / 15 ≈ 0.53 gives 1, so the conversion rounds to nearest instead
  // of truncating.
  EXPECT_EQ(kit::TwipsToPixels(7), 0);
  EXPECT_EQ(kit::TwipsToPixels(8), 1);
}

TEST_F(ModalDialogTest, KitControlsAreNamedPlainAndNeverPressedByEnter) {
  QWidget parent;
  QLabel* label = kit::PlainLabel(&parent, "lblName");
  QPushButton* button = kit::CommandButton(&parent, "cmdGo");
  EXPECT_EQ(label->objectName(), "lblName");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(button->objectName(), "cmdGo");
  // With autoDefault off, Enter in a dialog does not press the button.
  EXPECT_FALSE(button->autoDefault());
}

}  // namespace
