/*
 * Decides, from keys, node texts and the app records alone, what the routing handlers may do:
 * whether a key has the service shape, which channel an add, edit or remove goes to, whether a
 * picked node is still usable, when a new audio mask must be requested, and which status text to
 * show. The key checks build on the key splitting of servicekeys. Only RaiseServiceAdd writes to
 * the records.
 */
#include "services/routingrules.h"

#include "app/filehelpers.h"
#include "services/servicekeys.h"

namespace {
// Empty text is rejected, so a hotel position of a bare "P" fails the output key check.
bool AllDigits(QStringView text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

const QString kS0 = QStringLiteral("S0");
}  // namespace

bool IsServiceKey(const QString& key) {
  // At least three characters, meaning "S", the input digit and one id digit: "S0123" passes,
  // while "S0" and "S01a" do not.
  return key.size() >= 3 && key.at(0) == u'S' && AllDigits(QStringView(key).mid(1));
}

bool IsOutputServiceKey(const QString& key, bool hotel) {
  if (!hotel) return IsServiceKey(key);
  const QString service = GetServiceKeyPart(key);
  const QString position = GetKeyFromP(key);
  // Rebuilding the key from its parts rejects anything around them: "S012P3" passes, while
  // "xS012P3" splits into the same parts but no longer equals their concatenation.
  return IsServiceKey(service) && position.size() >= 2 && AllDigits(QStringView(position).mid(1)) &&
         service + position == key;
}

QString ServiceIdOfKey(const QString& key, int16_t input) {
  QString id = key;
  // Every occurrence is removed, not only the prefix: with input 1, "S1234" becomes "234".
  id.remove(QStringLiteral("S") + QString::number(input), Qt::CaseSensitive);
  return id;
}

int32_t ImageNumber(const QString& imageText) {
  bool ok = false;
  // Blanks around the number are ignored, so " 12 " counts as 12.
  const int32_t n = imageText.trimmed().toInt(&ok);
  return ok ? n : 0;
}

bool InputSelectionValid(const ServiceSelection& selection) {
  return ImageNumber(selection.InputImage) != 0 && IsServiceKey(selection.InputKey) &&
         !selection.InputText.isEmpty();
}

bool OutputSelectionValid(const ServiceSelection& selection) {
  return ImageNumber(selection.OutputImage) != 0 && IsServiceKey(selection.OutputKey) &&
         !selection.OutputText.isEmpty();
}

int16_t AddChannel(int16_t input) { return input; }

int16_t EditChannel(const AppState& s, int16_t output, const QString& outputKey) {
  if (IsRemultiplexer(s)) return output;
  // Keys beginning "S0" go to channel 0, and every other key, "S1..." included, goes to channel 1.
  return outputKey.startsWith(kS0, Qt::CaseSensitive) ? int16_t{0} : int16_t{1};
}

int16_t RemoveChannel(const AppState& s, int16_t output, const QString& outputKey) {
  return EditChannel(s, output, outputKey);
}

std::array<bool, 2> RemoveAllChannels(const AppState& s, int16_t output) {
  if (!IsRemultiplexer(s)) return {true, true};
  // In REMULTIPLEXER each output has its own channel: output 1 gives {false, true}.
  return {output == 0, output == 1};
}

void RaiseServiceAdd(AppState& s, int16_t c, const ServiceAddArguments& args) {
  // c is used unchecked as an index into every Add array and RequestServiceAdd, so it must be a
  // valid index of them.
  const size_t k = static_cast<size_t>(c);
  s.AddHasLcn[k] = kTrue;
  s.AddSid[k] = args.Sid;
  // Hotel mode writes only the position and AddLcn keeps its old value; outside hotel mode it is
  // the other way round.
  if (s.HotelMode != 0) s.AddPosition[k] = args.Position;
  else s.AddLcn[k] = args.Lcn;
  s.AddDecrypt[k] = args.Decrypt;
  s.AddParental[k] = args.Parental;
  // The flag is raised last, after every argument of channel c is written, so whatever acts on it
  // finds them in place.
  s.RequestServiceAdd[k] = kTrue;
}

std::optional<int16_t> HeldAudioMask(const std::array<AudioMaskEntry, 16>& list, const QString& service) {
  for (const AudioMaskEntry& entry : list)
    if (entry.Service == service) return entry.Mask;
  return std::nullopt;
}

bool AudioRequestNeeded(const std::array<AudioMaskEntry, 16>& list, const QString& service, int16_t mask) {
  // No CAM serves the service: a free entry would match "" and a full list
  // would ask the unit to set a mask for no service at all.
  if (service.isEmpty()) return false;
  const std::optional<int16_t> held = HeldAudioMask(list, service);
  // With no entry, the unit is taken to pass all tracks, so only a mask other than 255 needs a
  // request: 255 gives false and 3 gives true.
  if (!held) return mask != 255;
  return *held != mask;
}

std::optional<bool> RemoveAllRule(const ServiceTree& outputTree) {
  if (outputTree.IsEmpty()) return std::nullopt;
  // FindNodeByKey gives 0 when no node has the key, so a tree without "NOSERVICE" enables Remove
  // All.
  return FindNodeByKey(outputTree, kNoServiceKey) == 0;
}

void PaintSelection(ServiceTree& tree, uint32_t highlightRgb) {
  // Places are 1-based and run up to Count() inclusive.
  for (int place = 1; place <= tree.Count(); ++place) {
    const ServiceNode* node = tree.NodeAt(place);
    // The root stays white even while it is the selected node.
    const bool highlighted = node->Selected && node->Key != kRootKey;
    tree.SetColours(place, highlighted ? highlightRgb : kNodeWhite, highlighted ? kNodeWhite : kNodeBlack);
  }
}

QString RoutingMessageText(const QString& languageCode, RoutingMessage which, const QString& nodeText) {
  // Click texts join a language string to the node's text with one blank; pending texts end in "
  // ..." instead.
  const auto clicked = [&](int n) { return GetLangString(languageCode, n) + QStringLiteral(" ") + nodeText; };
  const auto pending = [&](int n) { return GetLangString(languageCode, n) + QStringLiteral(" ..."); };
  switch (which) {
    case RoutingMessage::InputRootClicked: return clicked(150);
    case RoutingMessage::InputServiceClicked: return clicked(151);
    case RoutingMessage::OutputRootClicked: return clicked(152);
    case RoutingMessage::OutputEntryClicked: return clicked(153);
    case RoutingMessage::ServiceAdded: return pending(101);
    case RoutingMessage::ServiceRemoved: return pending(108);
    case RoutingMessage::AllServicesRemoved: return pending(107);
  }
  // Reached only for a value outside the enumerators, and gives an empty text.
  return QString();
}
