/*
 * Checks the tables that turn the unit's numeric codes into display text: DVB parameter lists,
 * satellite polarization, tone, oscillator and DiSEqC texts, rolloff values, cell IDs, packet
 * sizes and network addresses. Expected texts are English from language "eng". A code outside its
 * list falls back to text 89 of the language table, which the first test pins to "None".
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include "app/filehelpers.h"
#include "state/codetables.h"

namespace {

using namespace codes;

const QString kEng = QStringLiteral("eng");

// A function pointer per case lets one loop cover every list.
struct CodeCase {
  QString (*text)(int, const QString&);
  int code;
  const char* expected;  // nullptr: text 89
};

// Negative codes, codes one past a list's end, and 32767 all take the fallback. The terrestrial
// code rates continue past 7/8 with 3/5 up to 2/5, while the satellite list ends at 7/8.
TEST(CodeTables, CodeListsAndTheirFallback) {
  const CodeCase cases[] = {
      {BandwidthText, 0, "8 MHz"},
      {BandwidthText, 3, "5 MHz"},
      {BandwidthText, 4, nullptr},
      {BandwidthText, -1, nullptr},
      {CodeRateText, 0, "1/2"},
      {CodeRateText, 4, "7/8"},
      {CodeRateText, 5, "3/5"},
      {CodeRateText, 8, "2/5"},
      {CodeRateText, 9, nullptr},
      {SatelliteCodeRateText, 4, "7/8"},
      {SatelliteCodeRateText, 5, nullptr},  // the DVB-S list stops at 7/8
      {TerrestrialMappingText, 0, "QPSK"},
      {TerrestrialMappingText, 3, "256QAM"},
      {TerrestrialMappingText, 4, nullptr},
      {CableMappingText, 0, "16QAM"},
      {CableMappingText, 1, "32QAM"},
      {CableMappingText, 4, "256QAM"},
      {CableMappingText, 5, nullptr},
      {TransmissionModeText, 0, "2K"},
      {TransmissionModeText, 2, "4K"},
      {TransmissionModeText, 5, "32K"},
      {TransmissionModeText, 6, nullptr},
      {GuardIntervalText, 0, "1/32"},
      {GuardIntervalText, 4, "1/128"},
      {GuardIntervalText, 6, "19/256"},
      {GuardIntervalText, 7, nullptr},
      {GuardIntervalText, 32767, nullptr},
  };
  const QString none = GetLangString(kEng, 89);
  ASSERT_EQ(none, "None");
  for (const auto& c : cases) {
    const QString expected = c.expected ? QString::fromLatin1(c.expected) : none;
    EXPECT_EQ(c.text(c.code, kEng), expected) << "code " << c.code;
  }
}

// The fallback and the enabled text (text 61) come from the requested language's table, so Italian
// differs from English.
TEST(CodeTables, FallbackFollowsTheLanguage) {
  const QString ita = QStringLiteral("ita");
  EXPECT_EQ(GuardIntervalText(9, ita), GetLangString(ita, 89));
  EXPECT_NE(GuardIntervalText(9, ita), GuardIntervalText(9, kEng));
  EXPECT_EQ(EnabledText(true, ita), GetLangString(ita, 61));
}

// Any polarization code above 1 reads "No LNB Power".
TEST(CodeTables, SatelliteSettings) {
  EXPECT_EQ(PolarizationText(0, kEng), "Vertical / +13V");
  EXPECT_EQ(PolarizationText(1, kEng), "Horizontal / +18V");
  EXPECT_EQ(PolarizationText(2, kEng), "No LNB Power");
  EXPECT_EQ(PolarizationText(3, kEng), "No LNB Power");

  // Bit 0 of the tone byte alone decides the tone text: 0x01 and 0x31 are enabled, 0x30 is
  // disabled.
  EXPECT_EQ(ToneText(0x01, kEng), "Enabled");
  EXPECT_EQ(ToneText(0x31, kEng), "Enabled");
  EXPECT_EQ(ToneText(0x30, kEng), "Disabled");

  EXPECT_EQ(OscillatorText(0), std::optional<QString>("9750 MHz"));
  EXPECT_EQ(OscillatorText(1), std::optional<QString>("10600 MHz"));
  EXPECT_EQ(OscillatorText(2), std::optional<QString>("5150 MHz"));
  EXPECT_EQ(OscillatorText(3), std::nullopt);

  const struct {
    uint8_t tone;
    const char* port;
  } ports[] = {{0x00, "OFF"}, {0x01, "OFF"}, {0x10, "A"}, {0x21, "B"}, {0x30, "C"},
               {0x40, "D"},   {0x50, "OFF"}, {0x70, "OFF"}, {0x90, "A"}};  // bit 7 is not the port
  // The port comes from bits 4 to 6: values 1 to 4 give A to D, and 0 or 5 to 7 give OFF.
  for (const auto& p : ports) EXPECT_EQ(DiseqcText(p.tone), QString::fromLatin1(p.port)) << int(p.tone);
}

// The cable list gives 12, 15 and 18 hundredths and the satellite list 20 up to 35. Index 3 or -1
// has no value.
TEST(CodeTables, RolloffValuesAndTexts) {
  EXPECT_EQ(RolloffHundredths(RolloffList::Cable, 0), 12);
  EXPECT_EQ(RolloffHundredths(RolloffList::Cable, 2), 18);
  EXPECT_EQ(RolloffHundredths(RolloffList::Satellite, 0), 20);
  EXPECT_EQ(RolloffHundredths(RolloffList::Satellite, 2), 35);
  EXPECT_EQ(RolloffHundredths(RolloffList::Satellite, 3), std::nullopt);
  EXPECT_EQ(RolloffHundredths(RolloffList::Cable, -1), std::nullopt);

  // The text is the value in hundredths with two decimals and the given separator. An index with
  // no value gives the "None" text.
  EXPECT_EQ(RolloffText(RolloffList::Cable, 1, kEng, "."), "0.15");
  EXPECT_EQ(RolloffText(RolloffList::Satellite, 0, kEng, "."), "0.20");
  EXPECT_EQ(RolloffText(RolloffList::Satellite, 2, kEng, ","), "0,35");
  EXPECT_EQ(RolloffText(RolloffList::Satellite, 3, kEng, "."), "None");
}

TEST(CodeTables, CellIdsPacketsAndAddresses) {
  // Only 0 reads as disabled; any other cell ID, negatives included, is shown after "Enabled - ".
  EXPECT_EQ(InputCellIdText(0, kEng), "Disabled");
  EXPECT_EQ(InputCellIdText(1234, kEng), "Enabled - 1234");
  EXPECT_EQ(InputCellIdText(-7, kEng), "Enabled - -7");
  // The output form takes the on/off flag first: any nonzero flag enables and shows the ID, even
  // an ID of 0.
  EXPECT_EQ(OutputCellIdText(1, 0, kEng), "Enabled - 0");
  EXPECT_EQ(OutputCellIdText(0, 1234, kEng), "Disabled");
  EXPECT_EQ(OutputCellIdText(2, 1234, kEng), "Enabled - 1234");

  EXPECT_EQ(PacketSizeText(188), "188 bytes");
  EXPECT_EQ(PacketSizeText(204), "204 bytes");
  EXPECT_EQ(PacketSizeText(0), "N.D.");

  EXPECT_EQ(MacAddressText({0, 10, 53, 1, 2, 3}), "00:0A:35:01:02:03");
  EXPECT_EQ(MacAddressText({255, 171, 0, 0, 0, 16}), "FF:AB:00:00:00:10");
  // Each byte is written as uppercase hex with at least two digits and no clipping, so 256 becomes
  // "100" and -1 becomes "FFFF".
  EXPECT_EQ(MacAddressText({-1, 256, 0, 0, 0, 0}), "FFFF:100:00:00:00:00");
  EXPECT_EQ(Ipv4Text({192, 168, 1, 10}), "192.168.1.10");
  EXPECT_EQ(Ipv4Text({0, 0, 0, 0}), "0.0.0.0");
  EXPECT_EQ(IpOutputModeText(0), "RTP");
  EXPECT_EQ(IpOutputModeText(1), "UDP");
  // Mode 0 is RTP and any other mode, such as 7, is UDP.
  EXPECT_EQ(IpOutputModeText(7), "UDP");
}

}  // namespace
