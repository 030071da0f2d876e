// From the user's clicks to the lines the unit gets: the routing handlers and
// the options dialog's core leave the request arguments, and the engine's line
// builders turn them into SERVICEADD, SERVICEADDAUDIO and SERVICEREMOVE.
#include <gtest/gtest.h>

#include <functional>

#include "link/commands/linebuilders.h"
#include "qtprinters.h"
#include "services/routingcommands.h"

namespace {
// A dialog worked by a scripted user who then presses Change.
class ScriptedDialogView : public RoutingView {
 public:
  // The fixture declares s before view, so this reference binds to a state that is already built
  // and lives as long as the view.
  explicit ScriptedDialogView(AppState& s) : s_(s) {}
  // The status and button calls do nothing here, because these tests check only the lines the
  // builders produce from the request arguments.
  void SetStatusMessage(const QString&) override {}
  void SetAddServiceEnabled(int16_t, bool) override {}
  void SetRemoveServiceEnabled(int16_t, bool) override {}
  void SetRemoveAllServiceEnabled(int16_t, bool) override {}
  // Remove All always reports as enabled, so no routing path in these tests is blocked by it.
  bool RemoveAllServiceEnabled(int16_t) const override { return true; }
  uint32_t HighlightColour() const override { return 0x0000FF; }
  // Builds the form from the request as a real showing would, lets the scripted user change it,
  // then commits it into s_. The returned result is what the routing handler sees as the dialog's
  // answer.
  ServiceOptionsResult ShowServiceDialog(const ServiceDialogRequest& r) override {
    ServiceOptionsForm form =
        LoadServiceOptions(s_, r.Hotel, r.ChannelSelectList, r.ChannelSelectService, r.Picked);
    // With no script set, the form is committed exactly as it was loaded.
    if (user) user(form);
    // CommitServiceOptions gives nullopt when Change is not allowed (see
    // LcnThatIsNoNumberWaitsForAPick), and the handler then gets the cancelled result for the same
    // form.
    return CommitServiceOptions(s_, form).value_or(CancelServiceOptions(form));
  }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  bool RunEnding() const override { return false; }
  void ActivateMain() override {}

  // Set before the click that opens a dialog. A test may replace it between dialogs, as the edit
  // step does.
  std::function<void(ServiceOptionsForm&)> user;

 private:
  AppState& s_;
};

// A line of any other kind fails the expectation, but its bytes are still returned, so the string
// check that follows still reports.
QByteArray Sent(const lines::Line& line) {
  EXPECT_EQ(line.kind, lines::Line::Send);
  return line.bytes;
}

class RoutingLines : public ::testing::Test {
 protected:
  // CAMTWIN lets the CAM serve both inputs, and parental is on so the age field is part of the
  // dialog. REMULTIPLEXER makes the tab pick the channel.
  void SetUp() override {
    s.LanguageCode = "eng";
    s.DecimalSeparator = ".";
    s.WorkingMode = "REMULTIPLEXER";
    s.SoftwareVersion = "7.10";
    s.InputType = {"DVB-SAT", "DVB-DTT"};
    s.HasTwinInput = kTrue;
    s.CamType = "CAMTWIN";
    s.ParentalEnabled = kTrue;
  }
  // The root is added lazily as place 1 with image 9. Places are 1-based, so the first service
  // added under it is place 2.
  int16_t Node(ServiceTree& t, const char* key, const char* text, int16_t image = 12) {
    if (t.IsEmpty()) t.Add("", "Root", "root", 9);
    return t.Add("Root", key, text, image);
  }
  // The click must come first: it sets the input pick that the Add button then reads.
  void AddFromInput(int16_t i, const char* key, const char* text) {
    const int16_t place = Node(trees.TreeViewInput[static_cast<size_t>(i)], key, text);
    routing.TreeViewInput_NodeClick(i, place);
    routing.cmdAddService_Click(i);
  }
  // A right-button release over an output node opens the edit dialog for that node.
  void RightClickOutput(int16_t i, int16_t place) { routing.TreeViewOutput_MouseUp(i, kRightButton, 0, place); }

  AppState s;
  ServiceTrees trees;
  ScriptedDialogView view{s};
  RoutingCommands routing{s, trees, view};
};
}  // namespace

// The oldest age entry is 18 years, which is entry 14 of the 4 to 18 list, and it goes out as 14 +
// 1 = 15. The SID 202 comes from key S0202 once the S0 prefix of input 0 is stripped. The fields
// are input 0, SID 202, LCN 5, decrypt 0 and parental 15.
TEST_F(RoutingLines, AddWithLcnAndAgeThenEditThenRemove) {
  view.user = [](ServiceOptionsForm& f) {
    PickChannel(f, 5);
    ParentalEnable(f);
    PickParental(f, kOldestAgeEntry);
  };
  AddFromInput(0, "S0202", "[202] Alpha TV HD");
  ASSERT_EQ(s.RequestServiceAdd[0], kTrue);
  EXPECT_EQ(Sent(lines::ServiceAdd(s, 0)), "SERVICEADD 0, 202, 5, 0, 15");
  // All tracks for a service the slot does not list: no audio line.
  EXPECT_EQ(s.RequestServiceAddAudio[0], kFalse);

  // The list comes back with the service on the output.
  const int16_t place = Node(trees.TreeViewOutput[0], "S0202", "[202] Alpha TV HD - on Channel [5] - Parental [18]");
  // Only the channel changes. The age is read back from "Parental [18]" in the node text, so the
  // line again ends in 15.
  view.user = [](ServiceOptionsForm& f) { PickChannel(f, 7); };
  RightClickOutput(0, place);
  EXPECT_EQ(Sent(lines::ServiceAdd(s, 0)), "SERVICEADD 0, 202, 7, 0, 15");

  // A left release only selects the node. The Remove button then sends input and SID, with no
  // options.
  routing.TreeViewOutput_MouseUp(0, kLeftButton, 0, place);
  routing.cmdRemoveService_Click(0);
  ASSERT_EQ(s.RequestServiceRemove[0], kTrue);
  EXPECT_EQ(Sent(lines::ServiceRemove(s, 0)), "SERVICEREMOVE 0, 202");
}

// Input 1 of CAMTWIN is served by the CAM. Enabling decryption ticks audio box 0, and ticking box
// 1 makes the mask 0b11 = 3. Service 303 is not in the slot list, so it counts as holding all
// tracks (255), and 3 differs from that, so an audio request is raised. LCN and parental were
// never picked, so both go out as 0.
TEST_F(RoutingLines, AddWithChosenAudioTracks) {
  view.user = [this](ServiceOptionsForm& f) {
    DecryptEnable(s, f);
    AudioBoxChanged(f, 1, true);
  };
  AddFromInput(1, "S1303", "[303]Beta");
  EXPECT_EQ(Sent(lines::ServiceAdd(s, 1)), "SERVICEADD 1, 303, 0, 1, 0");
  ASSERT_EQ(s.RequestServiceAddAudio[1], kTrue);
  EXPECT_EQ(Sent(lines::ServiceAddAudio(s, 1)), "SERVICEADDAUDIO 1, 303, 3");
}

// In hotel mode the line has four fields, not five: position 3 comes before SID 202, and no LCN is
// sent.
TEST_F(RoutingLines, HotelAddAtAChosenPosition) {
  s.HotelMode = kTrue;
  s.ParentalEnabled = kFalse;
  view.user = [](ServiceOptionsForm& f) { PickPosition(f, 3); };
  AddFromInput(0, "S0202", "[202] Alpha TV HD");
  EXPECT_EQ(Sent(lines::ServiceAdd(s, 0)), "SERVICEADD 0, 3, 202, 0");
}

// Outside REMULTIPLEXER the key decides the channel, not the tab. S112 belongs to input 1, so the
// edit made on tab 0 goes to channel 1, and cutting "S1" leaves SID 12. The node text has no
// Parental marker, so parental is 0 even though parental is enabled.
TEST_F(RoutingLines, TwinMultiplexerInputBGoesToChannel1) {
  s.WorkingMode = "MULTIPLEXER";
  const int16_t place = Node(trees.TreeViewOutput[0], "S112", "B - [12]Twelve - on Channel [5]");
  view.user = [](ServiceOptionsForm& f) { PickChannel(f, 8); };
  RightClickOutput(0, place);
  EXPECT_EQ(s.RequestServiceAdd[0], kFalse);
  EXPECT_EQ(Sent(lines::ServiceAdd(s, 1)), "SERVICEADD 1, 12, 8, 0, 0");

  // A double click on the output node removes it, and the key routes the removal to channel 1 as
  // well.
  routing.TreeViewOutput_DblClick(0);
  EXPECT_EQ(s.RequestServiceRemove[0], kFalse);
  ASSERT_EQ(s.RequestServiceRemove[1], kTrue);
  EXPECT_EQ(Sent(lines::ServiceRemove(s, 1)), "SERVICEREMOVE 1, 12");
}
