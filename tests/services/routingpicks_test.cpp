// Picking in the service trees: input and output clicks, placeholders, the
// left-button gate, the selection colours and the root that never collapses.
#include "routingfixture.h"

// A click on the root undoes the service pick. Both nodes are repainted white, because the root is
// never highlighted.
TEST_F(Routing, InputRootClearsThePick) {
  PickInput(0, "S0123", "[123]Alpha");
  ClickInput(0, 1);
  EXPECT_EQ(view.add[0], std::optional<bool>(false));
  EXPECT_EQ(s.Selection[0].InputKey, "");
  EXPECT_EQ(s.Selection[0].InputText, "");
  // Image "0" is one of the values InputSelectionValid rejects, so a cleared pick never counts as
  // valid.
  EXPECT_EQ(s.Selection[0].InputImage, "0");
  EXPECT_EQ(view.messages.back(), "Selected Satellite root text");
  EXPECT_EQ(in(0).NodeAt(1)->BackColor, kNodeWhite);
  EXPECT_EQ(in(0).NodeAt(2)->BackColor, kNodeWhite);
}

// SID 456 is what remains of S1456 after the S1 prefix of input 1 is cut. The LCN 9 and age 4 set
// before the pick are reset to 0 by it.
TEST_F(Routing, InputServicePicked) {
  s.AddLcn[1] = 9;
  s.AddParental[1] = 4;
  PickInput(1, "S1456", "[456]Delta");
  EXPECT_EQ(view.add[1], std::optional<bool>(true));
  EXPECT_EQ(s.Selection[1].InputKey, "S1456");
  EXPECT_EQ(s.Selection[1].InputText, "[456]Delta");
  EXPECT_EQ(s.Selection[1].InputImage, "12");
  EXPECT_EQ(s.AddSid[1], "456");
  EXPECT_EQ(s.AddLcn[1], 0);
  EXPECT_EQ(s.AddParental[1], 0);
  EXPECT_EQ(view.messages.back(), "Selected Service Input [456]Delta");
  EXPECT_EQ(in(1).NodeAt(2)->BackColor, kHighlight);
  EXPECT_EQ(in(1).NodeAt(2)->ForeColor, kNodeWhite);
}

// Both placeholder keys are tried, each on fresh trees, a cleared pick and no messages, so one
// round cannot affect the next.
TEST_F(Routing, PlaceholdersArePickedByNobody) {
  for (const char* key : {"NOTRANSPONDER", "WAITINGSERVICE"}) {
    ServiceTrees fresh;
    trees = fresh;
    s.Selection[0] = ServiceSelection{};
    view.messages.clear();
    const int16_t place = Node(in(0), key, "Placeholder.", 7);
    // Colours that differ from the defaults are set first, so the repaint checked below can be
    // seen.
    in(0).SetColours(place, 0x111111, 0x222222);
    ClickInput(0, place);
    EXPECT_EQ(s.Selection[0].InputKey, "") << key;
    EXPECT_TRUE(view.messages.empty()) << key;
    // nullopt means the Add button was never touched, neither enabled nor disabled.
    EXPECT_EQ(view.add[0], std::nullopt) << key;
    // The colours are repainted all the same.
    EXPECT_EQ(in(0).NodeAt(place)->BackColor, kHighlight) << key;
  }
}

// While a NOTRANSPONDER node is in the tree, even a real service in that tree cannot be picked.
TEST_F(Routing, NoTransponderTreeRefusesEveryClick) {
  Node(in(0), "NOTRANSPONDER", "No transponder found.", 7);
  const int16_t service = Node(in(0), "S0123", "[123]Alpha");
  ClickInput(0, service);
  EXPECT_EQ(s.Selection[0].InputKey, "");
  EXPECT_TRUE(view.messages.empty());
}

// Only the left button arms the gate that lets a double click open the dialog. Each double click
// clears the gate again, whether or not it opened anything.
TEST_F(Routing, LeftButtonGate) {
  PickInput(0, "S0123", "[123]Alpha");
  const struct {
    int button;
    bool opens;
  } table[] = {{kRightButton, false}, {3, false}, {4, false}, {kLeftButton, true}};
  for (const auto& row : table) {
    view.requests.clear();
    // Each row re-picks the service, so the gate alone decides the result.
    PickInput(0, "S0123", "[123]Alpha");
    routing.TreeViewInput_MouseUp(0, row.button, 0);
    EXPECT_EQ(routing.TreeLeftButtonUp(0), row.opens) << row.button;
    routing.TreeViewInput_DblClick(0);
    EXPECT_EQ(view.requests.size(), row.opens ? 1u : 0u) << row.button;
    EXPECT_FALSE(routing.TreeLeftButtonUp(0)) << row.button;
  }
  // The gate is consumed by the double click.
  view.requests.clear();
  // A pick with no button release does not arm the gate.
  PickInput(0, "S0123", "[123]Alpha");
  routing.TreeViewInput_DblClick(0);
  EXPECT_TRUE(view.requests.empty());
}

// A release over a service selects it, enables Remove and highlights the node.
TEST_F(Routing, OutputRootAndEmptyArea) {
  const int16_t service = Node(out(0), "S0123", "[123]Alpha - on Channel [3]");
  ReleaseOverOutput(0, service);
  EXPECT_EQ(s.Selection[0].OutputKey, "S0123");
  EXPECT_EQ(view.remove[0], std::optional<bool>(true));
  EXPECT_EQ(view.messages.back(), "Selected Service Output [123]Alpha - on Channel [3]");
  EXPECT_EQ(out(0).NodeAt(service)->BackColor, kHighlight);

  // Released where no node is: nothing at all, not even the colours.
  out(0).Select(1);
  // Place 0 is no node. The handler does nothing, and the service keeps its highlight even though
  // the tree's own selection moved to the root.
  const size_t messages = view.messages.size();
  routing.TreeViewOutput_MouseUp(0, kRightButton, 0, 0);
  EXPECT_EQ(view.messages.size(), messages);
  EXPECT_EQ(out(0).NodeAt(service)->BackColor, kHighlight);
  EXPECT_TRUE(view.requests.empty());

  // The position key outlives a root pick: the pick clears only key, text and image.
  s.Selection[0].OutputPositionKey = "P2";
  ReleaseOverOutput(0, 1, kRightButton);
  EXPECT_EQ(view.remove[0], std::optional<bool>(false));
  EXPECT_EQ(s.Selection[0].OutputKey, "");
  EXPECT_EQ(s.Selection[0].OutputText, "");
  EXPECT_EQ(s.Selection[0].OutputImage, "0");
  EXPECT_EQ(s.Selection[0].OutputPositionKey, "P2");
  EXPECT_EQ(view.messages.back(), "Selected Terrestrial root text");
  // A right click on the root edits nothing.
  EXPECT_TRUE(view.requests.empty());
  // Once the root is picked, the service node goes back to white.
  EXPECT_EQ(out(0).NodeAt(service)->BackColor, kNodeWhite);
}

// Remove All is disabled here, matching RemoveAllRule for a root holding only NOSERVICE.
TEST_F(Routing, NoServiceOutputSelectsNothing) {
  const int16_t placeholder = Node(out(0), "NOSERVICE", "No Service on output channel.", 7);
  ReleaseOverOutput(0, placeholder, kRightButton);
  EXPECT_EQ(s.Selection[0].OutputKey, "");
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(view.removeAll[0], std::optional<bool>(false));
  EXPECT_TRUE(view.requests.empty());
}

// A right click over NOSERVICE must not open the dialog for the S0123 pick that is still held.
TEST_F(Routing, RightClickOnAPlaceholderNeverEditsAnEarlierPick) {
  const int16_t service = Node(out(0), "S0123", "[123]Alpha");
  ReleaseOverOutput(0, service);
  ASSERT_EQ(s.Selection[0].OutputKey, "S0123");
  // The unit answers the next list with error 16: root and NOSERVICE, the pick kept.
  ServiceTree nothing;
  nothing.Add("", "Root", "root text", 9);
  nothing.Add("Root", "NOSERVICE", "No Service on output channel.", 7);
  // Replaces the whole output tree. Place 2 is now the NOSERVICE node, as after an error 16 list.
  out(0) = nothing;
  ReleaseOverOutput(0, 2, kRightButton);
  EXPECT_TRUE(view.requests.empty());
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);
}

// Collapsing the root (place 1) re-expands it in both trees. Service nodes stay collapsed.
TEST_F(Routing, RootNeverStaysCollapsed) {
  const int16_t service = Node(out(0), "S0123", "[123]Alpha");
  Node(in(1), "S1456", "[456]Delta");
  for (ServiceTree* tree : {&out(0), &in(1)}) {
    tree->SetExpanded(1, false);
    tree->SetExpanded(2, false);
  }
  routing.TreeViewOutput_Collapse(0, 1);
  routing.TreeViewOutput_Collapse(0, service);
  routing.TreeViewInput_Collapse(1, 1);
  routing.TreeViewInput_Collapse(1, 2);
  EXPECT_TRUE(out(0).NodeAt(1)->Expanded);
  EXPECT_FALSE(out(0).NodeAt(service)->Expanded);
  EXPECT_TRUE(in(1).NodeAt(1)->Expanded);
  EXPECT_FALSE(in(1).NodeAt(2)->Expanded);
}

// Tree indexes 2, -1, 3, 4 and 5 lie outside the two trees, and places 5 and 9 lie past the last
// node. None of these calls shows a message, opens a dialog or asks a question.
TEST_F(Routing, IndexesAndPlacesOutOfRangeDoNothing) {
  Node(out(0), "S0123", "[123]Alpha");
  routing.TreeViewInput_NodeClick(2, 1);
  routing.TreeViewInput_NodeClick(0, 5);
  routing.TreeViewInput_MouseUp(-1, kLeftButton, 0);
  routing.TreeViewInput_DblClick(3);
  routing.cmdAddService_Click(2);
  routing.TreeViewOutput_MouseUp(0, kRightButton, 0, 9);
  routing.TreeViewOutput_MouseUp(2, kRightButton, 0, 1);
  routing.TreeViewOutput_DblClick(-1);
  routing.cmdRemoveService_Click(5);
  routing.cmdRemoveAllService_Click(2);
  routing.TreeViewOutput_Collapse(4, 1);
  EXPECT_TRUE(view.messages.empty());
  EXPECT_TRUE(view.requests.empty());
  EXPECT_TRUE(view.questions.empty());
}
