// The CI slot view: readiness, the module key and its table, every line.
#include "settings_test_support.h"

#include "app/cp1252.h"
#include "settings/ciview.h"

namespace {
using namespace settings;

// BrandName is set to "Brand" because the support sentences in the view end with it.
class CiView : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    s.BrandName = "Brand";
  }
  // A ready module in slot `index`.
  CiSlotRecord& module(int index, int32_t manufacturer, int32_t manufacturerId, int32_t deviceId,
                       const QString& name) {
    // A slot counts as ready with ModuleKind 1, ModuleState 2 and valid CA system ids; the tests
    // that follow spoil one of these at a time through the returned reference.
    CiSlotRecord& c = s.CiSlot[index];
    c.ModuleKind = 1;
    c.ModuleState = 2;
    c.CaSystemIdsValid = kTrue;
    c.CaSystemIds = {256};
    c.Manufacturer = manufacturer;
    c.ManufacturerId = manufacturerId;
    c.DeviceId = deviceId;
    c.ModuleName = name;
    return c;
  }
};

TEST_F(CiView, HexNeverCut) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0000"},       {1, "0001"},         {1024, "0400"},      {65535, "FFFF"},
               {65536, "10000"},  {0xABCDE, "ABCDE"},  {-1, "FFFFFFFF"},    {INT32_MIN, "80000000"}};
  // CamHex pads to four uppercase hex digits but never cuts: 65536 gives five digits, and negative
  // values print as their 32-bit pattern, so -1 gives FFFFFFFF.
  for (const auto& c : cases) EXPECT_EQ(CamHex(c.value), c.text) << c.value;
}

TEST_F(CiView, NotReadyShowsOnlyNone) {
  const struct {
    int32_t kind, state;
    int16_t idsValid;
  } cases[] = {{1, 2, 0}, {0, 2, kTrue}, {1, 1, kTrue}, {2, 2, kTrue}};
  // Each case breaks one readiness rule: ids not valid, kind 0, state 1 or kind 2. Any of these
  // leaves trueName "None", no picture, and empty text lines.
  for (const auto& c : cases) {
    CiSlotRecord& slot = module(0, 256, 65535, 1, "ASTON");
    slot.ModuleKind = c.kind;
    slot.ModuleState = c.state;
    slot.CaSystemIdsValid = c.idsValid;
    const CiSlotView v = ComputeCiSlotView(s, 0);
    EXPECT_FALSE(v.ready);
    EXPECT_EQ(v.trueName, "None");
    EXPECT_EQ(v.picture, std::nullopt);
    EXPECT_EQ(v.support, "");
    EXPECT_EQ(v.manufacturer, "");
    EXPECT_EQ(v.name, "");
    EXPECT_EQ(v.caIds, "");
  }
}

TEST_F(CiView, KnownModule) {
  CiSlotRecord& slot = module(1, 256, 65535, 1, "ASTON");
  slot.LinkBufferSize = 1024;
  slot.Application = 0x12345;
  slot.CaSystemIds = {256, 1280};
  // The module is put in slot index 1, so slot 0 stays not ready, as checked below.
  const CiSlotView v = ComputeCiSlotView(s, 1);
  EXPECT_TRUE(v.ready);
  EXPECT_EQ(v.trueName, "AstonCrypt");
  EXPECT_EQ(v.picture, std::optional<int>(3));
  EXPECT_EQ(v.support, "This module is fully supported by the Brand.");
  // Manufacturer 256 shows as "0100", and Application 0x12345 shows its five digits in full.
  EXPECT_EQ(v.manufacturer, "Manufacturer : 0100");
  EXPECT_EQ(v.manufacturerId, "Manufacturer ID : FFFF");
  EXPECT_EQ(v.deviceId, "Device ID : 0001");
  EXPECT_EQ(v.linkBufferSize, "Buffer Size : 0400");
  EXPECT_EQ(v.application, "Application : 12345");
  EXPECT_EQ(v.name, "ASTON");
  // Each CA id is printed as four hex digits followed by a space, so 256 and 1280 give "0100 0500
  // " with a trailing blank.
  EXPECT_EQ(v.caIds, "0100 0500 ");
  // Slot A knows nothing of it.
  EXPECT_FALSE(ComputeCiSlotView(s, 0).ready);
}

TEST_F(CiView, UnknownModule) {
  // The name is matched exactly, so lowercase "aston" finds no entry and gets the unknown picture
  // and the untested sentence.
  module(0, 256, 65535, 1, "aston");
  CiSlotView v = ComputeCiSlotView(s, 0);
  EXPECT_EQ(v.trueName, "Unknown");
  EXPECT_EQ(v.picture, std::optional<int>(kUnknownCamPicture));
  EXPECT_EQ(v.support, "This module is not tested on the Brand.");
  // A value of five digits makes a key no entry has.
  module(0, 0x10100, 65535, 1, "ASTON");
  EXPECT_EQ(ComputeCiSlotView(s, 0).trueName, "Unknown");
  s.LanguageCode = "deu";
  // The unknown name follows LanguageCode; with "deu" it is GetLangString's text 200.
  EXPECT_EQ(ComputeCiSlotView(s, 0).trueName, GetLangString("deu", 200));
}

// Every entry of the table is found by the key built from its parts, and
// each key is matched exactly.
TEST_F(CiView, TheTableInOrder) {
  const struct {
    int entry;
    int32_t manufacturer, manufacturerId, deviceId;
    const char* name;  // CP1252 bytes as the unit sends them
    const char* friendly;
  } cases[] = {
      {2, 0x3000, 0x02CA, 0x6012, "forHD.tv_PRO V4.1", "Al Jazeera Sports"},
      {3, 0x0100, 0xFFFF, 0x0001, "ASTON", "AstonCrypt"},
      {4, 0x3000, 0xCA02, 0x6012, "PowerCam V2.2", "Power Cam"},
      {5, 0xCEEC, 0x02CA, 0x6012, "NCAS V1.0", "Matrix Revolutions"},
      {6, 0x0602, 0xFFFF, 0x0001, "FreeCAM2-017", "Irdeto All-CAM"},
      {7, 0x0100, 0xFFFF, 0x0001, "Aston Module 1.0200", "Aston Seca"},
      {8, 0x0100, 0xFFFF, 0x0001, "Aston Module Pro 2.1800", "Aston Seca Professional"},
      {9, 0x3000, 0x02CA, 0x1000, "PCAM V4.3", "Power Cam Pro"},
      {10, 0x0000, 0xFFFF, 0x0001, "SmarCAM Italia", "SmarCAM Italia"},
      {11, 0x3000, 0x02CA, 0x1000, "PCAM V4.6", "Power Cam Pro"},
      {12, 0x0001, 0xFFFF, 0x0001, "MODULE BOXER", "Boxer TV Module"},
      {13, 0x0000, 0xFFFF, 0x0001, "Tiv\xF9Sat", "SmartCAM tiv\xF9sat"},
      {14, 0x0100, 0xFFFF, 0x0001, "Aston Module Pro 2.2300", "AstronCrypt Professional"},
      {15, 0x0000, 0xFFFF, 0x0001, "ItalyProSD", "ProCAM SD - Italy"},
      {16, 0x0001, 0xFFFF, 0x0001, "FRANSAT PRO", "FranSat Pro"},
      {17, 0x0000, 0xFFFF, 0x0001, "Module", "ZetaCAM"},
      {18, 0x4A20, 0xFFFF, 0x0001, "AlphaCrypt", "AlphaCrypt"},
      {19, 0x0000, 0xFFFF, 0x0001, "SmarCAM-3.5 Mediaset Hospitality", "Mediaset Hospitality"},
      {20, 0x0000, 0xFFFF, 0x0001, "SmarCAM-3.5 Tivusat Hospitality", "Tivusat Hospitality"},
      {21, 0x0001, 0xFFFF, 0x0001, "MODULE RETAIL", "Neotion Viaccess"},
      {22, 0xBABE, 0xFFFF, 0x0001, "Viaccess Access", "Viaccess Orca"},
      {23, 0xCEEC, 0xFFFF, 0x0001, "XCAM   1.480", "X-Cam"},
  };
  // The entries in cases start at 2, and entry 1's key is "0000_0000_0000". Several entries share
  // the same three numbers and are told apart only by their module name.
  ASSERT_EQ(KnownCams().size(), 23u);
  EXPECT_EQ(KnownCams().front().key, "0000_0000_0000");
  for (const auto& c : cases) {
    // Names are decoded from CP1252 so that non-ASCII bytes compare as the unit sends them.
    module(0, c.manufacturer, c.manufacturerId, c.deviceId, cp1252::decode(c.name));
    const CiSlotView v = ComputeCiSlotView(s, 0);
    EXPECT_EQ(v.picture, std::optional<int>(c.entry)) << c.name;
    EXPECT_EQ(v.trueName, cp1252::decode(c.friendly)) << c.name;
    EXPECT_EQ(v.support, "This module is fully supported by the Brand.") << c.name;
  }
  // Near misses: case, blanks and the other "ù".
  const char* misses[] = {"XCAM 1.480", "module", "Tivusat", "TIV\xD9SAT", "Tiv\xF9Sat "};
  // All of these near misses use numbers that known entries share, yet each one differs only by
  // case or blanks and still gives "Unknown".
  for (const char* m : misses) {
    module(0, 0, 0xFFFF, 1, cp1252::decode(m));
    EXPECT_EQ(ComputeCiSlotView(s, 0).trueName, "Unknown") << m;
  }
}

TEST_F(CiView, MenuEntriesOpenTheirSlot) {
  const struct {
    const char* entry;
    int slot;
  } cases[] = {{"cmdCamInfo", 0},   {"cmdCamConfig", 0},  {"cmdCamInfoA", 0}, {"cmdCamConfigA", 0},
               {"cmdCamInfoB", 1},  {"cmdCamConfigB", 1}, {"cmdCiInputB", -1}, {"", -1}};
  // Entries with no letter or with A open slot 0, and entries with B open slot 1; any other entry,
  // the empty string included, gives -1.
  for (const auto& c : cases) EXPECT_EQ(CiMenuSlot(c.entry), c.slot) << c.entry;
}

TEST_F(CiView, CaptionsAndStatus) {
  // Captions are looked up by control name through CaptionOf.
  const auto c = CiViewCaptions("eng");
  EXPECT_EQ(CaptionOf(c, "lblTitle"), "Common Interface Module : ");
  EXPECT_EQ(CaptionOf(c, "lblTechnicalInformation"), "Technical information : ");
  EXPECT_EQ(CaptionOf(c, "lblCASystemID"), "CA System IDs");
  EXPECT_EQ(CaptionOf(c, "cmdClose"), "Close");
  EXPECT_EQ(CiViewStatusText("eng"), "Common Interface Info ...");
}

}  // namespace
