/*
 * Tests the helpers in utility.h. These cover zero padding and reply trimming, 8- and 16-bit
 * rotations, and sorting and de-duplicating lists. They also cover channel names from frequencies,
 * version text with float gates, locale abbreviations, and pauses that keep Qt events flowing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "app/utility.h"

namespace {
TEST(UtilityText, PadStripTrim) {
  // PadLeftZeros pads up to the width and never truncates; widths of zero or below leave the text
  // as it is.
  EXPECT_EQ(PadLeftZeros("A", 2), "0A");
  EXPECT_EQ(PadLeftZeros("ABC", 2), "ABC");
  EXPECT_EQ(PadLeftZeros("", 3), "000");
  EXPECT_EQ(PadLeftZeros("7", 0), "7");
  EXPECT_EQ(PadLeftZeros("7", -2), "7");

  // StripToOk drops everything before the first "OK" followed by a blank, matched without regard
  // to case; a text without one comes back whole.
  EXPECT_EQ(StripToOk("\r\nOK 5,1"), "OK 5,1");
  EXPECT_EQ(StripToOk("ERROR 16"), "ERROR 16");
  EXPECT_EQ(StripToOk("xok yes"), "ok yes");
  EXPECT_EQ(StripToOk("BOOK,OK 1"), "OK 1");  // "OK" without a blank does not count

  EXPECT_EQ(TrimLeadingCrLf("\r\n\r\nOK"), "OK");
  EXPECT_EQ(TrimLeadingCrLf(" OK"), " OK");
  EXPECT_EQ(TrimLeadingCrLf("\r\n\n\r"), "");
  EXPECT_EQ(TrimLeadingCrLf(""), "");
  // Only leading CR and LF in any mix are removed; trailing ones and leading blanks stay.
  EXPECT_EQ(TrimLeadingCrLf("\nOK\r\n"), "OK\r\n");
}

TEST(UtilityBits, Rotations) {
  // Rotation is on 8 bits. 3 is 00000011, and rotating right by 1 moves the low bit to the top:
  // 10000001 = 129. 49 = 00110001 rotated by 4 gives 00010011 = 19. A count of 9 acts like 1.
  EXPECT_EQ(RotateRightByte(3, 1), 129);
  EXPECT_EQ(RotateRightByte(49, 4), 19);
  EXPECT_EQ(RotateRightByte(49, 4) & 7, 3);
  EXPECT_EQ(RotateRightByte(0xA5, 0), 0xA5);
  EXPECT_EQ(RotateRightByte(1, 9), 128);
  EXPECT_EQ(RotateLeftByte(129, 1), 3);
  EXPECT_EQ(RotateLeftByte(0x10, 3), 0x80);
  // RotateLeftWord works on 16 bits: the top bit of 32768 wraps to bit 0, giving 1.
  EXPECT_EQ(RotateLeftWord(32768, 1), 1);
  EXPECT_EQ(RotateLeftWord(12345, 1), 24690);
  EXPECT_EQ(RotateLeftWord(65535, 3), 65535);
  EXPECT_EQ(RotateLeftWord(12345, 0), 12345);
}

TEST(UtilityLists, SortAndDistinct) {
  std::vector<int32_t> v = {1280, 256, 1280, 2};
  SortLongArray(v);
  EXPECT_EQ(v, (std::vector<int32_t>{2, 256, 1280, 1280}));
  // DistinctLongArray keeps the first of each value in its existing order without sorting, so
  // 3,1,3,2,1 gives 3,1,2.
  DistinctLongArray(v);
  EXPECT_EQ(v, (std::vector<int32_t>{2, 256, 1280}));
  std::vector<int32_t> neg = {5, -7, 0};
  SortLongArray(neg);
  EXPECT_EQ(neg, (std::vector<int32_t>{-7, 0, 5}));
  std::vector<int32_t> order = {3, 1, 3, 2, 1};
  DistinctLongArray(order);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_FALSE(IsArrayDimensioned(std::vector<int>{}));
  EXPECT_TRUE(IsArrayDimensioned(QStringList{"a"}));
}

TEST(UtilityChannels, FrequencyToChannelName) {
  // Frequencies are in MHz. C5..C12 run from 177.5 in 7 MHz steps, and S11..S20 from 233.5 in 7
  // MHz steps. S21..S41 run from 306 in 8 MHz steps, and C21..C69 from 474 in 8 MHz steps, so 474
  // + 8 × 48 = 858 is C69. Off-grid or out-of-band values such as 475 give an empty name.
  const std::pair<float, const char*> cases[] = {
      {177.5f, "C5"}, {226.5f, "C12"}, {233.5f, "S11"}, {296.5f, "S20"}, {306.0f, "S21"},
      {466.0f, "S41"}, {474.0f, "C21"}, {858.0f, "C69"}, {475.0f, ""},   {866.0f, ""},
      {170.5f, ""},   {0.0f, ""}};
  for (const auto& [mhz, name] : cases) EXPECT_EQ(FrequencyToChannelName(mhz), QString(name)) << mhz;
}

TEST(UtilityVersions, VersionTextAndGates) {
  EXPECT_EQ(GetVersionString(7, 1, 2), "7.12");
  EXPECT_EQ(GetVersionString(7, 10, 0), "7.10");
  EXPECT_EQ(GetVersionString(1, 0, 0), "1.00");
  EXPECT_FALSE(GetVersionString().isEmpty());
  // Gates compare 32-bit floats of the text read with "." whatever the locale.
  EXPECT_TRUE(VersionAtLeast("7.20", 7.2f));
  // Both sides are 32-bit floats, so "6.15" read as a float equals 6.15f exactly, and
  // VersionAbove, being strict, is false.
  EXPECT_FALSE(VersionAbove("6.15", 6.15f));
  EXPECT_TRUE(VersionAbove("6.16", 6.15f));
  EXPECT_FALSE(VersionAtLeast("6.15", 6.2f));
  EXPECT_TRUE(VersionAtLeast("6.15", 6.02f));
  EXPECT_FALSE(VersionAtLeast("0.00", 6.0f));
  // Text that is not a number does not pass even a gate of 1.0.
  EXPECT_FALSE(VersionAtLeast("garbage", 1.0f));
  EXPECT_FLOAT_EQ(VersionValue("6.15"), 6.15f);
}

TEST(UtilityLocale, AbbreviatedNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US", "ENU"}, {"en_GB", "ENG"}, {"it_IT", "ITA"}, {"fr_FR", "FRA"},
      {"de_DE", "DEU"}, {"es_ES", "ESP"}, {"de_AT", "DEA"}, {"nl_NL", "NLD"}};
  // Each abbreviation is three upper-case letters from the language and country, so en_US gives
  // ENU and en_GB gives ENG.
  for (const auto& [name, abbrev] : cases) EXPECT_EQ(AbbreviatedLanguageName(name), abbrev) << name;
  // An unknown item, or a locale id other than the system default, gives an empty string.
  EXPECT_EQ(GetLocaleString(LOCALE_SYSTEM_DEFAULT, 0x7777), "");
  EXPECT_EQ(GetLocaleString(1234, LOCALE_SDECIMAL), "");
  EXPECT_FALSE(GetLocaleString(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL).isEmpty());
}

TEST(UtilityPause, KeepsTimersRunningAndReturnsOnTime) {
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  QElapsedTimer clock;
  clock.start();
  // PauseMilliseconds processes events while it waits, so the 10 ms timer ticks at least three
  // times in 120 ms; 115 leaves room for timer granularity.
  PauseMilliseconds(120);
  EXPECT_GE(clock.elapsed(), 115);
  EXPECT_GE(ticks, 3);
  const int before = ticks;
  // Zero and negative seconds return at once without processing events, so no tick arrives.
  PauseSeconds(0);
  PauseSeconds(-1);
  EXPECT_EQ(ticks, before);  // no messages processed
}
}  // namespace
