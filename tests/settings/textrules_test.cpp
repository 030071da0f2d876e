// The character sets of the settings dialogs' boxes, typed and pasted.
#include "settings_test_support.h"

#include "settings/textrules.h"

namespace {
using namespace settings;

// The set must hold exactly 91 characters. The first loop samples letters, digits, space, the
// pound sign and punctuation that must pass. The second samples comma, double quote, accented
// letters, tilde, backtick, braces and control characters that must be refused. The streamed code
// point names the failing character.
TEST(TextRules, NameSetHasTheNinetyOneCharacters) {
  EXPECT_EQ(kNetworkNameChars.size(), 91);
  for (QChar c : QStringView(u"aZ09 !\u00A3$%&/()=?^[]@#-_\\|*+<>;:.'")) {
    EXPECT_TRUE(InSet(CharSet::NetworkName, c)) << int(c.unicode());
  }
  for (QChar c : QStringView(u",\"\u00E8\u00F9~`{}\t\r\n\u0000")) {
    EXPECT_FALSE(InSet(CharSet::NetworkName, c)) << int(c.unicode());
  }
}

// Each case pairs a set and a key with the action ClassifyKey must return. Carriage return (13)
// moves focus, backspace (8) maps to Backspace, members of the set insert, and anything else is
// dropped. So the password box takes a space but refuses '!' and 'é', and the unlock code box
// takes 'f' but neither 'G' nor 'g'.
TEST(TextRules, Keys) {
  const struct {
    CharSet set;
    QChar key;
    KeyAction action;
  } cases[] = {
      {CharSet::Digits, u'7', KeyAction::Insert},   {CharSet::Digits, u'a', KeyAction::Drop},
      {CharSet::Digits, QChar(13), KeyAction::MoveFocus}, {CharSet::Digits, QChar(8), KeyAction::Backspace},
      {CharSet::Digits, u'-', KeyAction::Drop},     {CharSet::Password, u' ', KeyAction::Insert},
      {CharSet::Password, u'q', KeyAction::Insert}, {CharSet::Password, u'!', KeyAction::Drop},
      {CharSet::Password, QChar(0xE9), KeyAction::Drop}, {CharSet::Password, QChar(13), KeyAction::MoveFocus},
      {CharSet::UnlockCode, u'f', KeyAction::Insert}, {CharSet::UnlockCode, u'G', KeyAction::Drop},
      {CharSet::UnlockCode, u'g', KeyAction::Drop}, {CharSet::NetworkName, u',', KeyAction::Drop},
      {CharSet::NetworkName, QChar(13), KeyAction::MoveFocus},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyKey(c.set, c.key), c.action) << int(c.key.unicode());
  // KeyChar upper-cases a typed letter for the unlock code box, so 'b' becomes 'B', while the
  // password box keeps the case.
  EXPECT_EQ(KeyChar(CharSet::UnlockCode, u'b'), QChar(u'B'));
  EXPECT_EQ(KeyChar(CharSet::Password, u'b'), QChar(u'b'));
}

// Pasted text passes the same set and the box's length.
TEST(TextRules, Paste) {
  // FilterText drops characters outside the set and keeps the rest in order. For the unlock code,
  // the spaces, dashes and colons go and the hex letters come back upper-cased. For the network
  // name, the comma, quotes and line breaks go but the pound sign stays.
  const struct {
    CharSet set;
    const char16_t* pasted;
    int max;
    const char16_t* kept;
  } cases[] = {
      {CharSet::Password, u"pass word!1234567890", kPasswordMaxLength, u"pass word123456"},
      {CharSet::Password, u"\u00E8t\u00E9", kPasswordMaxLength, u"t"},
      {CharSet::UnlockCode, u"de ad-be:ef 0123 4567 89ab", kUnlockCodeMaxLength, u"DEADBEEF0123456789AB"},
      {CharSet::Digits, u"1,234.5", kTimerMaxLength, u"12345"},
      {CharSet::NetworkName, u"Net, \"Hotel\"\r\n\u00A3", kNetworkNameMaxLength, u"Net Hotel\u00A3"},
  };
  for (const auto& c : cases) {
    // The expected text is cut with the same maximum, so each case holds for whatever value the
    // length constant has.
    const QString expected = QString::fromUtf16(c.kept).left(c.max);
    EXPECT_EQ(FilterText(c.set, QString::fromUtf16(c.pasted), c.max), expected);
  }
}

// DigitsValue gives no value for empty text or any non-digit. It ignores leading zeros, and it
// clamps a number too large for int64_t to INT64_MAX rather than failing.
TEST(TextRules, DigitsValue) {
  EXPECT_EQ(DigitsValue(u""), std::nullopt);
  EXPECT_EQ(DigitsValue(u"12a"), std::nullopt);
  EXPECT_EQ(DigitsValue(u"0042"), std::optional<int64_t>(42));
  EXPECT_EQ(DigitsValue(u"99999999999999999999999"), std::optional<int64_t>(INT64_MAX));
}

// detach gives the string its own buffer, so the pointer taken before WipeSecret is where the
// secret really lives. The test requires the wipe to empty the string without reallocating it and
// to leave a zero in every former character position.
TEST(TextRules, WipeSecretOverwritesInPlace) {
  QString secret = QStringLiteral("hunter2");
  secret.detach();
  const QChar* data = secret.constData();
  const qsizetype size = secret.size();
  WipeSecret(secret);
  EXPECT_TRUE(secret.isEmpty());
  ASSERT_EQ(secret.constData(), data);
  for (qsizetype i = 0; i < size; ++i) EXPECT_EQ(data[i], QChar(u'\0')) << i;
}

}  // namespace
