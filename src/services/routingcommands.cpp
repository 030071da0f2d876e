#include "services/routingcommands.h"

#include "app/filehelpers.h"
#include "services/servicekeys.h"

namespace {
bool IsChannel(int16_t i) { return i == 0 || i == 1; }
size_t At(int16_t i) { return static_cast<size_t>(i); }

void ClearOutputPick(ServiceSelection& picked) {
  picked.OutputKey.clear();
  picked.OutputText.clear();
  picked.OutputImage = QStringLiteral("0");
}

void ClearInputPick(ServiceSelection& picked) {
  picked.InputKey.clear();
  picked.InputText.clear();
  picked.InputImage = QStringLiteral("0");
}

// The first node, in tree order, whose service part is the input key: in
// hotel mode a service may hold several positions.
int16_t FindByServicePart(const ServiceTree& tree, const QString& inputKey) {
  for (int place = 1; place <= tree.Count(); ++place)
    if (GetServiceKeyPart(tree.NodeAt(place)->Key).compare(inputKey, Qt::CaseInsensitive) == 0)
      return static_cast<int16_t>(place);
  return 0;
}
}  // namespace

RoutingCommands::RoutingCommands(AppState& state, ServiceTrees& trees, RoutingView& view)
    : s_(state), trees_(trees), view_(view) {}

bool RoutingCommands::TreeLeftButtonUp(int16_t i) const { return IsChannel(i) && treeLeftButtonUp_[At(i)] == kTrue; }

void RoutingCommands::Message(RoutingMessage which, const QString& nodeText) {
  view_.SetStatusMessage(RoutingMessageText(s_.LanguageCode, which, nodeText));
}

void RoutingCommands::ApplyRemoveAllRule(int16_t output) {
  if (const std::optional<bool> enabled = RemoveAllRule(trees_.TreeViewOutput[At(output)]))
    view_.SetRemoveAllServiceEnabled(output, *enabled);
}

void RoutingCommands::TreeViewInput_NodeClick(int16_t i, int16_t place) {
  if (!IsChannel(i)) return;
  ServiceTree& tree = trees_.TreeViewInput[At(i)];
  const ServiceNode* node = tree.NodeAt(place);
  if (!node) return;
  ServiceSelection& picked = s_.Selection[At(i)];
  if (node->Key == kRootKey) {
    view_.SetAddServiceEnabled(i, false);
    ClearInputPick(picked);
    Message(RoutingMessage::InputRootClicked, node->Text);
  } else if (FindNodeByKey(tree, kNoTransponderKey) == 0 && IsServiceKey(node->Key)) {
    view_.SetAddServiceEnabled(i, true);
    picked.InputKey = node->Key;
    picked.InputText = node->Text;
    picked.InputImage = QString::number(node->Image);
    s_.AddSid[At(i)] = ServiceIdOfKey(node->Key, i);
    s_.AddLcn[At(i)] = 0;
    s_.AddParental[At(i)] = 0;
    Message(RoutingMessage::InputServiceClicked, node->Text);
  }
  // A placeholder picks nothing and says nothing, but the colours follow the click.
  PaintSelection(tree, view_.HighlightColour());
  ApplyRemoveAllRule(i);
}

void RoutingCommands::TreeViewInput_MouseUp(int16_t i, int button, int /*shift*/) {
  if (!IsChannel(i)) return;
  treeLeftButtonUp_[At(i)] = button == kLeftButton ? kTrue : kFalse;
}

void RoutingCommands::TreeViewInput_DblClick(int16_t i) {
  if (!IsChannel(i) || treeLeftButtonUp_[At(i)] != kTrue) return;
  treeLeftButtonUp_[At(i)] = kFalse;
  AddService(i);
}

void RoutingCommands::cmdAddService_Click(int16_t i) {
  if (!IsChannel(i)) return;
  AddService(i);
}

void RoutingCommands::ExpandRootAgain(ServiceTree& tree, int16_t place) {
  const ServiceNode* node = tree.NodeAt(place);
  if (node && node->Key == kRootKey) tree.SetExpanded(place, true);
}

void RoutingCommands::TreeViewInput_Collapse(int16_t i, int16_t place) {
  if (IsChannel(i)) ExpandRootAgain(trees_.TreeViewInput[At(i)], place);
}

void RoutingCommands::TreeViewOutput_Collapse(int16_t i, int16_t place) {
  if (IsChannel(i)) ExpandRootAgain(trees_.TreeViewOutput[At(i)], place);
}

ServiceAddArguments RoutingCommands::ArgumentsOf(const QString& sid, const ServiceOptionsResult& dialog) const {
  ServiceAddArguments args;
  args.Sid = sid;
  args.Lcn = dialog.Channel;
  args.Position = static_cast<int16_t>(DigitsValue(dialog.Position, INT16_MAX).value_or(0));
  args.Decrypt = dialog.Decrypt;
  args.Parental = dialog.Parental;
  return args;
}

void RoutingCommands::CompareAudioMask(int16_t c, const ServiceOptionsResult& dialog) {
  s_.AudioService = dialog.Service;
  s_.AudioMask = dialog.Mask;
  if (AudioRequestNeeded(s_.CiSlot[At(c)].AudioMaskList, s_.AudioService, s_.AudioMask))
    s_.RequestServiceAddAudio[At(c)] = kTrue;
}

void RoutingCommands::AddService(int16_t i) {
  ServiceSelection& picked = s_.Selection[At(i)];
  if (!InputSelectionValid(picked)) {
    ClearOutputPick(picked);
    return;
  }
  // Outside REMULTIPLEXER both inputs' services are on output tree 0.
  const ServiceTree& output = trees_.TreeViewOutput[IsRemultiplexer(s_) ? At(i) : 0];
  const int16_t found = Hotel() ? FindByServicePart(output, picked.InputKey) : FindNodeByKey(output, picked.InputKey);
  picked.OutputKey = picked.InputKey;
  picked.OutputText = found ? output.NodeAt(found)->Text : picked.InputText;
  picked.OutputImage = picked.InputImage;
  if (Hotel()) picked.OutputPositionKey.clear();
  // Taken now: the service id must not come from a record a list rebuilds
  // while the dialog is open.
  const ServiceSelection opened = picked;

  const ServiceOptionsResult dialog = view_.ShowServiceDialog({Hotel(), i, i, opened});
  if (view_.RunEnding()) return;
  const int16_t c = AddChannel(i);
  if (!dialog.PressCancel) {
    RaiseServiceAdd(s_, c, ArgumentsOf(ServiceIdOfKey(opened.OutputKey, i), dialog));
    ApplyRemoveAllRule(i);
    s_.PollIndex = 0;
    CompareAudioMask(c, dialog);
  }
  Message(RoutingMessage::ServiceAdded);
  ClearOutputPick(s_.Selection[At(i)]);
  view_.ActivateMain();
}

void RoutingCommands::TreeViewOutput_MouseUp(int16_t i, int button, int /*shift*/, int16_t place) {
  if (!IsChannel(i)) return;
  ServiceTree& tree = trees_.TreeViewOutput[At(i)];
  const ServiceNode* node = tree.NodeAt(place);
  // Released over no node: nothing at all, not even the colours.
  if (!node) return;
  bool picked = false;
  if (node->Key == kRootKey) {
    view_.SetRemoveServiceEnabled(i, false);
    ClearOutputPick(s_.Selection[At(i)]);
    Message(RoutingMessage::OutputRootClicked, node->Text);
  } else if (FindNodeByKey(tree, kNoServiceKey) == 0 && IsOutputServiceKey(node->Key, Hotel())) {
    view_.SetRemoveServiceEnabled(i, true);
    ServiceSelection& entry = s_.Selection[IsRemultiplexer(s_) ? At(i) : 0];
    if (Hotel()) {
      entry.OutputKey = GetServiceKeyPart(node->Key);
      entry.OutputPositionKey = GetKeyFromP(node->Key);
    } else {
      entry.OutputKey = node->Key;
    }
    entry.OutputText = node->Text;
    entry.OutputImage = QString::number(node->Image);
    Message(RoutingMessage::OutputEntryClicked, node->Text);
    picked = true;
  }
  PaintSelection(tree, view_.HighlightColour());
  ApplyRemoveAllRule(i);
  // Only the entry under the mouse is edited: a right click on a placeholder
  // must not open an entry picked before the list was read again.
  if (button == kRightButton && picked) EditService(i);
}

void RoutingCommands::EditService(int16_t i) {
  const ServiceSelection& picked = s_.Selection[At(i)];
  if (!OutputSelectionValid(picked)) return;
  const int16_t c = EditChannel(s_, i, picked.OutputKey);
  const ServiceSelection opened = picked;

  const ServiceOptionsResult dialog = view_.ShowServiceDialog({Hotel(), i, c, opened});
  if (view_.RunEnding()) return;
  if (!dialog.PressCancel) {
    // Outside REMULTIPLEXER the key's input digit is not the tab's.
    const QString sid = IsRemultiplexer(s_) ? ServiceIdOfKey(opened.OutputKey, i) : opened.OutputKey.mid(2);
    RaiseServiceAdd(s_, c, ArgumentsOf(sid, dialog));
    s_.PollIndex = 0;
    // Every mode compares the mask, so a mask changed in the dialog reaches the
    // unit outside REMULTIPLEXER too; CI slot c serves input c.
    CompareAudioMask(c, dialog);
  }
  view_.ActivateMain();
}

void RoutingCommands::TreeViewOutput_DblClick(int16_t i) {
  if (!IsChannel(i)) return;
  RemoveService(i, true);
}

void RoutingCommands::cmdRemoveService_Click(int16_t i) {
  if (!IsChannel(i)) return;
  RemoveService(i, false);
}

void RoutingCommands::RemoveService(int16_t i, bool byDoubleClick) {
  const bool remux = IsRemultiplexer(s_);
  // The button uses the record the click stored the entry in; the double click
  // the tab's own, as the engine reads them.
  const size_t from = remux || byDoubleClick ? At(i) : 0;
  if (!OutputSelectionValid(s_.Selection[from])) return;
  if (remux) {
    s_.RequestServiceRemove[At(i)] = kTrue;
  } else {
    const QString key = s_.Selection[from].OutputKey;
    const int16_t c = RemoveChannel(s_, i, key);
    // The engine reads the key of the channel it removes from.
    s_.Selection[At(c)].OutputKey = key;
    s_.RequestServiceRemove[At(c)] = kTrue;
  }
  if (!trees_.TreeViewOutput[At(i)].IsEmpty()) {
    ApplyRemoveAllRule(i);
    if (byDoubleClick) view_.SetRemoveServiceEnabled(i, view_.RemoveAllServiceEnabled(i));
  }
  if (byDoubleClick) ClearInputPick(s_.Selection[At(i)]);
  Message(RoutingMessage::ServiceRemoved);
}

void RoutingCommands::cmdRemoveAllService_Click(int16_t i) {
  if (!IsChannel(i)) return;
  const QString& lc = s_.LanguageCode;
  if (!view_.AskYesNo(GetLangString(lc, 99), GetLangString(lc, 106))) return;
  if (view_.RunEnding()) return;
  const std::array<bool, 2> channels = RemoveAllChannels(s_, i);
  for (size_t c = 0; c < channels.size(); ++c)
    if (channels[c]) s_.RequestServiceReset[c] = kTrue;
  view_.SetRemoveAllServiceEnabled(i, false);
  Message(RoutingMessage::AllServicesRemoved);
}
