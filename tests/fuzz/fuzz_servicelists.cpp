// Fuzz target: both service-list builders, one reply after another on the
// same four trees, in every working mode and table mode, with the engine's
// placeholders between replies as the list states add them.
//
// Input: bytes 0 and 1 the input, output and CAM kinds (see ChooseKinds);
// byte 2 the modes (bits 0-1 working mode, bit 2 hotel table mode, bits 3-5
// language, bits 6-7 decimal separator); byte 3 the versions (ChooseVersions);
// then replies separated by "~~". A reply's first byte says what reads it:
// bit 0 the output builder (else the input builder), bit 1 channel B, bit 2
// rebuild the input tree, bits 3-4 and 5-6 the CA and type filters (through a
// window; with both at 0 the window-less byte entry is used), bit 7 a channel
// index with no tree.
#include <QString>

#include "app/cp1252.h"
#include "fuzz_records.h"
#include "link/replyfields.h"
#include "services/inputlist.h"
#include "services/outputlist.h"
#include "services/servicekeys.h"

namespace {
const char* const kWorkingModes[] = {"REMULTIPLEXER", "MULTIPLEXER", "", "remultiplexer"};
const char* const kLanguages[] = {"eng", "ita", "fra", "deu", "esp", "", "enu", "xx"};
const char* const kSeparators[] = {".", ",", "", "\xb7"};
constexpr int16_t kNoTreeChannels[] = {2, -1};
const QByteArray kReplySeparator("~~");

class FilterWindow final : public ServiceListWindow {
 public:
  FilterWindow(int16_t ca, int16_t type) : ca_(ca), type_(type) {}
  int16_t ServiceCaIndex(int16_t) const override { return ca_; }
  int16_t ServiceTypeIndex(int16_t) const override { return type_; }

 private:
  int16_t ca_, type_;
};

struct Op {
  bool output;
  int16_t channel;
  bool rebuild;
  int16_t ca, type;
};

Op ReadOp(uint8_t b) {
  Op op{};
  op.output = (b & 1) != 0;
  op.channel = (b & 0x80) ? fuzz::Pick(kNoTreeChannels, b >> 1) : static_cast<int16_t>((b >> 1) & 1);
  op.rebuild = (b & 4) != 0;
  op.ca = static_cast<int16_t>((b >> 3) & 3);
  op.type = static_cast<int16_t>((b >> 5) & 3);
  return op;
}

bool SameNodes(const ServiceTree& a, const ServiceTree& b) {
  if (a.Count() != b.Count()) return false;
  for (int p = 1; p <= a.Count(); ++p) {
    const ServiceNode& x = *a.NodeAt(p);
    const ServiceNode& y = *b.NodeAt(p);
    if (x.Key != y.Key || x.Text != y.Text || x.Image != y.Image || x.ParentKey != y.ParentKey ||
        x.Selected != y.Selected || x.Expanded != y.Expanded || x.BackColor != y.BackColor ||
        x.ForeColor != y.ForeColor)
      return false;
  }
  return true;
}

// Untouched: the same nodes, and no change a view would have to mirror.
bool Untouched(const ServiceTree& before, const ServiceTree& after) {
  return SameNodes(before, after) && before.Revision() == after.Revision();
}

// The same nodes in the same order, pictures aside: what marking services on
// the output may do to an input tree.
bool SameButPictures(const ServiceTree& a, const ServiceTree& b) {
  if (a.Count() != b.Count()) return false;
  for (int p = 1; p <= a.Count(); ++p)
    if (a.NodeAt(p)->Key != b.NodeAt(p)->Key || a.NodeAt(p)->Text != b.NodeAt(p)->Text) return false;
  return true;
}

// Whatever happened: one root at place 1, every other node right under it.
void CheckTree(const ServiceTree& t) {
  FUZZ_CHECK(t.IsConsistent());
  FUZZ_CHECK(t.Count() >= 0 && t.Count() <= ServiceTree::kMaxNodes);
  if (t.IsEmpty()) return;
  FUZZ_CHECK(t.NodeAt(1)->Key == kRootKey && t.NodeAt(1)->ParentKey.isEmpty());
  for (int p = 2; p <= t.Count(); ++p) FUZZ_CHECK(t.NodeAt(p)->ParentKey == kRootKey);
}

// "S", the input digit, the service id and, in hotel mode, "P" and the position.
bool IsServiceKey(const QString& key, int16_t input, bool anyInput, bool hotel) {
  if (key.size() < 3 || key[0] != u'S' || (key[1] != u'0' && key[1] != u'1')) return false;
  if (!anyInput && key[1] != QChar(u'0' + input)) return false;
  const qsizetype p = key.indexOf(u'P');
  if (hotel != (p >= 0)) return false;
  const QStringView id = QStringView(key).mid(2, hotel ? p - 2 : -1);
  return IsServiceId(id) && (!hotel || DigitsValue(QStringView(key).mid(p + 1), INT16_MAX).has_value());
}

struct Snapshot {
  ServiceTrees trees;
  std::array<std::array<PositionEntry, 16>, 2> positions;
  std::array<ServiceSelection, 2> selection;
  ChannelFlag rebuild;

  Snapshot(const AppState& s, const ServiceTrees& t)
      : trees(t), positions(s.PositionTable), selection(s.Selection), rebuild(s.InputTreeRebuild) {}
};

bool NothingChanged(const Snapshot& b, const AppState& s, const ServiceTrees& t) {
  for (size_t k = 0; k < 2; ++k)
    if (!Untouched(b.trees.TreeViewInput[k], t.TreeViewInput[k]) ||
        !Untouched(b.trees.TreeViewOutput[k], t.TreeViewOutput[k]))
      return false;
  return b.positions == s.PositionTable && b.selection == s.Selection && b.rebuild == s.InputTreeRebuild;
}

void CheckInputBuild(const Snapshot& b, const AppState& s, const ServiceTrees& t, int16_t input, int16_t code,
                     const ListReplyScreen& screen) {
  const auto i = static_cast<size_t>(input);
  const ServiceTree& tree = t.TreeViewInput[i];
  // Only its own tree and its own input's selection.
  FUZZ_CHECK(Untouched(b.trees.TreeViewInput[1 - i], t.TreeViewInput[1 - i]));
  FUZZ_CHECK(Untouched(b.trees.TreeViewOutput[0], t.TreeViewOutput[0]));
  FUZZ_CHECK(Untouched(b.trees.TreeViewOutput[1], t.TreeViewOutput[1]));
  FUZZ_CHECK(b.positions == s.PositionTable && b.selection[1 - i] == s.Selection[1 - i]);
  if (screen.Result == ListReplyScreen::UnitError) {
    FUZZ_CHECK(code == screen.Code && code >= 1);
    FUZZ_CHECK(tree.Count() <= 1 || Untouched(b.trees.TreeViewInput[i], tree));
    return;
  }
  if (code != 0) return;
  // A list read: the root selected, placeholders gone, services keyed by their input.
  FUZZ_CHECK(tree.Count() >= 1 && tree.SelectedPlace() == 1);
  for (int p = 2; p <= tree.Count(); ++p) FUZZ_CHECK(IsServiceKey(tree.NodeAt(p)->Key, input, false, false));
  FUZZ_CHECK(s.InputTreeRebuild[i] == kFalse && s.Selection[i].InputImage == u"0" && s.Selection[i].InputKey.isEmpty());
}

void CheckOutputBuild(const Snapshot& b, const AppState& s, const ServiceTrees& t, int16_t channel, int16_t code,
                      const ListReplyScreen& screen) {
  const bool remux = s.WorkingMode == u"REMULTIPLEXER";
  const bool hotel = s.HotelMode != 0;
  const auto c = static_cast<size_t>(remux ? channel : 0);
  const auto ch = static_cast<size_t>(channel);
  const ServiceTree& tree = t.TreeViewOutput[c];
  // Its own output tree, the pictures of its channel's input tree, its row of positions.
  FUZZ_CHECK(Untouched(b.trees.TreeViewOutput[1 - c], t.TreeViewOutput[1 - c]));
  FUZZ_CHECK(Untouched(b.trees.TreeViewInput[1 - ch], t.TreeViewInput[1 - ch]));
  FUZZ_CHECK(SameButPictures(b.trees.TreeViewInput[ch], t.TreeViewInput[ch]));
  FUZZ_CHECK(b.positions[1 - c] == s.PositionTable[1 - c] && b.rebuild == s.InputTreeRebuild);
  if (screen.Result == ListReplyScreen::UnitError) {
    FUZZ_CHECK(code == screen.Code && code >= 1 && tree.Count() <= 1);
    FUZZ_CHECK(b.positions == s.PositionTable);
    return;
  }
  if (code != 0) return;
  FUZZ_CHECK(tree.Count() >= 1 && tree.SelectedPlace() == 1);
  const bool anyInput = !remux && s.HasTwinInput != 0;
  for (int p = 2; p <= tree.Count(); ++p) FUZZ_CHECK(IsServiceKey(tree.NodeAt(p)->Key, channel, anyInput, hotel));
  for (const PositionEntry& e : s.PositionTable[c]) FUZZ_CHECK(e.Lcn >= 0);
  FUZZ_CHECK(s.Selection[c].OutputImage == u"0" && s.Selection[c].OutputKey.isEmpty());
}

// What the list states add to the trees after a unit's error code.
void EngineAfter(AppState& s, ServiceTrees& t, const Op& op, int16_t code) {
  const auto ch = static_cast<size_t>(op.channel);
  if (!op.output) {
    if (code == 12) AddPlaceholder(t.TreeViewInput[ch], Placeholder::NoTransponder, s.LanguageCode);
    if (code == 16 || code == 40 || code == 41)
      AddPlaceholder(t.TreeViewInput[ch], Placeholder::WaitingService, s.LanguageCode);
  } else if (code == 16) {
    const size_t c = s.WorkingMode == u"REMULTIPLEXER" ? ch : 0;
    AddPlaceholder(t.TreeViewOutput[c], Placeholder::NoService, s.LanguageCode);
  }
}

void RunReply(AppState& s, ServiceTrees& trees, QByteArrayView segment) {
  if (segment.isEmpty()) return;
  const Op op = ReadOp(static_cast<uint8_t>(segment[0]));
  const QByteArrayView bytes = segment.sliced(1);
  if (reply::IsChannel(op.channel) && op.rebuild) s.InputTreeRebuild[static_cast<size_t>(op.channel)] = kTrue;

  const Snapshot before(s, trees);
  int16_t code = 0;
  if (op.ca == 0 && op.type == 0) {
    code = op.output ? BuildOutputServiceTreeFromBytes(s, trees, bytes, op.channel)
                     : BuildInputServiceTreeFromBytes(s, trees, bytes, op.channel);
  } else {
    FilterWindow window(op.ca, op.type);
    const QString text = cp1252::decode(bytes);
    code = op.output ? BuildOutputServiceTree(s, trees, window, text, op.channel)
                     : BuildInputServiceTree(s, trees, window, text, op.channel);
  }

  for (size_t k = 0; k < 2; ++k) {
    CheckTree(trees.TreeViewInput[k]);
    CheckTree(trees.TreeViewOutput[k]);
  }
  FUZZ_CHECK(code >= 0);
  if (!reply::IsChannel(op.channel)) {
    FUZZ_CHECK(code == 1 && NothingChanged(before, s, trees));
    return;
  }
  const ListReplyScreen screen = ScreenListReply(cp1252::decode(bytes));
  if (screen.Result == ListReplyScreen::TimeOut || screen.Result == ListReplyScreen::Refused)
    FUZZ_CHECK(code == screen.Code);
  if (screen.Result == ListReplyScreen::List) FUZZ_CHECK(code == 0 || code == 1);
  // A reply that fails as a list leaves everything as it was.
  if (screen.Result != ListReplyScreen::UnitError && code != 0) FUZZ_CHECK(NothingChanged(before, s, trees));
  if (op.output) CheckOutputBuild(before, s, trees, op.channel, code, screen);
  else CheckInputBuild(before, s, trees, op.channel, code, screen);

  EngineAfter(s, trees, op, code);
  for (size_t k = 0; k < 2; ++k) {
    CheckTree(trees.TreeViewInput[k]);
    CheckTree(trees.TreeViewOutput[k]);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  AppState s = fuzz::BaselineState();
  const uint8_t inputs = in.Byte();
  fuzz::ChooseKinds(s, inputs, in.Byte());
  const uint8_t modes = in.Byte();
  s.WorkingMode = QLatin1String(fuzz::Pick(kWorkingModes, modes & 3));
  s.HotelMode = (modes & 4) ? kTrue : kFalse;
  s.LanguageCode = QLatin1String(fuzz::Pick(kLanguages, (modes >> 3) & 7));
  s.DecimalSeparator = QLatin1String(fuzz::Pick(kSeparators, modes >> 6));
  fuzz::ChooseVersions(s, in.Byte());

  ServiceTrees trees;
  QByteArrayView rest = in.Rest();
  while (!rest.isEmpty()) {
    const qsizetype end = rest.indexOf(kReplySeparator);
    RunReply(s, trees, end < 0 ? rest : rest.first(end));
    rest = end < 0 ? QByteArrayView() : rest.sliced(end + kReplySeparator.size());
  }
  return 0;
}
