#pragma once
// The main window's handlers behind the service trees and the Add, Remove and
// Remove All buttons: picking services, putting them on an output, editing and
// removing them. They never talk to the unit: they keep the channel's
// selection, open the service options dialog, fill the request arguments and
// raise the flags the command engine serves. What they need of the windows
// goes through RoutingView; the trees' colours and expansion are written to
// the tree model, which the widgets mirror.
#include <QString>
#include <array>
#include <cstdint>

#include "services/routingrules.h"
#include "services/serviceoptions.h"
#include "services/servicetree.h"
#include "state/appstate.h"

// Mouse buttons as the tree events report them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The options dialog to show: frmChannelHotel in hotel table mode, else
// frmChannel, with its two channel members and the node it opens for, as
// Selection(ChannelSelectList) held it when the dialog was opened (a list
// rebuilt while the dialog is shown clears that record, not this copy).
struct ServiceDialogRequest {
  bool Hotel = false;
  int16_t ChannelSelectList = 0;
  int16_t ChannelSelectService = 0;
  ServiceSelection Picked;
};

class RoutingView {
 public:
  virtual ~RoutingView() = default;
  // Panel "Msg" of the main window's status bar.
  virtual void SetStatusMessage(const QString& text) = 0;
  virtual void SetAddServiceEnabled(int16_t input, bool enabled) = 0;
  virtual void SetRemoveServiceEnabled(int16_t output, bool enabled) = 0;
  virtual void SetRemoveAllServiceEnabled(int16_t output, bool enabled) = 0;
  virtual bool RemoveAllServiceEnabled(int16_t output) const = 0;
  // The system highlight colour (RGB) a picked node is painted with.
  virtual uint32_t HighlightColour() const = 0;
  // Shows the options dialog modally and hands back its members.
  virtual ServiceOptionsResult ShowServiceDialog(const ServiceDialogRequest& request) = 0;
  // A Yes / No question with the question icon, No the default; true for Yes.
  virtual bool AskYesNo(const QString& title, const QString& prompt) = 0;
  // The run ended while a dialog was open: the opener returns at once.
  virtual bool RunEnding() const = 0;
  // frmMain::Activate after a modal dialog closed.
  virtual void ActivateMain() = 0;
};

class RoutingCommands {
 public:
  // The records, the trees and the view must outlive the commands.
  RoutingCommands(AppState& state, ServiceTrees& trees, RoutingView& view);

  // Input tree i (0 = A, 1 = B); place is the node's 1-based place.
  void TreeViewInput_NodeClick(int16_t i, int16_t place);
  void TreeViewInput_MouseUp(int16_t i, int button, int shift);
  void TreeViewInput_DblClick(int16_t i);
  void TreeViewInput_Collapse(int16_t i, int16_t place);
  void cmdAddService_Click(int16_t i);

  // Output tree i (the output tab); place is the node found at the release
  // point by the tree's hit test, 0 when none.
  void TreeViewOutput_MouseUp(int16_t i, int button, int shift, int16_t place);
  void TreeViewOutput_DblClick(int16_t i);
  void TreeViewOutput_Collapse(int16_t i, int16_t place);
  void cmdRemoveService_Click(int16_t i);
  void cmdRemoveAllService_Click(int16_t i);

  // The last button released over input tree i was the left one alone.
  bool TreeLeftButtonUp(int16_t i) const;

 private:
  void AddService(int16_t i);
  void EditService(int16_t i);
  void RemoveService(int16_t i, bool byDoubleClick);
  void ApplyRemoveAllRule(int16_t output);
  void CompareAudioMask(int16_t c, const ServiceOptionsResult& dialog);
  ServiceAddArguments ArgumentsOf(const QString& sid, const ServiceOptionsResult& dialog) const;
  void ExpandRootAgain(ServiceTree& tree, int16_t place);
  void Message(RoutingMessage which, const QString& nodeText = {});
  bool Hotel() const { return s_.HotelMode != 0; }

  AppState& s_;
  ServiceTrees& trees_;
  RoutingView& view_;
  std::array<Flag, 2> treeLeftButtonUp_{};
};
