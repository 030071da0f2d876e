/*
 * Fills the service options dialog's control values from the picked output node and the app
 * records, changes them as its buttons are pressed, and turns them into the result of Change or
 * Cancel. LoadServiceOptions reads the node text into an LCN or a position, a parental age and a
 * decrypt state. It takes the audio mask from the CAM slot of the service's input and picks a
 * layout. The button functions then edit the same ServiceOptionsForm. ChangeEnabled guards
 * CommitServiceOptions, which maps list entries back to unit values: LCN entry n to n, parental
 * entry i to code i + 1, and the ticked audio boxes to mask bits.
 */
#include "services/serviceoptions.h"

#include "app/filehelpers.h"
#include "app/utility.h"
#include "services/nodetext.h"
#include "services/routingrules.h"
#include "services/servicekeys.h"

namespace {
const QString kNotDefined = QStringLiteral("N.D.");
constexpr int16_t kAllTracks = 255;
constexpr int kYoungestAge = 4;
constexpr int kOldestAge = 18;

// Any value but 1 becomes 0, so a channel index is always 0 or 1 before it indexes Selection,
// CiSlot or FreeChannelCount.
int16_t SafeChannel(int16_t index) { return index == 1 ? int16_t{1} : int16_t{0}; }

// The boxes show a mask: all tracks leaves Single Audio Select clear and the
// boxes unusable; any other mask ticks it and shows the mask's bits.
void ShowMask(ServiceOptionsForm& f) {
  const bool single = f.Mask != kAllTracks;
  f.chkNormalDecrypt = single;
  f.AudioBoxesEnabled = single;
  // Only the low eight bits are shown: mask 5 ticks boxes 0 and 2.
  for (int n = 0; n < 8; ++n) f.chkAudioDecrypt[static_cast<size_t>(n)] = single && (f.Mask & (1 << n)) != 0;
}

void ClearAudio(ServiceOptionsForm& f) {
  f.chkNormalDecrypt = false;
  // Mask itself is kept; only the controls are cleared.
  f.chkAudioDecrypt.fill(false);
  f.AudioBoxesEnabled = false;
}

void LoadLcn(ServiceOptionsForm& f, const NodeTextParts& parts) {
  if (!parts.HasLcn) {
    f.lblChannel = kNotDefined;
    // Entry 0 is "-".
    f.cmbChannel = 0;
    f.Channel = 0;
    return;
  }
  f.lblChannel = parts.LcnText;
  // "12" selects entry 12 ("CH 12"); "1200" selects none and goes back as 1200.
  const std::optional<int32_t> lcn = ListInteger(parts.LcnText, INT16_MIN, INT16_MAX);
  // Text that is no number leaves Channel 0 and entry -1, which keeps Change disabled.
  f.ChannelReadable = lcn.has_value();
  f.Channel = lcn ? static_cast<int16_t>(*lcn) : int16_t{0};
  // A number the list has no entry for shows none and goes back as it was.
  f.cmbChannel = lcn && *lcn >= 0 && *lcn <= kMaxLcnEntry ? *lcn : -1;
}

void LoadPosition(ServiceOptionsForm& f, const AppState& s, const QString& positionKey) {
  const HotelPositionList list = HotelPositions(s, f.ChannelSelectList, f.ChannelSelectService);
  f.cmbPositionEntries = list.Entries;
  f.FirstPosition = list.First;
  if (positionKey.isEmpty()) {
    f.lblPosition = kNotDefined;
    // With no position in the node, the first entry is offered, or none when the list is empty.
    f.cmbPosition = f.cmbPositionEntries.isEmpty() ? -1 : 0;
    return;
  }
  // The digits after "P" are the 0-based position, shown one higher: "P5" reads as "6".
  const std::optional<int32_t> q = DigitsValue(QStringView(positionKey).mid(1), INT16_MAX - 1);
  if (!positionKey.startsWith(u'P') || !q) {
    f.lblPosition = kNotDefined;
    f.cmbPosition = -1;
    return;
  }
  f.lblPosition = QString::number(*q + 1);
  // A position the list does not hold (the free-channel count was lowered)
  // selects nothing rather than another position.
  const int index = *q - list.First;
  // For a twin-input unit's input 1 block starting at First 8, "P10" becomes entry 2, whose text
  // is "11".
  f.cmbPosition = index >= 0 && index < f.cmbPositionEntries.size() ? index : -1;
}

void LoadParental(ServiceOptionsForm& f, const NodeTextParts& parts) {
  if (!parts.HasAge) {
    f.Parental = 0;
    // Without an age the list rests on "18 Years" and is disabled, and no node code is kept.
    f.cmbParental = kOldestAgeEntry;
    f.cmbParentalEnabled = false;
    f.ParentalPair = ParentalShades(false);
    return;
  }
  f.Parental = 1;
  f.cmbParentalEnabled = true;
  f.ParentalPair = ParentalShades(true);
  // The unit's age code is a byte: the age shown is the code + 3.
  const std::optional<int32_t> age = ListInteger(parts.AgeText, kYoungestAge, 255 + 3);
  // "12" keeps code 9 and selects entry 8 ("12 Years"); "20" keeps code 17 but selects no entry.
  if (age) f.NodeParental = static_cast<uint8_t>(*age - 3);
  // An age below 4, or text that is no number, keeps no code and selects nothing, so Change stays
  // disabled while parental control is on.
  f.cmbParental = age && *age <= kOldestAge ? *age - kYoungestAge : -1;
}

void LoadDecrypt(ServiceOptionsForm& f, const AppState& s, bool camServes) {
  // The colours follow Decrypt even when no CAM serves the service.
  f.DecryptPair = DecryptShades(f.Decrypt == 1);
  ClearAudio(f);
  f.chkNormalDecryptEnabled = false;
  // Without a CAM, or with decryption off, Single Audio Select and its boxes stay cleared and
  // disabled.
  if (!camServes || f.Decrypt != 1) return;
  f.chkNormalDecryptEnabled = true;
  const auto& list = s.CiSlot[static_cast<size_t>(f.ChannelSelectService)].AudioMaskList;
  // The slot of the service's input is read; a service that the slot does not list shows all
  // tracks, 255.
  f.Mask = HeldAudioMask(list, f.Service).value_or(kAllTracks);
  ShowMask(f);
}
}  // namespace

std::optional<uint32_t> ShadeRgb(Shade shade) {
  switch (shade) {
    case Shade::ButtonFace: return std::nullopt;
    // Colours are 0xRRGGBB values.
    case Shade::Red: return 0xFF0000u;
    case Shade::Green: return 0x00FF00u;
    case Shade::Yellow: return 0xFFFF00u;
  }
  return std::nullopt;
}

PairShades DecryptShades(bool on) {
  // Only the active side is coloured: on makes Enable green, off makes Disable red, and the other
  // button keeps the system face.
  return on ? PairShades{Shade::ButtonFace, Shade::Green} : PairShades{Shade::Red, Shade::ButtonFace};
}

PairShades ParentalShades(bool on) {
  // Parental control marks its active button yellow.
  return on ? PairShades{Shade::ButtonFace, Shade::Yellow} : PairShades{Shade::Yellow, Shade::ButtonFace};
}

ServiceOptionsLayout LayoutFor(bool camServes, bool parentalEnabled) {
  ServiceOptionsLayout l;
  l.DecryptFrame = camServes;
  l.ParentalFrame = parentalEnabled;
  // ParentalTop keeps its default of 5355 in every case but parental alone, where the frame moves
  // up to 2940 while the decrypt frame is hidden.
  if (camServes && parentalEnabled) {
    l.ParentalTop = 5355;
    l.FormHeight = 8625;
    l.ButtonsTop = 7350;
  } else if (camServes) {
    l.FormHeight = 6735;
    l.ButtonsTop = 5460;
  } else if (parentalEnabled) {
    l.ParentalTop = 2940;
    l.FormHeight = 6210;
    l.ButtonsTop = 4935;
  } else {
    l.FormHeight = 4320;
    l.ButtonsTop = 3045;
  }
  return l;
}

bool CamServes(const QString& camType, int16_t input) {
  // The comparisons are exact and case-sensitive: "CAM" serves input 0 only, and "CAMTWIN" serves
  // either input.
  return (camType == u"CAM" && input == 0) || camType == u"CAMTWIN";
}

QStringList ChannelEntries() {
  QStringList entries;
  entries.reserve(kMaxLcnEntry + 1);
  // This gives 1000 entries, so entry index n is LCN n and "-" is entry 0.
  entries << QStringLiteral("-");
  for (int n = 1; n <= kMaxLcnEntry; ++n) entries << QStringLiteral("CH ") + QString::number(n);
  return entries;
}

QStringList ParentalEntries(const QString& languageCode) {
  const QString years = GetLangString(languageCode, 364);
  QStringList entries;
  // Entry i reads age i + 4 followed by language text 364: entry 0 starts with "4" and entry 14
  // with "18".
  for (int i = 0; i < kParentalEntries; ++i) entries << QString::number(i + kYoungestAge) + u' ' + years;
  return entries;
}

HotelPositionList HotelPositions(const AppState& s, int16_t channelSelectList, int16_t channelSelectService) {
  // Before 7.2, as VersionAtLeast judges it, the lengths are fixed at 16 positions, or 8 per
  // input; from 7.2 they come from FreeChannelCount.
  const bool from72 = VersionAtLeast(s.SoftwareVersion, 7.2f);
  const int16_t list = SafeChannel(channelSelectList);
  int first = 0;
  int count = from72 ? s.FreeChannelCount[static_cast<size_t>(list)] : 16;
  if (!IsRemultiplexer(s) && s.HasTwinInput != 0) {
    // One output, each input with its own block of positions.
    const int block = from72 ? s.FreeChannelCount[0] : 8;
    count = block;
    // On a twin-input unit outside REMULTIPLEXER from 7.2, with FreeChannelCount[0] at 6, input 1
    // gets First 6 and entries "7" to "12", while input 0 gets "1" to "6".
    first = channelSelectService == 1 ? block : 0;
  }
  HotelPositionList positions;
  positions.First = static_cast<int16_t>(first);
  for (int n = first + 1; n <= first + count; ++n) positions.Entries << QString::number(n);
  return positions;
}

std::vector<std::pair<QString, QString>> ServiceOptionsCaptions(const QString& lc, bool hotel) {
  const auto text = [&lc](int n) { return GetLangString(lc, n); };
  const QString colon = QStringLiteral(" :");
  std::vector<std::pair<QString, QString>> captions = {
      {QString(), text(94)},
      {QStringLiteral("frameServiceInfo"), QStringLiteral("Info")},
      {QStringLiteral("lblService_index"), text(91) + colon},
      {QStringLiteral("lblName_index"), text(70) + colon},
  };
  // The hotel dialog gets position captions and the other dialog gets LCN captions; the rest is
  // shared.
  if (hotel) {
    captions.push_back({QStringLiteral("lblPosition_index"), text(342) + colon});
    captions.push_back({QStringLiteral("framePosition"), text(344) + colon});
    captions.push_back({QStringLiteral("lblPositionChannel_index"), text(343) + colon});
  } else {
    captions.push_back({QStringLiteral("lblChannel_index"), text(60) + colon});
    captions.push_back({QStringLiteral("frameLCN"), QStringLiteral("Logical Channel Number")});
    captions.push_back({QStringLiteral("lblNewChannel_index"), text(92) + colon});
  }
  captions.push_back({QStringLiteral("frameDecrypt"), text(181) + u' ' + text(91)});
  captions.push_back({QStringLiteral("cmdDecryptDisable"), text(224)});
  captions.push_back({QStringLiteral("cmdDecryptEnable"), text(225)});
  captions.push_back({QStringLiteral("chkNormalDecrypt"), QStringLiteral("Single Audio Select")});
  captions.push_back({QStringLiteral("frmDecryptAudio"), QStringLiteral("Decrypt Audio")});
  for (int n = 0; n < 8; ++n)
    captions.push_back({QStringLiteral("chkAudioDecrypt(%1)").arg(n), QStringLiteral("Audio %1").arg(n)});
  captions.push_back({QStringLiteral("frameParental"), text(361)});
  captions.push_back({QStringLiteral("cmdParentalDisable"), text(224)});
  captions.push_back({QStringLiteral("cmdParentalEnable"), text(225)});
  captions.push_back({QStringLiteral("lblParentalDescription"), text(362)});
  captions.push_back({QStringLiteral("lblParentalAge"), text(363) + QStringLiteral(" : ")});
  captions.push_back({QStringLiteral("cmdChange"), text(93)});
  captions.push_back({QStringLiteral("cmdCancel"), text(4)});
  return captions;
}

ServiceOptionsForm LoadServiceOptions(const AppState& s, bool hotel, int16_t channelSelectList,
                                      int16_t channelSelectService) {
  // The node is the Selection record of the list channel, after SafeChannel.
  return LoadServiceOptions(s, hotel, channelSelectList, channelSelectService,
                            s.Selection[static_cast<size_t>(SafeChannel(channelSelectList))]);
}

ServiceOptionsForm LoadServiceOptions(const AppState& s, bool hotel, int16_t channelSelectList,
                                      int16_t channelSelectService, const ServiceSelection& picked) {
  ServiceOptionsForm f;
  f.Hotel = hotel;
  f.ChannelSelectList = SafeChannel(channelSelectList);
  f.ChannelSelectService = SafeChannel(channelSelectService);

  // Only the hotel dialog fills the position list; otherwise it stays empty and cmbPosition stays
  // -1.
  if (hotel) LoadPosition(f, s, picked.OutputPositionKey);
  // Key "S1234" from input 1 gives the service "234". Service and Decrypt are both set before
  // LoadDecrypt, which reads them.
  f.Service = ServiceIdOfKey(picked.OutputKey, f.ChannelSelectService);
  // This starts at all tracks, which LoadDecrypt overwrites only when a CAM serves the service
  // with decryption on.
  f.Mask = kAllTracks;
  f.lblService = f.Service;

  const NodeTextParts parts = ParseServiceNodeText(picked.OutputText, s.LanguageCode, IsRemultiplexer(s));
  f.lblName = parts.Name;
  // The hotel dialog offers positions; an LCN in the node is neither shown nor used.
  if (!hotel) LoadLcn(f, parts);
  f.Decrypt = parts.Decrypt ? 1 : 0;
  LoadParental(f, parts);
  const int32_t image = ImageNumber(picked.OutputImage);
  // A picture number outside 1 to INT16_MAX shows none.
  f.picType = image > 0 && image <= INT16_MAX ? static_cast<int16_t>(image) : int16_t{0};

  // The CAM rule uses the service's input, not the list channel.
  const bool cam = CamServes(s.CamType, f.ChannelSelectService);
  LoadDecrypt(f, s, cam);
  f.Layout = LayoutFor(cam, s.ParentalEnabled != 0);
  return f;
}

void DecryptEnable(const AppState& s, ServiceOptionsForm& f) {
  f.Decrypt = 1;
  f.DecryptPair = DecryptShades(true);
  f.chkNormalDecryptEnabled = true;
  // A service the slot does not list yet starts with its first audio track only.
  const auto& list = s.CiSlot[static_cast<size_t>(SafeChannel(f.ChannelSelectService))].AudioMaskList;
  // A default of 1 means Single Audio Select comes up ticked with box 0 alone.
  f.Mask = HeldAudioMask(list, f.Service).value_or(int16_t{1});
  ShowMask(f);
}

void DecryptDisable(ServiceOptionsForm& f) {
  f.Decrypt = 0;
  f.DecryptPair = DecryptShades(false);
  f.chkNormalDecryptEnabled = false;
  // Mask is kept, but with Single Audio Select clear, Commit hands back 255.
  ClearAudio(f);
}

void ParentalEnable(ServiceOptionsForm& f) {
  f.Parental = 1;
  f.cmbParentalEnabled = true;
  f.ParentalPair = ParentalShades(true);
}

void ParentalDisable(ServiceOptionsForm& f) {
  f.Parental = 0;
  f.cmbParentalEnabled = false;
  f.ParentalPair = ParentalShades(false);
}

void NormalDecryptChanged(ServiceOptionsForm& f, bool ticked) {
  f.chkNormalDecrypt = ticked;
  // Unticking keeps the boxes' ticks, and Commit ignores them while the box is clear.
  f.AudioBoxesEnabled = ticked;
}

void AudioBoxChanged(ServiceOptionsForm& f, int box, bool ticked) {
  // Box numbers outside 0 to 7 change nothing.
  if (box < 0 || box >= 8) return;
  f.chkAudioDecrypt[static_cast<size_t>(box)] = ticked;
}

void PickChannel(ServiceOptionsForm& f, int index) {
  if (index < 0 || index > kMaxLcnEntry) return;
  f.cmbChannel = index;
}

void PickParental(ServiceOptionsForm& f, int index) {
  if (index < 0 || index >= kParentalEntries) return;
  f.cmbParental = index;
}

void PickPosition(ServiceOptionsForm& f, int index) {
  if (index < 0 || index >= f.cmbPositionEntries.size()) return;
  f.cmbPosition = index;
}

bool ChangeEnabled(const ServiceOptionsForm& f) {
  if (f.Hotel) {
    // Hotel: Change needs an entry in the position list, so an empty list keeps it disabled.
    if (f.cmbPosition < 0 || f.cmbPosition >= f.cmbPositionEntries.size()) return false;
  } else if (f.cmbChannel < 0 && !f.ChannelReadable) {
    return false;
  }
  // With parental control on, an entry or the node's kept code must be there to hand back.
  return f.Parental == 0 || f.cmbParental >= 0 || f.NodeParental.has_value();
}

std::optional<ServiceOptionsResult> CommitServiceOptions(const AppState& s, const ServiceOptionsForm& f) {
  if (!ChangeEnabled(f)) return std::nullopt;
  ServiceOptionsResult r;
  r.PressCancel = false;
  // Position carries the entry index as text: entry 2 gives "2".
  if (f.Hotel) r.Position = QString::number(f.cmbPosition);
  else r.Channel = f.cmbChannel >= 0 ? static_cast<int16_t>(f.cmbChannel) : f.Channel;
  if (f.Parental != 0)
    r.Parental = f.cmbParental >= 0 ? static_cast<uint8_t>(f.cmbParental + 1) : f.NodeParental.value_or(0);
  if (CamServes(s.CamType, f.ChannelSelectService)) {
    r.Service = f.Service;
    int16_t mask = 0;
    for (int n = 0; n < 8; ++n)
      if (f.chkAudioDecrypt[static_cast<size_t>(n)]) mask = static_cast<int16_t>(mask | (1 << n));
    // Boxes 0 and 2 ticked give 5; with Single Audio Select clear the mask is 255, whatever the
    // boxes show.
    r.Mask = f.chkNormalDecrypt ? mask : kAllTracks;
  } else {
    // Without a CAM the service is empty, which AudioRequestNeeded takes as nothing to send, and
    // the mask is 0.
    r.Service.clear();
    r.Mask = 0;
  }
  r.Decrypt = f.Decrypt;
  return r;
}

ServiceOptionsResult CancelServiceOptions(const ServiceOptionsForm& f) {
  ServiceOptionsResult r;
  r.PressCancel = true;
  r.Channel = 0;
  r.Position = QStringLiteral("0");
  r.Decrypt = 0;
  r.Parental = 0;
  // Cancel zeroes the settings but hands back the service and the mask as loaded or last set.
  r.Service = f.Service;
  r.Mask = f.Mask;
  return r;
}
