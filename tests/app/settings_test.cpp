/*
 * Tests reading and writing config.ini through settings.h and AppState. WriteDefaults lays out the
 * sections in a fixed order. ReadBack converts each bound key, clamping it into range or keeping
 * the earlier value. WriteAll rewrites the file in place and keeps lines it does not own. The
 * concentrator password is stored sealed by secretstore behind an "sbx1:" prefix, and neither
 * config.ini nor the key file may be readable by group or others.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "app/edition.h"
#include "app/filehelpers.h"
#include "app/fixtures.h"
#include "app/secretstore.h"
#include "app/settings.h"
#include "state/appstate.h"
#include "state/plankeys.h"

namespace {
// The language code "enu" lets tests see ReadBack replace it with "eng", and "." fixes how decimal
// numbers are read. keys is built from state when the fixture is constructed, before SetUp runs,
// so it must be declared after state.
class SettingsFile : public IsolatedFolders {
 protected:
  void SetUp() override {
    IsolatedFolders::SetUp();
    state.ConfigIniPath = dataDir() + "/config.ini";
    state.DecimalSeparator = ".";
    state.LanguageCode = "enu";
    edition = LoadEdition(1);
  }
  AppState state;
  Edition edition;
  settings::BoundKeys keys = PlanPositionKeys(state);
};

TEST_F(SettingsFile, DefaultsAreWrittenInOrderWithThePasswordProtected) {
  settings::WriteDefaults(state, edition, keys);
  const QString text = readText(state.ConfigIniPath);
  // Lines are split on CRLF, the file's line ending, and empty lines are dropped so blank
  // separators are not counted.
  const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
  QStringList expected = {"[serial]", "port=0", "timer=5", "timeout=2000",
                          "[config]", "language=enu", "languageselect=1", "splash=1", "advanced=0",
                          "[input a]", "satellite=74", "transponder=51", "region=146", "channel=8",
                          "[input b]", "satellite=74", "transponder=51", "region=146", "channel=8",
                          "[terrestrial a]", "region=146", "channel=8",
                          "[terrestrial b]", "region=146", "channel=8",
                          "[concentrator]", "host=" + edition.ServerHost, "port=1978", "user=user"};
  // One line beyond the expected list is the password. Its sealed text differs on each write, so
  // only its prefix is checked.
  ASSERT_EQ(lines.size(), expected.size() + 1);
  EXPECT_EQ(lines.mid(0, expected.size()), expected);
  ASSERT_TRUE(lines.last().startsWith("password=sbx1:"));
  EXPECT_FALSE(text.contains(edition.ServerPassword));
  // Masking with the group and other read bits must give zero: only the owner may read the file.
  EXPECT_EQ(QFile::permissions(state.ConfigIniPath) & (QFile::ReadGroup | QFile::ReadOther), 0);

  settings::ReadBack(state, edition, keys);
  EXPECT_EQ(state.ServerPassword, edition.ServerPassword);
  // The default "enu" is not one of the five codes, so it reads back as "eng".
  EXPECT_EQ(state.LanguageCode, "eng");
  EXPECT_EQ(state.PollInterval, 5);
  EXPECT_EQ(state.ReplyTimeout, 2000);
  EXPECT_EQ(state.Input[1].DttRegionIndex, 146);
  EXPECT_EQ(state.Output[0].DvbtChannelIndex, 8);
  EXPECT_EQ(state.ServerPort, 1978);
  // The 23 keys are 3 serial, 4 config, 4 per satellite input, 2 per terrestrial section and 4
  // concentrator keys.
  EXPECT_EQ(settings::KeyOrder(keys).size(), 23);
}

// A config.ini that is there but cannot be read (here a folder in its place)
// is reported for every key read, as each key's own read always did.
TEST_F(SettingsFile, AnUnreadableFileIsReportedForEveryKeyReadBack) {
  // A folder made at the file's path leaves config.ini present but unreadable as a file.
  ASSERT_TRUE(QDir().mkpath(state.ConfigIniPath));
  settings::ReadBack(state, edition, keys);
  ASSERT_EQ(notifier.boxes.size(), static_cast<size_t>(settings::KeyOrder(keys).size()));
  for (const RecordedBox& box : notifier.boxes) {
    EXPECT_EQ(box.kind, "critical");
    EXPECT_EQ(box.title, " Errore di Lettura in GetIniString");
  }
}

// One row of the parameterized table: the section, key and raw text written, a getter turning the
// resulting state field into text, and the expected text.
struct ClampCase {
  const char* section;
  const char* key;
  const char* written;
  std::function<QString(const AppState&)> read;
  const char* expected;
};

// PrintTo lets gtest name each parameter as section/key=value in failure output instead of dumping
// raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.section << "/" << c.key << "=" << c.written; }

class SettingsClamp : public SettingsFile, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SettingsClamp, ReadBackConvertsAndClamps) {
  const ClampCase& c = GetParam();
  SaveIniString(state.ConfigIniPath, c.section, c.key, c.written);
  settings::ReadBack(state, edition, keys);
  EXPECT_EQ(c.read(state), QString(c.expected)) << c.section << "/" << c.key << "=" << c.written;
}

// The getter reads an int16_t member of SettingsGlobals through an AppState, which s.*m allows
// only because AppState is a SettingsGlobals.
auto num(int16_t SettingsGlobals::*m) {
  return [m](const AppState& s) { return QString::number(s.*m); };
}

// Each row writes one key and reads it back. Timeout is clamped to 1000..30000, and timer to at
// most 1000, with 0 or text reading as 5. Serial port is clamped to 0..15. Fractions round half to
// even, so 7.5 gives 8 and 6.5 gives 6. Splash, languageselect, advanced, satellite and the 32-bit
// concentrator port are taken unclamped, and a plain password is used as written.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsClamp,
    ::testing::Values(
        ClampCase{"serial", "timeout", "500", num(&SettingsGlobals::ReplyTimeout), "1000"},
        ClampCase{"serial", "timeout", "40000", num(&SettingsGlobals::ReplyTimeout), "1000"},  // not a 16-bit value
        ClampCase{"serial", "timeout", "31000", num(&SettingsGlobals::ReplyTimeout), "30000"},
        ClampCase{"serial", "timeout", "31000", num(&SettingsGlobals::PollInterval), "5"},
        ClampCase{"serial", "timer", "0", num(&SettingsGlobals::PollInterval), "5"},
        ClampCase{"serial", "timer", "2000", num(&SettingsGlobals::PollInterval), "1000"},
        ClampCase{"serial", "timer", "fast", num(&SettingsGlobals::PollInterval), "5"},
        ClampCase{"serial", "timer", "7.5", num(&SettingsGlobals::PollInterval), "8"},
        ClampCase{"serial", "timer", "6.5", num(&SettingsGlobals::PollInterval), "6"},  // half to even
        ClampCase{"serial", "port", "-3", num(&SettingsGlobals::SerialPort), "0"},
        ClampCase{"serial", "port", "20", num(&SettingsGlobals::SerialPort), "15"},
        ClampCase{"serial", "port", "16", num(&SettingsGlobals::SerialPort), "15"},
        ClampCase{"config", "language", "ITA", [](const AppState& s) { return s.LanguageCode; }, "eng"},
        ClampCase{"config", "language", "enu", [](const AppState& s) { return s.LanguageCode; }, "eng"},
        ClampCase{"config", "language", "deu", [](const AppState& s) { return s.LanguageCode; }, "deu"},
        ClampCase{"config", "splash", "2", num(&SettingsGlobals::ShowSplash), "2"},
        ClampCase{"config", "languageselect", "2", num(&SettingsGlobals::ShowLanguageWizard), "2"},
        ClampCase{"config", "advanced", "-1", num(&SettingsGlobals::AdvancedMode), "-1"},
        ClampCase{"input b", "satellite", "12", [](const AppState& s) { return QString::number(s.Input[1].SatelliteIndex); }, "12"},
        ClampCase{"concentrator", "port", "70000", [](const AppState& s) { return QString::number(s.ServerPort); }, "70000"},
        ClampCase{"concentrator", "password", "plain-secret", [](const AppState& s) { return s.ServerPassword; }, "plain-secret"}));

// 40000 does not fit int16_t, so it converts to nothing and the field keeps the 33 it held before
// ReadBack.
TEST_F(SettingsFile, UnconvertibleValuesKeepTheEarlierValue) {
  state.Input[0].SatelliteIndex = 33;
  SaveIniString(state.ConfigIniPath, "input a", "satellite", "40000");
  settings::ReadBack(state, edition, keys);
  EXPECT_EQ(state.Input[0].SatelliteIndex, 33);
}

TEST_F(SettingsFile, CommaDecimalSeparatorIsTheUsersNotation) {
  // ToInteger reads with the given decimal separator, trims blanks, accepts exponents and rounds
  // half to even. It yields nullopt for empty text, "nan" and results beyond int16_t: 32767.5
  // rounds to 32768, which does not fit. ToLong does the same into int32_t.
  EXPECT_EQ(settings::ToInteger("7,5", ","), std::optional<int16_t>(8));
  EXPECT_EQ(settings::ToInteger(" 12 ", "."), std::optional<int16_t>(12));
  EXPECT_EQ(settings::ToInteger("-32768", "."), std::optional<int16_t>(-32768));
  EXPECT_EQ(settings::ToInteger("32767.5", "."), std::nullopt);
  EXPECT_EQ(settings::ToInteger("", "."), std::nullopt);
  EXPECT_EQ(settings::ToInteger("1e3", "."), std::optional<int16_t>(1000));
  EXPECT_EQ(settings::ToLong("70000", "."), std::optional<int32_t>(70000));
  EXPECT_EQ(settings::ToInteger("nan", "."), std::nullopt);
}

// Section and key names match regardless of case. The comment line, the [SERIAL] header as written
// and the unknown baud key all survive the rewrite. Keys the file lacked, such as timer, are added
// after the existing ones in that section.
TEST_F(SettingsFile, RewriteKeepsCommentsUnknownKeysAndFindsOtherCase) {
  writeBytes(state.ConfigIniPath,
             "; my notes\r\n[SERIAL]\r\nPORT=4\r\nbaud=9600\r\n[Config]\r\nLanguage=fra\r\n"
             "[concentrator]\r\npassword=plain-secret\r\n");
  settings::ReadBack(state, edition, keys);
  EXPECT_EQ(state.SerialPort, 4);
  EXPECT_EQ(state.LanguageCode, "fra");
  EXPECT_EQ(state.ServerPassword, "plain-secret");
  state.SerialPort = 6;
  settings::WriteAll(state, keys);
  const QString text = readText(state.ConfigIniPath);
  EXPECT_TRUE(text.startsWith("; my notes\r\n[SERIAL]\r\nPORT=6\r\nbaud=9600\r\ntimer="));
  EXPECT_FALSE(text.contains("plain-secret"));  // rewritten protected
  // A fresh state reading the rewritten file shows that the sealed password opens again and that
  // the new port was stored.
  AppState again;
  again.ConfigIniPath = state.ConfigIniPath;
  settings::ReadBack(again, edition, PlanPositionKeys(again));
  EXPECT_EQ(again.ServerPassword, "plain-secret");
  EXPECT_EQ(again.SerialPort, 6);
}

// A sealed value this user's key cannot open is taken as the password text itself, prefix and all.
TEST_F(SettingsFile, AnotherUsersBoxIsUsedAsItStands) {
  const QString sealed = secretstore::protect("s3cret");
  ASSERT_TRUE(sealed.startsWith("sbx1:"));
  EXPECT_EQ(secretstore::unprotect(sealed), std::optional<QString>("s3cret"));
  // A different key (another user) cannot open it.
  QFile::remove(secretstore::keyFilePath());
  EXPECT_EQ(secretstore::unprotect(sealed), std::nullopt);
  SaveIniString(state.ConfigIniPath, "concentrator", "password", sealed);
  settings::ReadBack(state, edition, keys);
  EXPECT_EQ(state.ServerPassword, sealed);
  // A payload that is not base64, or one that decodes but does not open, also gives nullopt.
  EXPECT_EQ(secretstore::unprotect("sbx1:!!notbase64"), std::nullopt);
  EXPECT_EQ(secretstore::unprotect("sbx1:AAAA"), std::nullopt);
}

TEST_F(SettingsFile, KeyFileIsPrivate) {
  // protect is called only so that the key file exists and its permissions can be checked.
  secretstore::protect("x");
  EXPECT_EQ(QFile::permissions(secretstore::keyFilePath()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}
}  // namespace
