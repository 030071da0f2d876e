/*
 * Tests the reply helpers in reply: integer conversions by width, float and hex conversions, text
 * cleaning, screening a whole reply, the error code of the first error line, splitting replies by
 * layout, and Take with the Holds check. Each table-driven test runs its cases under SCOPED_TRACE,
 * so a failure names the input text.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <cmath>

#include "link/replyfields.h"

using namespace reply;

namespace {

// Each row lists what ToByte, ToInt16 and ToInt32 give for one text, with "no" for no value. The
// rows show that surrounding blanks, line ends, leading zeros and a plus sign are accepted. A
// value outside the width fails rather than wrapping, e.g. 256 for a byte and 32768 for int16, and
// any other character fails, including a point, a 0x prefix or an inner blank.
TEST(ReplyConversions, IntegersByWidth) {
  struct Case {
    const char* text;
    std::optional<int64_t> byte, int16, int32;
  };
  const std::optional<int64_t> no;
  const Case cases[] = {
      {"0", 0, 0, 0},
      {"255", 255, 255, 255},
      {" 7\r\n", 7, 7, 7},
      {"007", 7, 7, 7},
      {"+5", 5, 5, 5},
      {"256", no, 256, 256},
      {"-1", no, -1, -1},
      {"32767", no, 32767, 32767},
      {"32768", no, no, 32768},
      {"-32768", no, -32768, -32768},
      {"-32769", no, no, -32769},
      {"2147483647", no, no, 2147483647},
      {"-2147483648", no, no, INT32_MIN},
      {"2147483648", no, no, no},
      {"99999999999999999999999", no, no, no},
      {"", no, no, no},
      {" ", no, no, no},
      {"-", no, no, no},
      {"1.0", no, no, no},
      {"1 2", no, no, no},
      {"12a", no, no, no},
      {"0x10", no, no, no},
      {"abc", no, no, no},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString t = QString::fromLatin1(c.text);
    const auto b = ToByte(t);
    const auto h = ToInt16(t);
    const auto w = ToInt32(t);
    // Each result is widened to int64_t so that all three widths compare against one table column
    // type; an empty result maps to no.
    EXPECT_EQ(b ? std::optional<int64_t>(*b) : no, c.byte);
    EXPECT_EQ(h ? std::optional<int64_t>(*h) : no, c.int16);
    EXPECT_EQ(w ? std::optional<int64_t>(*w) : no, c.int32);
  }
}

// ToFloat reads a point as the decimal mark whatever the locale, so "1,5" fails. Exponents, inf,
// nan and a value beyond float range also fail, while ".5" and "7." pass.
TEST(ReplyConversions, FloatsWithPointWhateverTheLocale) {
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"474.166", 474.166f}, {" 12\r\n", 12.0f}, {"-1.5", -1.5f}, {"+2.25", 2.25f}, {".5", 0.5f},
      {"7.", 7.0f},          {"1e3", {}},        {"inf", {}},    {"nan", {}},      {"1,5", {}},
      {"1.2.3", {}},         {"", {}},           {".", {}},      {"-", {}},        {"12abc", {}},
      {"1000000000000000000000000000000000000000000000000", {}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ToFloat(QString::fromLatin1(text)), expected);
  }
  // The kHz value of a reply divided down equals the plan's MHz text.
  EXPECT_EQ(*ToFloat(u"474166") / 1000.0f, *ToFloat(u"474.166"));
}

// ToHex takes hex digits of either case, with blanks and line ends around them, and fails above
// the limit. With 255, "ff" gives 255 and "100" fails; with INT32_MAX, "7FFFFFFF" passes and
// "80000000" fails. A 0x prefix, a sign or a non-hex letter fails.
TEST(ReplyConversions, HexDigitsOnlyWithinTheLimit) {
  const std::tuple<const char*, int32_t, std::optional<int32_t>> cases[] = {
      {"0B00", INT32_MAX, 0x0B00}, {"0a", 255, 10},       {"0A", 255, 10},        {" ff\r\n", 255, 255},
      {"100", 255, {}},            {"7FFFFFFF", INT32_MAX, INT32_MAX},           {"80000000", INT32_MAX, {}},
      {"FFFFFFFFFFFF", INT32_MAX, {}}, {"", 255, {}},       {"0x10", INT32_MAX, {}}, {"-1", INT32_MAX, {}},
      {"G1", 255, {}},             {"1 2", 255, {}},
  };
  for (const auto& [text, limit, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ToHex(QString::fromLatin1(text), limit), expected);
  }
}

// ToText drops CR and LF wherever they are, so "ab\r\ncd" becomes "abcd", and trims the outer
// blanks.
TEST(ReplyConversions, TextLosesLineEndsAndSurroundingBlanks) {
  EXPECT_EQ(ToText("  My CAM \r\n"), "My CAM");
  EXPECT_EQ(ToText("ab\r\ncd"), "abcd");
  EXPECT_EQ(ToText(""), "");
}

// Screen gives no value when the reply can be read on. It gives kFailed for a time-out, whether
// signalled by the arrival or by a TIMEOUT reply, and kErrorReply for an ERROR line anywhere or a
// reply with no text. A TimedOut arrival wins even over an OK reply.
TEST(ReplyScreening, TimeOutErrorAndEmpty) {
  const std::tuple<const char*, ReplyArrival, std::optional<int16_t>> cases[] = {
      {"OK 1,2\r\n", ReplyArrival::Received, {}},
      {"OK 1,2\r\n", ReplyArrival::TimedOut, kFailed},
      {"TIMEOUT\r\n", ReplyArrival::Received, kFailed},
      {"TIMEOUT", ReplyArrival::Received, kFailed},
      // The letters inside a field are data, not a time-out or an error.
      {"OK 1,TIMEOUT MOVIES\r\n", ReplyArrival::Received, {}},
      {"OK 1,SEED-ERROR-7\r\n", ReplyArrival::Received, {}},
      {"OK 2\r\nERRORS TV,1\r\n", ReplyArrival::Received, {}},
      {"ERROR\r\n", ReplyArrival::Received, kErrorReply},
      {"ERROR 12\r\n", ReplyArrival::Received, kErrorReply},
      {"OK 1\r\nERROR 5\r\n", ReplyArrival::Received, kErrorReply},
      {"", ReplyArrival::Received, kErrorReply},
      {"\r\n", ReplyArrival::Received, kErrorReply},
      {"  \r\n", ReplyArrival::Received, kErrorReply},
  };
  for (const auto& [text, arrival, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Screen(QString::fromLatin1(text), arrival), expected);
  }
}

// The number may follow ERROR with or without a blank. No number, a number followed by other
// characters, or ERROR in mid-line gives no code.
TEST(ReplyScreening, ErrorCodeOfTheFirstErrorLine) {
  EXPECT_EQ(ErrorLineCode("ERROR 16\r\n"), 16);
  EXPECT_EQ(ErrorLineCode("ERROR16\r\n"), 16);
  EXPECT_EQ(ErrorLineCode("OK x\r\nERROR 160\r\n"), 160);
  EXPECT_EQ(ErrorLineCode("ERROR\r\n"), std::nullopt);
  EXPECT_EQ(ErrorLineCode("ERROR 1x\r\n"), std::nullopt);
  EXPECT_EQ(ErrorLineCode("OK A ERROR 16\r\n"), std::nullopt);
}

// SplitLayoutA drops the text up to the OK marker, in any case, and splits the rest at commas,
// keeping the line end on the last field. SplitLayoutB splits the whole reply at commas, leaving
// the marker on the first field. SplitCountedLines splits at CR LF, giving an empty last piece
// after the final line end.
TEST(ReplyLayouts, CutAtOkThenSplit) {
  EXPECT_EQ(SplitLayoutA("OK 1,2\r\n"), (QStringList{"1", "2\r\n"}));
  EXPECT_EQ(SplitLayoutA("junk ok 5"), (QStringList{"5"}));
  EXPECT_EQ(SplitLayoutB("OK 474000,0\r\n"), (QStringList{"OK 474000", "0\r\n"}));
  EXPECT_EQ(SplitCountedLines("OK 2\r\n0B00\r\n0100\r\n"), (QStringList{"OK 2", "0B00", "0100", ""}));

  // Field 0 still reads as 474000 despite the marker SplitLayoutB leaves on it. A field that does
  // not convert, such as x, and an index past the end or below zero all give no value.
  const ReplyFields b = ReplyFields::LayoutB("OK 474000,7,x\r\n");
  EXPECT_EQ(b.size(), 3);
  EXPECT_EQ(b.int32(0), 474000);
  EXPECT_EQ(b.byte(1), 7);
  EXPECT_EQ(b.byte(2), std::nullopt);
  EXPECT_EQ(b.byte(3), std::nullopt);
  EXPECT_EQ(b.raw(-1), std::nullopt);

  // Blanks around a field do not matter: " 6.00 " reads as 6.0, and the text fields come back
  // trimmed.
  const ReplyFields a = ReplyFields::LayoutA("OK MAKER, 6.00 ,name\r\n");
  EXPECT_EQ(a.text(0), "MAKER");
  EXPECT_EQ(a.real(1), 6.0f);
  EXPECT_EQ(a.text(2), "name");
}

// Take writes the target only when the optional holds a value, and reports whether it did. Holds
// checks at compile time whether every value of the first type fits the second: a byte fits
// int32_t, but int16_t does not fit a byte, nor int32_t an int16_t.
TEST(ReplyLayouts, TakeStoresOnlyWhatWasRead) {
  int32_t target = 5;
  EXPECT_TRUE(Take(std::optional<uint8_t>(200), target));
  EXPECT_EQ(target, 200);
  EXPECT_FALSE(Take(std::optional<uint8_t>(), target));
  EXPECT_EQ(target, 200);
  static_assert(Holds<uint8_t, int32_t>());
  static_assert(!Holds<int16_t, uint8_t>());
  static_assert(!Holds<int32_t, int16_t>());
}

}  // namespace
