/*
 * Builds the tree of services an input carries from the unit's list reply. BuildInputServiceTree
 * screens the reply, reads its counted lines and works on a copy of the input tree: it makes sure
 * the root exists, drops the waiting and no-transponder nodes, then adds, updates or removes one
 * node per service line under the CA and type filters. Only a fully read list replaces the tree.
 * InputTreeRebuild decides whether the copy starts empty or is updated in place;
 * ServiceFilterChanged sets it, and the list request flag, so the next reply is rebuilt under the
 * new filters.
 */
#include "services/inputlist.h"

#include <QSet>

#include "app/cp1252.h"
#include "app/utility.h"
#include "services/servicekeys.h"
#include "state/capabilities.h"

namespace {
// Only the two inputs 0 and 1 exist.
bool IsInputIndex(int16_t i) { return i == 0 || i == 1; }

void AddRoot(const AppState& s, ServiceTree& tree, int16_t input) {
  QString text;
  int16_t image = 0;
  // An input of kind None gets no root, and the tree stays without one.
  if (!InputRootNode(s, input, text, image)) return;
  tree.Add(QString(), kRootKey, text, image);
  // The root was just appended, so it is at the last place.
  tree.EnsureVisible(tree.Count());
}

// Whether the output tree carries a service of this input. In hotel mode a
// service may hold several positions, each keyed with its own "P" part, so the
// service parts are gathered once per list.
class OnOutput {
 public:
  OnOutput(const ServiceTree& output, bool hotel) : output_(output), hotel_(hotel) {
    // Outside hotel mode Contains looks the key up directly and needs no set.
    if (!hotel_) return;
    for (int place = 1; place <= output.Count(); ++place)
      parts_.insert(GetServiceKeyPart(output.NodeAt(place)->Key).toUpper());
  }
  bool Contains(const QString& inputKey) const {
    // In hotel mode the key is compared with the service parts gathered from each output node,
    // case folded; otherwise it must match an output key.
    return hotel_ ? parts_.contains(inputKey.toUpper()) : FindNodeByKey(output_, inputKey) != 0;
  }

 private:
  const ServiceTree& output_;
  bool hotel_;
  QSet<QString> parts_;
};

// The list lines into `tree`; false when the reply breaks off.
bool ReadServiceLines(const CountedList& list, int16_t input, bool rebuild, const OnOutput& onOutput,
                      int16_t caIndex, int16_t typeIndex, ServiceTree& tree) {
  for (int k = 1; k <= list.Count; ++k) {
    // A line holds the service id, its type letter and its name; id 12 with name News gives the
    // text [12]News.
    const QStringList fields = list.Lines[k].split(u',');
    // A line with fewer than two fields stops the whole list, and the caller throws its copy away.
    if (fields.size() < 2) return false;
    // The id goes into the key and back to the unit in routing commands.
    const QString& serviceId = fields[0];
    // Lines whose first field is not a service id are skipped without failing the list.
    if (!IsServiceId(serviceId)) continue;
    const QString letter = fields[1].trimmed();
    const QString key = ServiceNodeKey(input, serviceId);
    // A service already on the output shows the television picture instead of its type picture.
    const int16_t image = onOutput.Contains(key) ? picture::kTelevision : ServiceTypeImage(letter, false);
    const int16_t place = FindNodeByKey(tree, key);
    if (!rebuild && place != 0) {
      // A service already shown keeps its text and is not filtered again.
      tree.SetImage(place, image);
      continue;
    }
    if (PassesServiceFilters(ServiceTypeOfLetter(letter), caIndex, typeIndex)) {
      // After a rebuild the tree starts empty, so a place here means the id came earlier in this
      // same list and the repeat adds nothing.
      if (place != 0) continue;
      // Adding needs the name field and the root to hang it under; missing either fails the list.
      if (fields.size() < 3 || FindNodeByKey(tree, kRootKey) == 0) return false;
      const QString text = QStringLiteral("[") + serviceId + QStringLiteral("]") + fields[2];
      if (tree.Add(kRootKey, key, text, image) == 0) return false;
      tree.EnsureVisible(tree.Count());
    } else if (place != 0) {
      tree.Remove(place);
    }
  }
  return true;
}
}  // namespace

bool InputRootNode(const AppState& s, int16_t input, QString& text, int16_t& image) {
  if (!IsInputIndex(input)) return false;
  const InputRecord& in = s.Input[input];
  switch (InputKindOf(s.InputType[input])) {
    case InputKind::Satellite:
      text = QStringLiteral("DVB-S/S2 - [") + in.SatelliteName + QStringLiteral("]");
      image = picture::kSatellite;
      return true;
    case InputKind::Terrestrial:
      // Units that tune DVB-T2 say so in the root text; with a channel name it reads like DVB-T -
      // [name - frequency MHz].
      text = TunesDvbT2(s) ? QStringLiteral("DVB-T/T2 - [") : QStringLiteral("DVB-T - [");
      if (!in.DttChannelName.isEmpty()) text += in.DttChannelName + QStringLiteral(" - ");
      text += FormatMhz(in.DttFrequency, s.DecimalSeparator) + QStringLiteral(" MHz]");
      image = picture::kTelevision;
      return true;
    case InputKind::Asi:
      text = QStringLiteral("DVB-ASI");
      image = picture::kSatellite;
      return true;
    case InputKind::None: break;
  }
  // For an input of kind None, text and image are left untouched.
  return false;
}

bool PassesServiceFilters(const ServiceType& type, int16_t caIndex, int16_t typeIndex) {
  // CA index 0 takes all, 1 only clear, 2 only scrambled; type index 0 takes all, 1 video, 2
  // radio, 3 data. A clear radio service fails CA index 2 whatever the type index.
  const bool byCa = caIndex == 0 || (caIndex == 1 && !type.Scrambled) || (caIndex == 2 && type.Scrambled);
  const bool byType = typeIndex == 0 || (typeIndex == 1 && type.Type == ServiceType::Video) ||
                      (typeIndex == 2 && type.Type == ServiceType::Radio) ||
                      (typeIndex == 3 && type.Type == ServiceType::Data);
  return byCa && byType;
}

int16_t BuildInputServiceTree(AppState& s, ServiceTrees& trees, ServiceListWindow& window,
                              const QString& reply, int16_t input) {
  // 0 means success; 1 marks an input, list or root failure, and screened replies return the
  // screen's own code.
  if (!IsInputIndex(input)) return 1;
  ServiceTree& tree = trees.TreeViewInput[input];

  const ListReplyScreen screen = ScreenListReply(reply);
  switch (screen.Result) {
    case ListReplyScreen::TimeOut:
    case ListReplyScreen::Refused:
      return screen.Code;
    case ListReplyScreen::UnitError:
      if (FindNodeByKey(tree, kWaitingServiceKey) == 0 || FindNodeByKey(tree, kNoTransponderKey) == 0) {
        ServiceTree fresh;
        AddRoot(s, fresh, input);
        tree = std::move(fresh);
      }
      return screen.Code;
    case ListReplyScreen::List:
      break;
  }

  const std::optional<CountedList> list = ReadCountedList(reply);
  if (!list) return 1;

  // A remultiplexer pairs each input with its own output tree; otherwise both inputs compare
  // against output 0.
  const int16_t output = IsRemultiplexer(s) ? input : int16_t{0};
  const bool rebuild = s.InputTreeRebuild[input] != 0;
  // Worked on a copy: a list that breaks off leaves the tree as it was.
  ServiceTree work = tree;
  // Clearing also drops the root, which is added again on the next line.
  if (rebuild) work.Clear();
  if (FindNodeByKey(work, kRootKey) == 0) AddRoot(s, work, input);
  for (const QString& key : {kWaitingServiceKey, kNoTransponderKey})
    if (const int16_t place = FindNodeByKey(work, key)) work.Remove(place);

  const OnOutput onOutput(trees.TreeViewOutput[output], InHotelMode(s));
  if (!ReadServiceLines(*list, input, rebuild, onOutput, window.ServiceCaIndex(input),
                        window.ServiceTypeIndex(input), work))
    return 1;

  // The root can still be missing when the input kind gives none and no line needed it.
  const int16_t root = FindNodeByKey(work, kRootKey);
  if (root == 0) return 1;
  work.Select(root);
  work.ResetColours();
  tree = std::move(work);

  // The flag is cleared so the next reply updates the tree in place.
  s.InputTreeRebuild[input] = kFalse;
  window.SetAddServiceEnabled(input, false);
  ServiceSelection& picked = s.Selection[input];
  // The old pick may be gone from the new tree, so it is cleared and the add button disabled until
  // the user picks again.
  picked.InputKey.clear();
  picked.InputText.clear();
  picked.InputImage = QStringLiteral("0");
  if (!window.ConfigDialogVisible()) window.FocusCmdFocus();
  return 0;
}

int16_t BuildInputServiceTreeFromBytes(AppState& s, ServiceTrees& trees, QByteArrayView reply, int16_t input) {
  // The filter indices and the button and focus calls go to a default-constructed
  // ServiceListWindow.
  ServiceListWindow noWindow;
  return BuildInputServiceTree(s, trees, noWindow, cp1252::decode(reply), input);
}

void ServiceFilterChanged(AppState& s, int16_t input) {
  if (!IsInputIndex(input)) return;
  // Without a connected unit the flags stay as they are and no list is asked for.
  if (!UnitConnected(s)) return;
  s.RequestListTuner[input] = kTrue;
  s.InputTreeRebuild[input] = kTrue;
}
