/*
 * Builds the CI slot information view. A slot's manufacturer, manufacturer id and device id are
 * turned into a hex key together with the module name, and that key is looked up in a fixed table
 * of known modules. The match decides the picture, the friendly name and the support line. A slot
 * that is not ready yields only a name from text 89. The file also maps CI menu entry names to
 * slot 0 or 1 and supplies the view's captions.
 */
#include "settings/ciview.h"

#include <QStringList>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "ui/display/displaytypes.h"

namespace settings {
namespace {
QString text(const QString& lang, int n) { return GetLangString(lang, n); }
QString line(const QString& lang, int n, int32_t value) {
  // One technical line: the caption, a colon and the value in hex.
  return text(lang, n) + QStringLiteral(" : ") + CamHex(value);
}
}  // namespace

// A module's table position plus one is what FindKnownCam returns and what the view uses as the
// picture number.
const std::vector<KnownCam>& KnownCams() {
  // The modules' own names, as their firmware reports them; "\u00F9" is the
  // byte 0xF9 of the unit's code page.
  static const std::vector<KnownCam> kCams = {
      {QStringLiteral("0000_0000_0000"), QString()},
      {QStringLiteral("3000_02CA_6012_forHD.tv_PRO V4.1"), QStringLiteral("Al Jazeera Sports")},
      {QStringLiteral("0100_FFFF_0001_ASTON"), QStringLiteral("AstonCrypt")},
      {QStringLiteral("3000_CA02_6012_PowerCam V2.2"), QStringLiteral("Power Cam")},
      {QStringLiteral("CEEC_02CA_6012_NCAS V1.0"), QStringLiteral("Matrix Revolutions")},
      {QStringLiteral("0602_FFFF_0001_FreeCAM2-017"), QStringLiteral("Irdeto All-CAM")},
      {QStringLiteral("0100_FFFF_0001_Aston Module 1.0200"), QStringLiteral("Aston Seca")},
      {QStringLiteral("0100_FFFF_0001_Aston Module Pro 2.1800"), QStringLiteral("Aston Seca Professional")},
      {QStringLiteral("3000_02CA_1000_PCAM V4.3"), QStringLiteral("Power Cam Pro")},
      {QStringLiteral("0000_FFFF_0001_SmarCAM Italia"), QStringLiteral("SmarCAM Italia")},
      {QStringLiteral("3000_02CA_1000_PCAM V4.6"), QStringLiteral("Power Cam Pro")},
      {QStringLiteral("0001_FFFF_0001_MODULE BOXER"), QStringLiteral("Boxer TV Module")},
      {QStringLiteral(u"0000_FFFF_0001_Tiv\u00F9Sat"), QStringLiteral(u"SmartCAM tiv\u00F9sat")},
      {QStringLiteral("0100_FFFF_0001_Aston Module Pro 2.2300"), QStringLiteral("AstronCrypt Professional")},
      {QStringLiteral("0000_FFFF_0001_ItalyProSD"), QStringLiteral("ProCAM SD - Italy")},
      {QStringLiteral("0001_FFFF_0001_FRANSAT PRO"), QStringLiteral("FranSat Pro")},
      {QStringLiteral("0000_FFFF_0001_Module"), QStringLiteral("ZetaCAM")},
      {QStringLiteral("4A20_FFFF_0001_AlphaCrypt"), QStringLiteral("AlphaCrypt")},
      {QStringLiteral("0000_FFFF_0001_SmarCAM-3.5 Mediaset Hospitality"), QStringLiteral("Mediaset Hospitality")},
      {QStringLiteral("0000_FFFF_0001_SmarCAM-3.5 Tivusat Hospitality"), QStringLiteral("Tivusat Hospitality")},
      {QStringLiteral("0001_FFFF_0001_MODULE RETAIL"), QStringLiteral("Neotion Viaccess")},
      {QStringLiteral("BABE_FFFF_0001_Viaccess Access"), QStringLiteral("Viaccess Orca")},
      {QStringLiteral("CEEC_FFFF_0001_XCAM   1.480"), QStringLiteral("X-Cam")},
  };
  return kCams;
}

QString CamHex(int32_t value) {
  // The unsigned cast keeps a negative value from gaining a minus sign: -1 gives FFFFFFFF rather
  // than -1.
  return PadLeftZeros(QString::number(static_cast<uint32_t>(value), 16).toUpper(), 4);
}

QString CamModuleKey(const CiSlotRecord& slot) {
  // Three hex groups and the module name, joined by underscores, in the same form as the table's
  // keys.
  return CamHex(slot.Manufacturer) + u'_' + CamHex(slot.ManufacturerId) + u'_' + CamHex(slot.DeviceId) + u'_' +
         slot.ModuleName;
}

std::optional<int> FindKnownCam(const QString& key) {
  const auto& cams = KnownCams();
  for (std::size_t i = 0; i < cams.size(); ++i) {
    // The match is exact and case-sensitive. The first hit wins and is returned 1-based.
    if (cams[i].key == key) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

bool CiSlotReady(const CiSlotRecord& slot) {
  // Ready needs all three conditions: module kind 1, state 2 and valid CA system ids.
  return slot.ModuleKind == 1 && slot.ModuleState == 2 && slot.CaSystemIdsValid != 0;
}

CiSlotView ComputeCiSlotView(const AppState& s, int index) {
  const QString& lang = s.LanguageCode;
  const CiSlotRecord& slot = s.CiSlot[display::ChannelIndex(index)];
  CiSlotView v;
  // When the slot is not ready, the view keeps its defaults apart from the name.
  if (!CiSlotReady(slot)) {
    v.trueName = text(lang, 89);
    return v;
  }
  v.ready = true;
  const std::optional<int> entry = FindKnownCam(CamModuleKey(slot));
  // Entry 1 matches only a key of three groups, which a built key never is.
  const bool known = entry && *entry != kUnknownCamPicture;
  // No match, or a match equal to kUnknownCamPicture, takes the unknown picture and text 200 as
  // the name.
  v.picture = known ? *entry : kUnknownCamPicture;
  v.trueName = known ? KnownCams()[static_cast<std::size_t>(*entry - 1)].friendlyName : text(lang, 200);
  // Text 189 for a known module and 190 otherwise, followed by the brand name and a full stop.
  v.support = text(lang, known ? 189 : 190) + u' ' + s.BrandName + u'.';
  v.manufacturer = line(lang, 193, slot.Manufacturer);
  v.manufacturerId = line(lang, 194, slot.ManufacturerId);
  v.deviceId = line(lang, 195, slot.DeviceId);
  v.linkBufferSize = line(lang, 196, slot.LinkBufferSize);
  v.application = line(lang, 197, slot.Application);
  v.name = slot.ModuleName;
  // Each id is written in hex followed by a space, so the string ends with a space whenever there
  // are ids.
  for (int32_t id : slot.CaSystemIds) v.caIds += CamHex(id) + u' ';
  return v;
}

int CiMenuSlot(const QString& entryName) {
  static const QStringList kSlotA = {"cmdCamInfo", "cmdCamConfig", "cmdCamInfoA", "cmdCamConfigA"};
  static const QStringList kSlotB = {"cmdCamInfoB", "cmdCamConfigB"};
  // Bare and A-suffixed entries belong to slot 0, B entries to slot 1, and any other name gives
  // -1.
  if (kSlotA.contains(entryName)) return 0;
  if (kSlotB.contains(entryName)) return 1;
  return -1;
}

std::vector<NamedText> CiViewCaptions(const QString& lang) {
  return {{QStringLiteral("lblTitle"), text(lang, 188) + QStringLiteral(" : ")},
          {QStringLiteral("lblTechnicalInformation"), text(lang, 191) + QStringLiteral(" : ")},
          {QStringLiteral("lblPCMCIA"), text(lang, 192)},
          {QStringLiteral("lblModuleName"), text(lang, 198)},
          {QStringLiteral("lblCASystemID"), text(lang, 199)},
          {QStringLiteral("cmdClose"), text(lang, 95)}};
}

QString CiViewStatusText(const QString& lang) { return text(lang, 187) + QStringLiteral(" ..."); }

}  // namespace settings
