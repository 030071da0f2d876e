#include <gtest/gtest.h>

#include <QFile>

#include "app/cp1252.h"
#include "app/filehelpers.h"
#include "app/fixtures.h"
#include "app/inifile.h"

namespace {
const QByteArray kSample =
    "; settings written by hand\r\n"
    "[Serial]\r\n"
    "  PORT = 7 \r\n"
    "port=8\r\n"
    "name = \"quoted value\"\r\n"
    "single='x'\r\n"
    "mismatch=\"abc'\r\n"
    "empty=\r\n"
    "\r\n"
    "[serial]\r\n"
    "port=9\r\n"
    "[ Other ]\r\n"
    "a=1\r\n"
    ";hidden=2\r\n";

struct ReadCase {
  const char* section;
  const char* key;
  std::optional<QString> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.section << "/" << c.key; }

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsValuesAsTheProfileCallsDid) {
  const IniDocument doc = IniDocument::parse(kSample);
  const ReadCase& c = GetParam();
  EXPECT_EQ(doc.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniRead,
    ::testing::Values(ReadCase{"serial", "port", QString("7")},      // first duplicate wins, blanks trimmed
                      ReadCase{"SERIAL", "Port", QString("7")},      // names without regard to case
                      ReadCase{"serial", "name", QString("quoted value")},
                      ReadCase{"serial", "single", QString("x")},
                      ReadCase{"serial", "mismatch", QString("\"abc'")},
                      ReadCase{"serial", "empty", QString("")},
                      ReadCase{"serial", "missing", std::nullopt},
                      ReadCase{"other", "a", QString("1")},           // blanks inside brackets
                      ReadCase{"other", ";hidden", std::nullopt},     // comment lines are no keys
                      ReadCase{"nosuch", "a", std::nullopt}));

TEST(IniDocumentTest, ListsKeysOfTheFirstSectionInFileOrderOnce) {
  const IniDocument doc = IniDocument::parse(kSample);
  EXPECT_EQ(doc.keys("serial"), QStringList({"PORT", "name", "single", "mismatch", "empty"}));
  EXPECT_TRUE(doc.keys("nosuch").isEmpty());
}

TEST(IniDocumentTest, WritesInPlaceKeepingCommentsAndOrder) {
  IniDocument doc = IniDocument::parse(kSample);
  doc.setValue("SERIAL", "port", "3");
  doc.setValue("serial", "added", "new");
  doc.setValue("Other", "b", "2");
  doc.setValue("fresh", "k", "v");
  const QByteArray out = doc.serialize();
  EXPECT_TRUE(out.startsWith("; settings written by hand\r\n[Serial]\r\nPORT=3\r\nport=8\r\n"));
  // A new key goes after the last key of its section, before the blank line.
  EXPECT_TRUE(out.contains("empty=\r\nadded=new\r\n\r\n[serial]\r\nport=9\r\n"));
  EXPECT_TRUE(out.contains("a=1\r\nb=2\r\n;hidden=2\r\n"));
  EXPECT_TRUE(out.endsWith("[fresh]\r\nk=v\r\n"));
  EXPECT_EQ(IniDocument::parse(out).value("serial", "port"), QString("3"));
}

TEST(Cp1252Test, RoundTripsTheWindowsCharacters) {
  const QString text = QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x93 \xC5\x93");
  const QByteArray bytes = cp1252::encode(text);
  EXPECT_EQ(bytes, QByteArray("Caf\xE9 \x80 5 \x96 \x9C"));
  EXPECT_EQ(cp1252::decode(bytes), text);
  EXPECT_EQ(cp1252::encode(QString::fromUtf8("\xE6\x97\xA5")), QByteArray("?"));
}

class FileHelpers : public IsolatedFolders {};

TEST_F(FileHelpers, ExistenceTests) {
  const QString file = dataDir() + "/f.txt";
  writeBytes(file, "x");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirExists(file));
  EXPECT_FALSE(FileExists(dataDir()));
  EXPECT_TRUE(DirExists(dataDir()));
  EXPECT_FALSE(FileExists(dataDir() + "/none"));
  EXPECT_FALSE(DirExists(dataDir() + "/none"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(DirExists(""));
}

TEST_F(FileHelpers, GetIniStringDefaultsAndKeyList) {
  EXPECT_EQ(GetIniString(dataDir() + "/missing.ini", "s", "k", "dflt"), "dflt");
  EXPECT_TRUE(notifier.boxes.empty());
  const QString file = dataDir() + "/a.ini";
  writeBytes(file, kSample);
  EXPECT_EQ(GetIniString(file, "Serial", QString(), ""), QString("PORT") + QChar(0) + "name" + QChar(0) + "single" +
                                                             QChar(0) + "mismatch" + QChar(0) + "empty" + QChar(0));
  EXPECT_EQ(GetIniString(file, "serial", "nokey", "d"), "d");
}

TEST_F(FileHelpers, SaveIniStringCreatesTheFileAndReportsAReadOnlyOne) {
  const QString file = dataDir() + "/new.ini";
  EXPECT_TRUE(SaveIniString(file, "s", "k", "v", 0600));
  EXPECT_EQ(readText(file), "[s]\r\nk=v\r\n");
  EXPECT_EQ(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  ASSERT_TRUE(notifier.boxes.empty());

  QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
  EXPECT_FALSE(SaveIniString(file, "s", "k", "w"));
  ASSERT_EQ(notifier.boxes.size(), 1u);
  EXPECT_EQ(notifier.boxes[0].kind, "critical");
  EXPECT_EQ(notifier.boxes[0].title, " Errore di scrittura in SaveIniString");
  EXPECT_EQ(notifier.boxes[0].text.split("\r\n").value(2), "Codice di errore = 1001");
  EXPECT_EQ(readText(file), "[s]\r\nk=v\r\n");
}

TEST_F(FileHelpers, SaveIniStringFailsWhenTheFolderIsMissing) {
  EXPECT_FALSE(SaveIniString(dataDir() + "/no/such/dir/x.ini", "s", "k", "v"));
  EXPECT_EQ(notifier.boxes.size(), 1u);
}
}  // namespace
