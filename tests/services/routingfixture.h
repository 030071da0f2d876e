/*
 * Records every call the routing handlers make on their view, in public vectors and arrays that
 * tests assert on. ShowServiceDialog stands in for the real dialog: it loads the real form core
 * with LoadServiceOptions, lets a scripted user callback change it, then commits or cancels. The
 * fixture gives one unit remultiplexer-mode defaults, builds tree nodes with Node, and mimics the
 * widget by selecting a node before it calls the click or release handler.
 */
#pragma once
// The routing handlers' test fixture: a fake view whose options dialog is the
// real form core worked by a scripted user, and the trees and records of one
// unit.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "qtprinters.h"
#include "services/routingcommands.h"
#include "services/servicekeys.h"
inline constexpr uint32_t kHighlight = 0x3399FF;

class FakeView : public RoutingView {
 public:
  explicit FakeView(AppState& s) : s_(s) {}

  void SetStatusMessage(const QString& text) override { messages.push_back(text); }
  void SetAddServiceEnabled(int16_t input, bool enabled) override { add[static_cast<size_t>(input)] = enabled; }
  void SetRemoveServiceEnabled(int16_t output, bool enabled) override {
    remove[static_cast<size_t>(output)] = enabled;
  }
  void SetRemoveAllServiceEnabled(int16_t output, bool enabled) override {
    removeAll[static_cast<size_t>(output)] = enabled;
  }
  bool RemoveAllServiceEnabled(int16_t output) const override {
    return removeAll[static_cast<size_t>(output)].value_or(false);
  }
  uint32_t HighlightColour() const override { return kHighlight; }
  // Order matters here. The request is recorded first, then whileShown runs to mimic a list
  // rebuilt behind the open dialog, then the form is loaded, copied, worked by the user, and
  // finally cancelled or committed.
  ServiceOptionsResult ShowServiceDialog(const ServiceDialogRequest& request) override {
    requests.push_back(request);
    if (whileShown) whileShown();
    ServiceOptionsForm form = LoadServiceOptions(s_, request.Hotel, request.ChannelSelectList,
                                                 request.ChannelSelectService, request.Picked);
    forms.push_back(form);  // as shown, before the user acts
    if (user) user(form);
    if (cancel) return CancelServiceOptions(form);
    // An empty commit result means Change was pressed while disabled. That fails the test, and the
    // dialog is then treated as cancelled.
    const std::optional<ServiceOptionsResult> result = CommitServiceOptions(s_, form);
    EXPECT_TRUE(result.has_value()) << "Change pressed while disabled";
    return result.value_or(CancelServiceOptions(form));
  }
  bool AskYesNo(const QString& title, const QString& prompt) override {
    questions.push_back(title + " | " + prompt);
    return answer;
  }
  bool RunEnding() const override { return ending; }
  void ActivateMain() override { ++activations; }

  std::vector<QString> messages;
  // An empty optional means the handler never touched that button.
  std::array<std::optional<bool>, 2> add, remove, removeAll;
  std::vector<ServiceDialogRequest> requests;
  std::vector<ServiceOptionsForm> forms;
  std::vector<QString> questions;
  std::function<void(ServiceOptionsForm&)> user;
  std::function<void()> whileShown;
  bool cancel = false;
  bool answer = false;
  bool ending = false;
  int activations = 0;

 private:
  AppState& s_;
};

class Routing : public ::testing::Test {
 protected:
  // The default unit has twin input, a FREE CAM and remultiplexer mode, so TwinMultiplexer only
  // switches the working mode.
  void SetUp() override {
    s.LanguageCode = "eng";
    s.DecimalSeparator = ".";
    s.WorkingMode = "REMULTIPLEXER";
    s.SoftwareVersion = "7.10";
    s.InputType = {"DVB-SAT", "DVB-DTT"};
    s.HasTwinInput = kTrue;
    s.CamType = "FREE";
  }
  void TwinMultiplexer() { s.WorkingMode = "MULTIPLEXER"; }
  ServiceTree& in(int i) { return trees.TreeViewInput[static_cast<size_t>(i)]; }
  ServiceTree& out(int c) { return trees.TreeViewOutput[static_cast<size_t>(c)]; }
  // The first node on an empty tree first adds a root with image 9. Every node hangs under "Root",
  // and its place is returned for later selection.
  int16_t Node(ServiceTree& t, const char* key, const char* text, int16_t image = 12) {
    if (t.IsEmpty()) t.Add("", "Root", "root text", 9);
    return t.Add("Root", key, text, image);
  }
  // What the tree widget does before the handler runs: the node under the mouse is selected.
  void ClickInput(int16_t i, int16_t place) {
    in(i).Select(place);
    routing.TreeViewInput_NodeClick(i, place);
  }
  // The release reports x as 0 and uses the left button unless another button is given.
  void ReleaseOverOutput(int16_t i, int16_t place, int button = kLeftButton) {
    out(i).Select(place);
    routing.TreeViewOutput_MouseUp(i, button, 0, place);
  }
  void PickInput(int16_t i, const char* key, const char* text) { ClickInput(i, Node(in(i), key, text)); }

  AppState s;
  ServiceTrees trees;
  FakeView view{s};
  RoutingCommands routing{s, trees, view};
};
