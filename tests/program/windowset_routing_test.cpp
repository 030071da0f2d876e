// Service routing through the main window's own trees and buttons, offscreen:
// the mouse on the trees (left-button gate, root, placeholders, right-click
// edit), the service buttons, Remove All's question, the dialog the commands
// open and what they raise after it, the focus button and the Apply Config
// hook the list builders ask.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/filehelpers.h"
#include "mainwindow/frmmain.h"
#include "ui/widgets/keyedstatusbar.h"
#include "services/gui/frmchannel.h"
#include "services/gui/treewidgetadapter.h"
#include "services/routingcommands.h"
#include "services/servicekeys.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"

namespace {
// A double click as the desktop delivers it: press, release, then the
// double-click press and its release.
void DoubleClick(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  // The ordinary click comes first, so the viewport has had a press and a release before the
  // double-click event; the last release ends the gesture, and the routing code acts on that
  // release too, as the remove test below shows.
  QTest::mouseClick(w, button, modifiers, at);
  QTest::mouseDClick(w, button, modifiers, at);
  QTest::mouseRelease(w, button, modifiers, at);
}

class RoutingWindows : public DialogFixture {
 protected:
  // StartUp runs only after the fixture's own set-up, and `main` is taken from the window set it
  // made.
  void SetUp() override {
    DialogFixture::SetUp();
    StartUp();
    main = &Windows().Main();
    // No unit: the link timer would drop every flag raised here at its next tick.
    main->StopLinks();
    // The defaults for every test here are twin inputs, remultiplexer mode, no CAM, parental
    // control on and no hotel mode, so an edit opens frmChannel; single tests change the mode, the
    // CAM or hotel mode before they act.
    state.WorkingMode = "REMULTIPLEXER";
    state.HasTwinInput = kTrue;
    state.InputType = {"SAT", "DTT"};
    state.CamType = "FREE";
    state.ParentalEnabled = kTrue;
    state.SoftwareVersion = "7.10";
    state.HotelMode = kFalse;
  }

  // `c` is the channel index, 0 for input or output A and 1 for B, cast for the tree arrays.
  ServiceTree& In(int c) { return main->Trees().TreeViewInput[static_cast<size_t>(c)]; }
  ServiceTree& Out(int c) { return main->Trees().TreeViewOutput[static_cast<size_t>(c)]; }
  // Rebuilds the tree as one root keyed "Root" with every node under it; place 1 is that root, as
  // the NodeAt(1) checks below show. Image 12 is used for input services; the callers pass 7 for
  // placeholders and 9 for output entries.
  void Fill(ServiceTree& tree, std::initializer_list<std::pair<const char*, const char*>> nodes, int16_t image = 12) {
    tree.Clear();
    tree.Add("", "Root", "DVB-S/S2 - [Astra]", 8);
    for (const auto& [key, text] : nodes) tree.Add("Root", key, text, image);
    tree.SetExpanded(1, true);
  }
  // By name through the main window, which builds a panel not built yet.
  QTreeWidget* InWidget(int c) { return qobject_cast<QTreeWidget*>(main->Named(QString("TreeViewInput(%1)").arg(c))); }
  QTreeWidget* OutWidget(int c) { return qobject_cast<QTreeWidget*>(main->Named(QString("TreeViewOutput(%1)").arg(c))); }
  QPushButton* Button(const QString& name) { return qobject_cast<QPushButton*>(main->Named(name)); }
  // The middle of the node's line in the tree's viewport.
  QPoint At(TreeWidgetAdapter& adapter, QTreeWidget* widget, ServiceTree& tree, const char* key) {
    // The node's place in the model is mapped to the widget's item; when there is none the
    // expectation fails and a null point is returned, since an ASSERT cannot return from a
    // non-void function.
    QTreeWidgetItem* item = adapter.ItemAt(tree.PlaceOf(key));
    EXPECT_NE(item, nullptr) << key;
    if (!item) return {};
    // Scrolling first keeps the rectangle inside the visible viewport, whose coordinates
    // visualItemRect uses.
    widget->scrollToItem(item);
    return widget->visualItemRect(item).center();
  }
  QPoint InAt(int c, const char* key) { return At(main->InputTreeAdapter(c), InWidget(c), In(c), key); }
  QPoint OutAt(int c, const char* key) { return At(main->OutputTreeAdapter(c), OutWidget(c), Out(c), key); }
  // Item views take their mouse events on the viewport, so the click is sent there with the
  // viewport point from At.
  void Click(QTreeWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w->viewport(), button, Qt::NoModifier, at);
  }
  QString Msg() { return main->StatusBar().panelText("Msg"); }
  // Runs `action`; a dialog it opens is a failure and is cancelled.
  void WithoutDialog(const std::function<void()>& action) {
    // The guard polls both option dialogs every 50 ms while `action` runs; a modal loop still runs
    // timers, so an opened dialog is seen and cancelled and `action` can return.
    bool opened = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
      for (ServiceOptionsDialog* d : {static_cast<ServiceOptionsDialog*>(&Windows().Channel()),
                                     static_cast<ServiceOptionsDialog*>(&Windows().ChannelHotel())})
        if (d->isVisible()) {
          opened = true;
          d->cmdCancel_Click();
        }
    });
    guard.start(50);
    // Pending events run once more after `action`, so a dialog that shows as it returns is checked
    // before the verdict.
    action();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened) << "an options dialog opened";
  }
  // Runs `action`, which must open `dialog`; `steps` act in it.
  void WithDialog(ServiceOptionsDialog& dialog, const std::function<void()>& action,
                  const std::function<void(ModalDriver&)>& steps) {
    // The driver runs `action` and then `steps` inside the dialog, and its result must be true.
    ModalDriver driver(dialog);
    EXPECT_TRUE(driver.Run(action, steps));
  }
  // setCurrentIndex alone does not emit activated, which Qt sends only for the user's choice, so
  // the signal is emitted by hand to act as the user would.
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  frmMain* main = nullptr;
};

// Each of the six service buttons must be among the controls the window set wires, and both option
// dialogs must be registered and loaded.
TEST_F(RoutingWindows, TheServiceButtonsAndTreesAreWired) {
  for (const char* name : {"cmdAddService(0)", "cmdAddService(1)", "cmdRemoveService(0)", "cmdRemoveService(1)",
                           "cmdRemoveAllService(0)", "cmdRemoveAllService(1)"})
    EXPECT_TRUE(Windows().WiredControls().contains(name)) << name;
  for (const char* name : {"frmChannel", "frmChannelHotel"}) {
    EXPECT_NE(Windows().Dialog(name), nullptr) << name;
    EXPECT_TRUE(Windows().Dialog(name)->IsLoaded()) << name;
  }
}

TEST_F(RoutingWindows, ClickOnTheInputRootAndOnAService) {
  Fill(In(0), {{"S0201", "[201]Alpha TV"}, {"S0202", "[202]Alpha TV HD"}});
  // Picking a service enables Add for its input, writes text 151 and the node's text, and records
  // key S0202 with SID 202 for channel 0.
  Click(InWidget(0), InAt(0, "S0202"));
  EXPECT_TRUE(Button("cmdAddService(0)")->isEnabled());
  EXPECT_EQ(Msg(), GetLangString("eng", 151) + " [202]Alpha TV HD");
  EXPECT_EQ(state.Selection[0].InputKey, "S0202");
  EXPECT_EQ(state.AddSid[0], "202");
  // The picked node in the highlight colour, white on it.
  const ServiceNode* picked = In(0).NodeAt(In(0).PlaceOf("S0202"));
  EXPECT_EQ(picked->ForeColor, 0xFFFFFFu);
  EXPECT_NE(picked->BackColor, 0xFFFFFFu);

  // Clicking the root clears the picked key, leaves image "0" and turns Add off again.
  Click(InWidget(0), InAt(0, "Root"));
  EXPECT_FALSE(Button("cmdAddService(0)")->isEnabled());
  EXPECT_EQ(Msg(), GetLangString("eng", 150) + " DVB-S/S2 - [Astra]");
  EXPECT_EQ(state.Selection[0].InputKey, "");
  EXPECT_EQ(state.Selection[0].InputImage, "0");
  EXPECT_EQ(In(0).NodeAt(1)->BackColor, 0xFFFFFFu) << "the root is never highlighted";
}

TEST_F(RoutingWindows, PlaceholdersPickNothing) {
  // No transponder: nothing is picked and nothing said.
  Fill(In(0), {{"NOTRANSPONDER", "No transponder."}}, 7);
  main->SetStatusMessage("before");
  // Because the message must still read "before", a placeholder click writes nothing to the status
  // line.
  Click(InWidget(0), InAt(0, "NOTRANSPONDER"));
  EXPECT_EQ(Msg(), "before");
  EXPECT_EQ(state.Selection[0].InputKey, "");
  EXPECT_FALSE(Button("cmdAddService(0)")->isEnabled());

  // A service list still coming: its stand-in is no service to add.
  Fill(In(0), {{"WAITINGSERVICE", "Waiting."}}, 7);
  Click(InWidget(0), InAt(0, "WAITINGSERVICE"));
  EXPECT_EQ(state.Selection[0].InputKey, "");
  // The placeholder gets a left double click as well, and no add is raised for it.
  WithoutDialog([&] { DoubleClick(InWidget(0)->viewport(), Qt::LeftButton, Qt::NoModifier, InAt(0, "WAITINGSERVICE")); });
  EXPECT_EQ(state.RequestServiceAdd[0], kFalse);

  // No service on the output: nothing is picked and Remove All goes off.
  Fill(Out(0), {{"NOSERVICE", "No service."}}, 7);
  // The button is enabled first, so the check below shows the click on the placeholder turning it
  // off.
  Button("cmdRemoveAllService(0)")->setEnabled(true);
  main->SetStatusMessage("before");
  WithoutDialog([&] { Click(OutWidget(0), OutAt(0, "NOSERVICE"), Qt::RightButton); });
  EXPECT_EQ(Msg(), "before");
  EXPECT_EQ(state.Selection[0].OutputKey, "");
  EXPECT_FALSE(Button("cmdRemoveAllService(0)")->isEnabled());
  EXPECT_FALSE(Button("cmdRemoveService(0)")->isEnabled());
}

TEST_F(RoutingWindows, OnlyALeftDoubleClickAddsAndItAddsThePickedServiceWhereverItLands) {
  Fill(In(0), {{"S0201", "[201]Alpha TV"}, {"S0202", "[202]Alpha TV HD"}});
  Click(InWidget(0), InAt(0, "S0202"));
  // A double click of the right button does nothing.
  WithoutDialog([&] {
    // A right-button double click opens no dialog and raises no add.
    DoubleClick(InWidget(0)->viewport(), Qt::RightButton, Qt::NoModifier, InAt(0, "S0202"));
  });
  EXPECT_EQ(state.RequestServiceAdd[0], kFalse);
  // Routing holds no left-button release after the right-button double click.
  EXPECT_FALSE(Windows().Routing().TreeLeftButtonUp(0));

  // A left double click on empty space adds the service picked before.
  Click(InWidget(0), InAt(0, "S0202"));
  // A point at the left edge just above the viewport's bottom lies below both rows, so it hits no
  // item.
  const QPoint empty(5, InWidget(0)->viewport()->height() - 3);
  frmChannel& dialog = Windows().Channel();
  WithDialog(
      dialog, [&] { DoubleClick(InWidget(0)->viewport(), Qt::LeftButton, Qt::NoModifier, empty); },
      [&](ModalDriver& m) {
        // The dialog opens on list 0, service 0, showing SID 202 from the earlier pick.
        EXPECT_EQ(dialog.ChannelSelectList, 0);
        EXPECT_EQ(dialog.ChannelSelectService, 0);
        EXPECT_EQ(dialog.findChild<QLabel*>("lblService")->text(), "202");
        // A list read while the dialog is open empties the record: the add
        // still knows its service.
        state.Selection[0] = ServiceSelection{};
        // Index 5 of cmbChannel gives logical channel 5; index 14 of cmbParental is sent as
        // parental value 15.
        Pick(dialog.findChild<QComboBox*>("cmbChannel"), 5);
        m.Click("cmdParentalEnable");
        Pick(dialog.findChild<QComboBox*>("cmbParental"), 14);
        m.Click("cmdChange");
      });
  EXPECT_EQ(state.RequestServiceAdd[0], kTrue);
  EXPECT_EQ(state.RequestServiceAdd[1], kFalse);
  EXPECT_EQ(state.AddSid[0], "202");
  EXPECT_EQ(state.AddLcn[0], 5);
  EXPECT_EQ(state.AddParental[0], 15);
  EXPECT_EQ(state.AddDecrypt[0], 0);
  EXPECT_EQ(state.AddHasLcn[0], kTrue);
  // The add resets the poll index to 0 and shows text 101 with an ellipsis.
  EXPECT_EQ(state.PollIndex, 0);
  // No CAM serves it: no audio request.
  EXPECT_EQ(state.RequestServiceAddAudio[0], kFalse);
  EXPECT_EQ(Msg(), GetLangString("eng", 101) + " ...");
  EXPECT_EQ(state.Selection[0].OutputKey, "");
}

TEST_F(RoutingWindows, AnAddFromInputBOnOneOutputStartsFromTheRoutedNode) {
  // In multiplexer mode one output carries both inputs, with entries labelled A and B.
  state.WorkingMode = "MULTIPLEXER";
  Fill(In(1), {{"S1304", "[304]Pay Kids"}});
  Fill(Out(0), {{"S0201", "A - [201]Alpha TV - on Channel [1]"}, {"S1304", "B - [304]Pay Kids - on Channel [9] - Parental [12]"}}, 9);
  Click(InWidget(1), InAt(1, "S1304"));
  frmChannel& dialog = Windows().Channel();
  // The dialog starts from the routed entry's text, channel 9 and parental 12, rather than from
  // defaults; "12 Years" is sent as parental value 9.
  WithDialog(dialog, [&] { Button("cmdAddService(1)")->click(); }, [&](ModalDriver& m) {
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbChannel")->currentText(), "CH 9");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbParental")->currentText(), "12 Years");
    m.Click("cmdChange");
  });
  EXPECT_EQ(state.RequestServiceAdd[1], kTrue);
  EXPECT_EQ(state.AddSid[1], "304");
  EXPECT_EQ(state.AddLcn[1], 9);
  EXPECT_EQ(state.AddParental[1], 9);
}

TEST_F(RoutingWindows, RightClickEditsAnInputBServiceOnTheOneOutputOnChannelOne) {
  state.WorkingMode = "MULTIPLEXER";
  // S112 is input B's service "[12]Twelve" routed to output A, on channel 4.
  Fill(Out(0), {{"S0202", "A - [202]Alpha TV HD - on Channel [5]"}, {"S112", "B - [12]Twelve - on Channel [4]"}}, 9);
  frmChannel& dialog = Windows().Channel();
  // A right click on an output entry opens the edit dialog on list 0 and service 1, input B's slot
  // in that list.
  WithDialog(dialog, [&] { Click(OutWidget(0), OutAt(0, "S112"), Qt::RightButton); }, [&](ModalDriver& m) {
    EXPECT_EQ(dialog.ChannelSelectList, 0);
    EXPECT_EQ(dialog.ChannelSelectService, 1);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblService")->text(), "12");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblName")->text(), "Twelve");
    Pick(dialog.findChild<QComboBox*>("cmbChannel"), 8);
    m.Click("cmdChange");
  });
  // The edit raises the add on channel 1, the key's input, and not on the output's channel 0; it
  // sets no audio request.
  EXPECT_EQ(Msg(), GetLangString("eng", 153) + " B - [12]Twelve - on Channel [4]");
  EXPECT_TRUE(Button("cmdRemoveService(0)")->isEnabled());
  EXPECT_EQ(state.AddSid[1], "12");
  EXPECT_EQ(state.AddLcn[1], 8);
  EXPECT_EQ(state.RequestServiceAdd[1], kTrue);
  EXPECT_EQ(state.RequestServiceAdd[0], kFalse);
  EXPECT_EQ(state.RequestServiceAddAudio, (ChannelFlag{kFalse, kFalse}));
}

TEST_F(RoutingWindows, AnEditOnTheOneOutputSendsAChangedAudioMaskToTheServicesSlot) {
  state.WorkingMode = "MULTIPLEXER";
  // With a twin CAM the entry's decrypt setting counts, and turning decrypt off and on again in
  // the dialog still sends an audio mask.
  state.CamType = "CAMTWIN";
  Fill(Out(0), {{"S112", "B - [12]Twelve - on Channel [4] - Decrypt"}}, 9);
  frmChannel& dialog = Windows().Channel();
  WithDialog(dialog, [&] { Click(OutWidget(0), OutAt(0, "S112"), Qt::RightButton); }, [&](ModalDriver& m) {
    m.Click("cmdDecryptDisable");
    m.Click("cmdDecryptEnable");
    m.Click("cmdChange");
  });
  // The audio request goes to channel 1, the slot of input B's service 12, with mask 1, and resets
  // the poll index.
  EXPECT_EQ(state.AudioService, "12");
  EXPECT_EQ(state.AudioMask, 1);
  EXPECT_EQ(state.RequestServiceAddAudio, (ChannelFlag{kFalse, kTrue}));
  EXPECT_EQ(state.PollIndex, 0);
}

TEST_F(RoutingWindows, RemoveByButtonNeedsAPickedEntryAndTheDoubleClickGoesToTheKeysChannel) {
  state.WorkingMode = "MULTIPLEXER";
  Fill(Out(0), {{"S0202", "A - [202]Alpha TV HD"}, {"S112", "B - [12]Twelve"}}, 9);
  // Nothing picked on the output: the button raises nothing.
  Button("cmdRemoveService(0)")->setEnabled(true);
  Button("cmdRemoveService(0)")->click();
  EXPECT_EQ(state.RequestServiceRemove, (ChannelFlag{kFalse, kFalse}));

  WithoutDialog([&] {
    // A left double click on an output entry removes it at once, with no dialog, on the channel of
    // its key, B here.
    DoubleClick(OutWidget(0)->viewport(), Qt::LeftButton, Qt::NoModifier, OutAt(0, "S112"));
  });
  EXPECT_EQ(state.Selection[1].OutputKey, "S112");
  EXPECT_EQ(state.RequestServiceRemove, (ChannelFlag{kFalse, kTrue}));

  // The release that ends the double click picked the entry again: the
  // button now removes it, on input B's channel too.
  state.RequestServiceRemove = {kFalse, kFalse};
  state.Selection[1].OutputKey.clear();
  ASSERT_EQ(state.Selection[0].OutputKey, "S112");
  Button("cmdRemoveService(0)")->click();
  EXPECT_EQ(state.Selection[1].OutputKey, "S112");
  EXPECT_EQ(state.RequestServiceRemove, (ChannelFlag{kFalse, kTrue}));
  EXPECT_EQ(Msg(), GetLangString("eng", 108) + " ...");
}

TEST_F(RoutingWindows, RemoveAllAsksFirstNoTheDefault) {
  Fill(Out(0), {{"S0202", "[202]Alpha TV HD"}}, 9);
  QPushButton* all = Button("cmdRemoveAllService(0)");
  all->setEnabled(true);
  // The notifier's first answer is No: no reset, the button stays enabled and the message is left
  // as it was.
  notifier.answers = {false};
  main->SetStatusMessage("before");
  all->click();
  ASSERT_EQ(notifier.questions.size(), 1u);
  EXPECT_EQ(notifier.questions[0].title, GetLangString("eng", 99));
  EXPECT_EQ(notifier.questions[0].text, GetLangString("eng", 106));
  EXPECT_EQ(state.RequestServiceReset, (ChannelFlag{kFalse, kFalse}));
  EXPECT_TRUE(all->isEnabled());
  EXPECT_EQ(Msg(), "before");

  // Remultiplexer mode resets only channel A; multiplexer mode resets both, since one output
  // carries both inputs.
  const struct {
    const char* mode;
    ChannelFlag reset;
  } modes[] = {{"REMULTIPLEXER", {kTrue, kFalse}}, {"MULTIPLEXER", {kTrue, kTrue}}};
  for (const auto& m : modes) {
    state.WorkingMode = m.mode;
    state.RequestServiceReset = {kFalse, kFalse};
    all->setEnabled(true);
    // Each round answers Yes, and the button turns off and text 107 is shown.
    notifier.answers = {true};
    all->click();
    EXPECT_EQ(state.RequestServiceReset, m.reset) << m.mode;
    EXPECT_FALSE(all->isEnabled());
    EXPECT_EQ(Msg(), GetLangString("eng", 107) + " ...");
  }
}

TEST_F(RoutingWindows, HotelModeOpensTheHotelTwinWithThePositionOfTheEntry) {
  // In hotel mode the edit opens frmChannelHotel instead of frmChannel.
  state.HotelMode = kTrue;
  Fill(Out(0), {{"S0123P5", "[123]Alpha - on Channel [6]"}}, 9);
  frmChannelHotel& dialog = Windows().ChannelHotel();
  // Key S0123P5 is split into service key S0123 and position key P5, and the position label shows
  // 6 from the entry's text.
  WithDialog(dialog, [&] { Click(OutWidget(0), OutAt(0, "S0123P5"), Qt::RightButton); }, [&](ModalDriver& m) {
    EXPECT_EQ(state.Selection[0].OutputKey, "S0123");
    EXPECT_EQ(state.Selection[0].OutputPositionKey, "P5");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblPosition")->text(), "6");
    // Index 7 of cmbPosition is sent as position 7 for SID 123.
    Pick(dialog.findChild<QComboBox*>("cmbPosition"), 7);
    m.Click("cmdChange");
  });
  EXPECT_EQ(state.AddSid[0], "123");
  EXPECT_EQ(state.AddPosition[0], 7);
  EXPECT_EQ(state.RequestServiceAdd[0], kTrue);
}

TEST_F(RoutingWindows, ARunEndedWhileTheDialogIsOpenRaisesNothing) {
  Fill(In(0), {{"S0202", "[202]Alpha TV HD"}});
  Click(InWidget(0), InAt(0, "S0202"));
  main->SetStatusMessage("before");
  // The run is ended from inside the open dialog; afterwards no add is raised and the status line
  // keeps "before".
  WithDialog(Windows().Channel(), [&] { Button("cmdAddService(0)")->click(); },
             [&](ModalDriver&) { app->SaveSettingsAndExit(); });
  EXPECT_TRUE(app->ShuttingDown());
  EXPECT_EQ(state.RequestServiceAdd[0], kFalse);
  EXPECT_EQ(Msg(), "before");
}

TEST_F(RoutingWindows, CollapsingTheRootOpensItAgain) {
  Fill(Out(0), {{"S0202", "[202]Alpha TV HD"}}, 9);
  QTreeWidgetItem* root = OutWidget(0)->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  // Collapsing the root through the widget opens it again at once, both in the widget and in the
  // node's Expanded flag.
  root->setExpanded(false);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_TRUE(Out(0).NodeAt(1)->Expanded);
}

TEST_F(RoutingWindows, TheFocusButtonAndTheApplyConfigHook) {
  auto* focus = main->findChild<QPushButton*>("cmdFocus");
  ASSERT_NE(focus, nullptr);
  // The focus button must not be auto-default, and FocusCmdFocus takes the focus from the input
  // tree to it.
  EXPECT_FALSE(focus->autoDefault());
  InWidget(0)->setFocus();
  main->FocusCmdFocus();
  EXPECT_EQ(main->focusWidget(), focus);
  // With no hook set the config dialog counts as hidden; once a hook is set, the answer follows it
  // each time it is asked.
  EXPECT_FALSE(main->ConfigDialogVisible());
  bool visible = true;
  main->SetConfigDialogVisibleHook([&] { return visible; });
  EXPECT_TRUE(main->ConfigDialogVisible());
  visible = false;
  EXPECT_FALSE(main->ConfigDialogVisible());
}
}  // namespace
