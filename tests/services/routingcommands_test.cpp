// The routing handlers' flows through the fake view: adding, editing,
// removing and removing all, in each working and table mode.
#include "routingfixture.h"

TEST_F(Routing, AddWithLcnAndAudioInRemultiplexerMode) {
  s.CamType = "CAMTWIN";
  s.PollIndex = 17;
  Node(out(1), "S1999", "[999]Other");
  PickInput(1, "S1456", "[456]Delta - Decrypt");
  view.user = [](ServiceOptionsForm& f) {
    PickChannel(f, 12);
    NormalDecryptChanged(f, true);
    AudioBoxChanged(f, 1, true);
  };
  routing.cmdAddService_Click(1);
  ASSERT_EQ(view.requests.size(), 1u);
  EXPECT_FALSE(view.requests[0].Hotel);
  EXPECT_EQ(view.requests[0].ChannelSelectList, 1);
  EXPECT_EQ(view.requests[0].ChannelSelectService, 1);
  // No output node carries S1456, so the dialog is handed the input's own text rather than the
  // S1999 node's.
  EXPECT_EQ(view.requests[0].Picked.OutputText, "[456]Delta - Decrypt");
  EXPECT_EQ(s.AddSid[1], "456");
  EXPECT_EQ(s.AddLcn[1], 12);
  EXPECT_EQ(s.AddDecrypt[1], 1);
  EXPECT_EQ(s.AddHasLcn[1], kTrue);
  EXPECT_EQ(s.RequestServiceAdd[1], kTrue);
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);
  // PollIndex starts at 17 here, so this checks that the add resets it.
  EXPECT_EQ(s.PollIndex, 0);
  EXPECT_EQ(s.AudioService, "456");
  // The user ticked audio box 1, and the test expects mask 2 for the input's service.
  EXPECT_EQ(s.AudioMask, 2);
  EXPECT_EQ(s.RequestServiceAddAudio[1], kTrue);
  // A successful add leaves the remove-all button for the same output enabled.
  EXPECT_EQ(view.removeAll[1], std::optional<bool>(true));
  EXPECT_EQ(view.messages.back(), "Add Service on output channel ...");
  // Once the dialog closes, the output pick is emptied and its image set back to "0".
  EXPECT_EQ(s.Selection[1].OutputKey, "");
  EXPECT_EQ(s.Selection[1].OutputText, "");
  EXPECT_EQ(s.Selection[1].OutputImage, "0");
  EXPECT_EQ(view.activations, 1);
}

// When the input's key already sits on the output tree, the dialog loads from that output node, so
// channel 7 comes from its "on Channel [7]" text.
TEST_F(Routing, AddOfARoutedServiceStartsFromItsOutputNode) {
  s.ParentalEnabled = kTrue;
  Node(out(0), "S0123", "[123]Alpha - on Channel [7] - Parental [14]", 12);
  PickInput(0, "S0123", "[123]Alpha");
  routing.cmdAddService_Click(0);
  ASSERT_EQ(view.forms.size(), 1u);
  EXPECT_EQ(view.forms[0].cmbChannel, 7);
  EXPECT_EQ(s.AddLcn[0], 7);
  // With parental enabled, the node's "Parental [14]" text is expected to give 11 in AddParental.
  EXPECT_EQ(s.AddParental[0], 11);
}

// A cancelled dialog is still shown once and still writes the status message, but no add flag is
// raised; the output pick is still cleared and the main window activated.
TEST_F(Routing, CancelledAddRaisesNothing) {
  view.cancel = true;
  PickInput(0, "S0123", "[123]Alpha");
  s.Selection[0].OutputKey = "S0999";
  routing.cmdAddService_Click(0);
  EXPECT_EQ(view.requests.size(), 1u);
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);
  EXPECT_EQ(s.RequestServiceAddAudio[0], kFalse);
  EXPECT_EQ(view.messages.back(), "Add Service on output channel ...");
  EXPECT_EQ(s.Selection[0].OutputKey, "");
  EXPECT_EQ(s.Selection[0].OutputImage, "0");
  EXPECT_EQ(view.activations, 1);
}

// Without an input pick the handler shows no dialog, writes no message and activates nothing, yet
// it still clears the output pick.
TEST_F(Routing, AddWithoutAPickOnlyClearsTheOutputPick) {
  s.Selection[0].OutputKey = "S0999";
  s.Selection[0].OutputText = "[999]X";
  routing.cmdAddService_Click(0);
  EXPECT_TRUE(view.requests.empty());
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(s.Selection[0].OutputKey, "");
  EXPECT_EQ(s.Selection[0].OutputImage, "0");
  EXPECT_EQ(view.activations, 0);
}

// whileShown wipes the input pick while the dialog is open. The add still uses service 123, so the
// handler must take what it needs from the pick before the dialog is shown.
TEST_F(Routing, AddSurvivesAListRebuiltWhileTheDialogIsOpen) {
  PickInput(0, "S0123", "[123]Alpha");
  view.whileShown = [this] { s.Selection[0] = ServiceSelection{}; };
  view.user = [](ServiceOptionsForm& f) { PickChannel(f, 4); };
  routing.cmdAddService_Click(0);
  EXPECT_EQ(view.forms[0].Service, "123");
  EXPECT_EQ(s.AddSid[0], "123");
  EXPECT_EQ(s.AddLcn[0], 4);
  EXPECT_EQ(s.RequestServiceAdd[0], kTrue);
}

// In multiplexer mode, input B services sit on output A under an "S1" key and a "B - " text
// prefix. An add from input 1 finds node S155 on output 0 and takes its channel, decrypt and
// parental values, while every flag still goes to index 1.
TEST_F(Routing, AddFromInputBOutsideRemultiplexerFindsTheServiceOnOutputA) {
  TwinMultiplexer();
  s.ParentalEnabled = kTrue;
  Node(out(0), "S155", "B - [55]Gamma - on Channel [9] - Decrypt - Parental [14]");
  PickInput(1, "S155", "[55]Gamma");
  routing.cmdAddService_Click(1);
  ASSERT_EQ(view.requests.size(), 1u);
  EXPECT_EQ(view.requests[0].ChannelSelectList, 1);
  EXPECT_EQ(view.requests[0].ChannelSelectService, 1);
  EXPECT_EQ(view.requests[0].Picked.OutputText, "B - [55]Gamma - on Channel [9] - Decrypt - Parental [14]");
  EXPECT_EQ(s.AddSid[1], "55");
  EXPECT_EQ(s.AddLcn[1], 9);
  EXPECT_EQ(s.AddDecrypt[1], 1);
  EXPECT_EQ(s.AddParental[1], 11);
  EXPECT_EQ(s.RequestServiceAdd[1], kTrue);
}

TEST_F(Routing, NoAudioRequestWithoutACam) {
  // A full slot list has no free entry an empty service would match.
  for (size_t n = 0; n < 16; ++n) s.CiSlot[1].AudioMaskList[n] = {QString::number(100 + n), 255};
  // Input 1 has a plain CAM rather than a twin one, so the add is requested but no audio service,
  // mask or audio request follows.
  s.CamType = "CAM";
  PickInput(1, "S1456", "[456]Delta");
  routing.cmdAddService_Click(1);
  EXPECT_EQ(s.RequestServiceAdd[1], kTrue);
  EXPECT_EQ(s.AudioService, "");
  EXPECT_EQ(s.AudioMask, 0);
  EXPECT_EQ(s.RequestServiceAddAudio[1], kFalse);
}

// If the run ends while the dialog is open, there is no add, no message and no activation.
TEST_F(Routing, RunEndingWhileTheDialogIsOpen) {
  view.ending = true;
  PickInput(0, "S0123", "[123]Alpha");
  // The message count is taken after PickInput, so only messages written by the add click are
  // compared.
  const size_t messages = view.messages.size();
  routing.cmdAddService_Click(0);
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);
  EXPECT_EQ(view.messages.size(), messages);
  EXPECT_EQ(view.activations, 0);
}

// A right-button release over an output node edits that node. The request uses list 0, the tree
// that was clicked, and service 1, from the S1 key; the name label drops the "B - " prefix and the
// "[12]" number.
TEST_F(Routing, RightClickEditOfInputBServiceInTwinMultiplexerMode) {
  TwinMultiplexer();
  const int16_t place = Node(out(0), "S112", "B - [12]Twelve - on Channel [5]");
  view.user = [](ServiceOptionsForm& f) { PickChannel(f, 6); };
  ReleaseOverOutput(0, place, kRightButton);
  ASSERT_EQ(view.requests.size(), 1u);
  EXPECT_EQ(view.requests[0].ChannelSelectList, 0);
  EXPECT_EQ(view.requests[0].ChannelSelectService, 1);
  EXPECT_EQ(view.forms[0].Service, "12");
  EXPECT_EQ(view.forms[0].lblName, "Twelve");
  EXPECT_EQ(s.AddSid[1], "12");
  EXPECT_EQ(s.AddLcn[1], 6);
  EXPECT_EQ(s.AddHasLcn[1], kTrue);
  EXPECT_EQ(s.RequestServiceAdd[1], kTrue);
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);
  // CamType is still the fixture's FREE, so the edit sends no audio request.
  EXPECT_EQ(s.RequestServiceAddAudio[1], kFalse);
  EXPECT_EQ(view.activations, 1);
  // The edit writes no message of its own.
  EXPECT_EQ(view.messages.back(), "Selected Service Output B - [12]Twelve - on Channel [5]");
}

// A table drives the edit twice. An untouched form keeps the slot list's mask 3 and sends nothing,
// while turning decrypt off gives 255 and raises the audio request. Both rows reset PollIndex from
// 30 to 0.
TEST_F(Routing, EditOutsideRemultiplexerSendsAChangedAudioMask) {
  TwinMultiplexer();
  s.CamType = "CAMTWIN";
  s.CiSlot[1].AudioMaskList[0] = {"12", 3};
  s.PollIndex = 30;
  const int16_t place = Node(out(0), "S112", "B - [12]Twelve - Decrypt");
  const struct {
    std::function<void(ServiceOptionsForm&)> user;
    int16_t mask;
    bool request;
  } table[] = {
      {[](ServiceOptionsForm&) {}, 3, false},
      {[](ServiceOptionsForm& f) { NormalDecryptChanged(f, false); }, 255, true},
  };
  for (const auto& row : table) {
    // Each row starts with both audio flags lowered, so the second row's request can't be left
    // over from the first.
    s.RequestServiceAddAudio = {kFalse, kFalse};
    view.user = row.user;
    ReleaseOverOutput(0, place, kRightButton);
    EXPECT_EQ(s.AudioService, "12");
    EXPECT_EQ(s.AudioMask, row.mask);
    EXPECT_EQ(s.RequestServiceAddAudio[1] == kTrue, row.request) << row.mask;
    EXPECT_EQ(s.RequestServiceAddAudio[0], kFalse);
    EXPECT_EQ(s.PollIndex, 0);
  }
}

// The edit path also survives its selection being cleared mid-dialog: channel 8 and service 456
// still reach the add records.
TEST_F(Routing, EditSurvivesAListRebuiltWhileTheDialogIsOpen) {
  const int16_t place = Node(out(1), "S1456", "[456]Delta - on Channel [8]");
  view.whileShown = [this] { s.Selection[1] = ServiceSelection{}; };
  ReleaseOverOutput(1, place, kRightButton);
  EXPECT_EQ(view.forms[0].cmbChannel, 8);
  EXPECT_EQ(s.AddSid[1], "456");
  EXPECT_EQ(s.AddLcn[1], 8);
  EXPECT_EQ(s.RequestServiceAdd[1], kTrue);
}

// A cancelled edit shows one dialog and raises no flag, but it still activates the main window.
TEST_F(Routing, CancelledEditRaisesNothing) {
  view.cancel = true;
  const int16_t place = Node(out(0), "S0123", "[123]Alpha");
  ReleaseOverOutput(0, place, kRightButton);
  EXPECT_EQ(view.requests.size(), 1u);
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);
  EXPECT_EQ(s.RequestServiceAddAudio[0], kFalse);
  EXPECT_EQ(view.activations, 1);
}

// In hotel mode, the key "S0123P5" is split into the service key "S0123" and the position key
// "P5". The form opens at position 5, the user picks 9, and the LCN stays 0.
TEST_F(Routing, HotelEditSplitsTheKey) {
  s.HotelMode = kTrue;
  const int16_t place = Node(out(0), "S0123P5", "[123]Alpha - on Channel [6]");
  view.user = [](ServiceOptionsForm& f) { PickPosition(f, 9); };
  ReleaseOverOutput(0, place, kRightButton);
  EXPECT_EQ(s.Selection[0].OutputKey, "S0123");
  EXPECT_EQ(s.Selection[0].OutputPositionKey, "P5");
  ASSERT_EQ(view.requests.size(), 1u);
  EXPECT_TRUE(view.requests[0].Hotel);
  EXPECT_EQ(view.forms[0].cmbPosition, 5);
  EXPECT_EQ(s.AddSid[0], "123");
  EXPECT_EQ(s.AddPosition[0], 9);
  EXPECT_EQ(s.AddLcn[0], 0);
  EXPECT_EQ(s.RequestServiceAdd[0], kTrue);
}

// A hotel add matches whole service keys: S01234P0 is skipped even though it starts with S0123,
// and the first S0123 node, P4, is used. Its parental 10 is expected to become 7.
TEST_F(Routing, HotelAddFindsTheFirstPositionOfTheService) {
  s.HotelMode = kTrue;
  Node(out(0), "S01234P0", "[1234]Other");
  Node(out(0), "S0123P4", "[123]Alpha - Parental [10]");
  Node(out(0), "S0123P7", "[123]Alpha - Parental [12]");
  PickInput(0, "S0123", "[123]Alpha");
  s.Selection[0].OutputPositionKey = "P4";
  routing.cmdAddService_Click(0);
  ASSERT_EQ(view.requests.size(), 1u);
  EXPECT_EQ(view.requests[0].Picked.OutputText, "[123]Alpha - Parental [10]");
  // The pick's position key "P4" is not passed on, so the form shows "N.D." and AddPosition is 0.
  EXPECT_EQ(view.requests[0].Picked.OutputPositionKey, "");
  EXPECT_EQ(view.forms[0].lblPosition, "N.D.");
  EXPECT_EQ(s.AddPosition[0], 0);
  EXPECT_EQ(s.AddParental[0], 7);
}

// A left release selects the output node. The remove button then flags output 1 only.
TEST_F(Routing, RemoveInRemultiplexerMode) {
  const int16_t place = Node(out(1), "S1456", "[456]Delta");
  ReleaseOverOutput(1, place);
  routing.cmdRemoveService_Click(1);
  EXPECT_EQ(s.RequestServiceRemove[1], kTrue);
  EXPECT_EQ(s.RequestServiceRemove[0], kFalse);
  EXPECT_EQ(view.messages.back(), "Remove Service on output channel ...");
}

// In multiplexer mode, the remove target comes from the key, not from the tree: S0123 goes to
// channel 0 and S112 to channel 1, though both sit on output tree 0.
TEST_F(Routing, RemoveOutsideRemultiplexerByKey) {
  TwinMultiplexer();
  const struct {
    const char* key;
    int16_t channel;
  } table[] = {{"S0123", 0}, {"S112", 1}};
  for (const auto& row : table) {
    // Fresh trees for each row, so Node builds a new root and the row's entry is the only child.
    ServiceTrees fresh;
    trees = fresh;
    s.RequestServiceRemove = {kFalse, kFalse};
    s.Selection = {};
    const int16_t place = Node(out(0), row.key, "[x]Entry");
    ReleaseOverOutput(0, place);
    routing.cmdRemoveService_Click(0);
    EXPECT_EQ(s.RequestServiceRemove[static_cast<size_t>(row.channel)], kTrue) << row.key;
    EXPECT_EQ(s.RequestServiceRemove[static_cast<size_t>(1 - row.channel)], kFalse) << row.key;
    // The removed key is written into the pick of the channel the key names.
    EXPECT_EQ(s.Selection[static_cast<size_t>(row.channel)].OutputKey, row.key);
  }
}

// A double click on output 0 holding S112 removes it on channel 1. It also clears the input pick
// on side 0 and leaves output 0's remove and remove-all buttons enabled.
TEST_F(Routing, DoubleClickRemovalOfS112) {
  TwinMultiplexer();
  PickInput(0, "S0777", "[777]Seven");
  const int16_t place = Node(out(0), "S112", "B - [12]Twelve");
  ReleaseOverOutput(0, place);
  routing.TreeViewOutput_DblClick(0);
  EXPECT_EQ(s.Selection[1].OutputKey, "S112");
  EXPECT_EQ(s.RequestServiceRemove[1], kTrue);
  EXPECT_EQ(s.RequestServiceRemove[0], kFalse);
  EXPECT_EQ(view.removeAll[0], std::optional<bool>(true));
  EXPECT_EQ(view.remove[0], std::optional<bool>(true));
  EXPECT_EQ(s.Selection[0].InputKey, "");
  EXPECT_EQ(s.Selection[0].InputImage, "0");
  EXPECT_EQ(view.messages.back(), "Remove Service on output channel ...");
}

TEST_F(Routing, RemovalNeedsAValidOutputPick) {
  Node(out(0), "S0123", "[123]Alpha");
  // With no release over the output there is no valid output pick, so neither a double click nor
  // the button removes anything or writes a message.
  for (bool doubleClick : {true, false}) {
    view.messages.clear();
    if (doubleClick) routing.TreeViewOutput_DblClick(0);
    else routing.cmdRemoveService_Click(0);
    EXPECT_EQ(s.RequestServiceRemove[0], kFalse) << doubleClick;
    EXPECT_TRUE(view.messages.empty()) << doubleClick;
  }
  // A cancelled add leaves the button as it was but empties the pick.
  const int16_t place = Node(out(0), "S0124", "[124]Beta");
  ReleaseOverOutput(0, place);
  PickInput(0, "S0555", "[555]Five");
  view.cancel = true;
  routing.cmdAddService_Click(0);
  routing.cmdRemoveService_Click(0);
  EXPECT_EQ(s.RequestServiceRemove[0], kFalse);
  EXPECT_EQ(s.RequestServiceRemove[1], kFalse);
}

// Answering No asks the question once, resets nothing, keeps the button enabled and writes no
// message. Answering Yes resets output 1 only, disables the button and writes the clear message.
TEST_F(Routing, RemoveAllAnsweredNoThenYes) {
  Node(out(1), "S1456", "[456]Delta");
  view.SetRemoveAllServiceEnabled(1, true);
  view.answer = false;
  routing.cmdRemoveAllService_Click(1);
  ASSERT_EQ(view.questions.size(), 1u);
  EXPECT_EQ(view.questions[0], "Remove All Services | Are you sure you want to remove all Services ?");
  EXPECT_EQ(s.RequestServiceReset[0], kFalse);
  EXPECT_EQ(s.RequestServiceReset[1], kFalse);
  EXPECT_EQ(view.removeAll[1], std::optional<bool>(true));
  EXPECT_TRUE(view.messages.empty());

  view.answer = true;
  routing.cmdRemoveAllService_Click(1);
  EXPECT_EQ(s.RequestServiceReset[0], kFalse);
  EXPECT_EQ(s.RequestServiceReset[1], kTrue);
  EXPECT_EQ(view.removeAll[1], std::optional<bool>(false));
  EXPECT_EQ(view.messages.back(), "Clear all output Services ...");
}

// In multiplexer mode one confirmed click resets both outputs, and no node needs to exist.
TEST_F(Routing, RemoveAllOutsideRemultiplexerResetsBoth) {
  TwinMultiplexer();
  view.answer = true;
  routing.cmdRemoveAllService_Click(0);
  EXPECT_EQ(s.RequestServiceReset[0], kTrue);
  EXPECT_EQ(s.RequestServiceReset[1], kTrue);
}
