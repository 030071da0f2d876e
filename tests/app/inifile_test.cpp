/*
 * Checks IniDocument's parsing, lookup, key lists, in-place writes and serializing against
 * hand-written samples. It also checks the section and key index kept through writes,
 * case-insensitive name matching, the cp1252 round trip, and the file helpers FileExists,
 * DirExists, GetIniString and SaveIniString with their error boxes. The IniIndex tests run twice,
 * with no extra keys and with 20, so both the short search and the table are exercised.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "app/cp1252.h"
#include "app/filehelpers.h"
#include "app/fixtures.h"
#include "app/inifile.h"

namespace {
// The sample holds a key repeated under another case, a section repeated under another case,
// padded names, both kinds of quotes, an unmatched quote, an empty value and a commented-out key.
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

// Lets gtest name a failing case by section/key instead of by its bytes.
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

// Keys come from the first matching section only, and each name appears once. PORT is listed but
// port is not, and the later [serial] section adds nothing.
TEST(IniDocumentTest, ListsKeysOfTheFirstSectionInFileOrderOnce) {
  const IniDocument doc = IniDocument::parse(kSample);
  EXPECT_EQ(doc.keys("serial"), QStringList({"PORT", "name", "single", "mismatch", "empty"}));
  EXPECT_TRUE(doc.keys("nosuch").isEmpty());
}

// The first duplicate line is rewritten keeping its file spelling, "PORT=3", with the padding
// dropped. A new key in an existing section follows that section's last key, and a new section
// goes at the end.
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
  // b goes after a=1 and before the ";hidden" line, because a comment line is not a key.
  EXPECT_TRUE(out.contains("a=1\r\nb=2\r\n;hidden=2\r\n"));
  EXPECT_TRUE(out.endsWith("[fresh]\r\nk=v\r\n"));
  EXPECT_EQ(IniDocument::parse(out).value("serial", "port"), QString("3"));
}

// The live document, after its writes, answers as the same text read afresh:
// what the writes did to the index is what a new parse would build.
void ExpectSameAnswersAsAFreshRead(const IniDocument& doc) {
  const IniDocument fresh = IniDocument::parse(doc.serialize());
  const QStringList sections = {"serial", "OTHER", "empty", "fresh", "\u00FCn\u00EFcode", "nosuch"};
  const QStringList keys = {"port",  "added", "added2", "a", "b",      "only2",  "k",
                            "x",     "y",     "\u00E4rger", "\u00DF", "ss", "nosuch"};
  for (const QString& section : sections) {
    EXPECT_EQ(doc.hasSection(section), fresh.hasSection(section)) << section.toStdString();
    EXPECT_EQ(doc.keys(section), fresh.keys(section)) << section.toStdString();
    const QList<std::pair<QString, QString>> entries = doc.entries(section);
    EXPECT_EQ(entries, fresh.entries(section)) << section.toStdString();
    // entries and keys must agree in length and order; the loop below pairs them by position.
    ASSERT_EQ(entries.size(), doc.keys(section).size());
    for (qsizetype k = 0; k < entries.size(); ++k) {
      EXPECT_EQ(entries[k].first, doc.keys(section)[k]);
      EXPECT_EQ(entries[k].second, doc.value(section, entries[k].first)) << entries[k].first.toStdString();
    }
    for (const QString& key : keys)
      EXPECT_EQ(doc.value(section, key), fresh.value(section, key)) << section.toStdString() << "/" << key.toStdString();
  }
}

// Sections of a few keys are searched one key after another, larger ones
// through a table: each test runs with no extra keys and with enough
// to take the table.
class IniIndex : public ::testing::TestWithParam<int> {
 protected:
  // `extra` keys "f1=", "f2=", ... as the first lines of a section.
  static QString Extra(int count) {
    QString out;
    for (int i = 1; i <= count; ++i) out += QStringLiteral("f%1=%1\r\n").arg(i);
    return out;
  }
};

TEST_P(IniIndex, FollowsEveryWrite) {
  // The same extra keys open three sections, so with 20 each of them is large enough for the
  // table.
  const QString extra = Extra(GetParam());
  const QString text = QString::fromUtf8(
      "; head\r\n"
      "[Serial]\r\n%1"
      "PORT=7\r\n"
      "port=8\r\n"
      "; tail of serial\r\n"
      "\r\n"
      "[Other]\r\n%1"
      "a=1\r\n"
      "[serial]\r\n"
      "only2=x\r\n"
      "port=9\r\n"
      "[Empty]\r\n"
      "; nothing\r\n"
      "[\xC3\x9Cn\xC3\xAF" "code]\r\n%1"
      "\xC3\x84rger=1\r\n");
  // Parsed from cp1252 bytes, since the document reads bytes and the text has non-ASCII names.
  IniDocument doc = IniDocument::parse(cp1252::encode(text.arg(extra)));
  const struct {
    const char* section;  // UTF-8
    const char* key;
    const char* value;
    const char* asSection;  // how the check asks for it again
    const char* asKey;
  } writes[] = {
      {"SERIAL", "added", "1", "serial", "ADDED"},       // a new key in a section that has others after it
      {"serial", "Added2", "2", "Serial", "added2"},      // and another, after the first
      {"other", "A", "3", "OTHER", "a"},                  // a key of a later section
      {"Other", "b", "4", "other", "B"},                  // a new key there
      {"serial", "ONLY2", "y", "serial", "only2"},        // a key only the duplicate section had
      {"serial", "Port", "5", "SERIAL", "port"},          // the first of duplicate keys
      {"serial", "port", "6", "SERIAL", "PORT"},          // that line written twice
      {"serial", "added", "7", "SERIAL", "Added"},        // a key this document added, written again
      {"empty", "k", "v", "EMPTY", "K"},                  // a section without keys
      {"Fresh", "x", "1", "fresh", "x"},                  // a new section
      {"FRESH", "X", "2", "Fresh", "x"},                  // its key again, another case
      {"fresh", "y", "3", "FRESH", "Y"},                  // a second key in the new section
      {"\xC3\xBCn\xC3\xAF" "code", "\xC3\xA4RGER", "2", "\xC3\x9C" "N\xC3\x8F" "CODE", "\xC3\x84rger"},
      {"\xC3\x9Cn\xC3\xAF" "code", "\xC3\x9F", "4", "\xC3\xBCn\xC3\xAF" "code", "\xC3\x9F"},
      {"\xC3\x9Cn\xC3\xAF" "code", "SS", "5", "\xC3\xBCn\xC3\xAF" "code", "ss"},  // not the same key as the one before
  };
  // Each write is read back through a differently cased name, then the whole index is compared
  // with a fresh parse.
  for (const auto& w : writes) {
    SCOPED_TRACE(std::string(w.section) + "/" + w.key);
    doc.setValue(QString::fromUtf8(w.section), QString::fromUtf8(w.key), QString::fromUtf8(w.value));
    EXPECT_EQ(doc.value(QString::fromUtf8(w.asSection), QString::fromUtf8(w.asKey)), QString::fromUtf8(w.value));
    ExpectSameAnswersAsAFreshRead(doc);
  }
  const QString expected = QString::fromUtf8(
      "; head\r\n"
      "[Serial]\r\n%1"
      "PORT=6\r\n"
      "port=8\r\n"
      "added=7\r\n"
      "Added2=2\r\n"
      "ONLY2=y\r\n"
      "; tail of serial\r\n"
      "\r\n"
      "[Other]\r\n%1"
      "a=3\r\n"
      "b=4\r\n"
      "[serial]\r\n"
      "only2=x\r\n"
      "port=9\r\n"
      "[Empty]\r\n"
      "k=v\r\n"
      "; nothing\r\n"
      "[\xC3\x9Cn\xC3\xAF" "code]\r\n%1"
      "\xC3\x84rger=2\r\n"
      "\xC3\x9F=4\r\n"
      "SS=5\r\n"
      "[Fresh]\r\n"
      "x=2\r\n"
      "y=3\r\n");
  // Written keys keep their first spelling: "PORT=6" after two writes, "added=7", "x=2". The
  // second [serial] section is left untouched.
  EXPECT_EQ(cp1252::decode(doc.serialize()), expected.arg(extra));
  QStringList serialKeys;
  for (int i = 1; i <= GetParam(); ++i) serialKeys << QStringLiteral("f%1").arg(i);
  EXPECT_EQ(doc.keys("SERIAL"), serialKeys + QStringList({"PORT", "added", "Added2", "ONLY2"}));
  // Writes to only2 landed in the first [serial] section as a new ONLY2, so the line in the
  // duplicate section is never reached.
  EXPECT_EQ(doc.value("serial", "only2"), QString("y")) << "the duplicate section's line is never read";
}

TEST_P(IniIndex, NamesMatchExactlyWhenTheyCompareEqualWithoutCase) {
  const struct {
    const char* written;  // UTF-8
    const char* asked;
    bool found;
  } cases[] = {
      {"Port", "pORT", true},
      {"\xC3\x84rger", "\xC3\xA4RGER", true},           // Latin-1 letters
      {"\xC5\x92uvre", "\xC5\x93UVRE", true},           // Windows-1252's own letters
      {"\xC5\xB8", "\xC3\xBF", true},
      {"\xE2\x84\xAA", "k", true},                      // the Kelvin sign folds to k
      {"\xC3\x9F", "SS", false},                        // one character is not two
      {"stra\xC3\x9F" "e", "STRASSE", false},
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true},   // a pair of surrogates folds as one character
      {"i", "\xC4\xB0", false},                          // dotted capital I has no simple fold to i
  };
  for (const auto& c : cases) {
    const QString written = QString::fromUtf8(c.written);
    const QString asked = QString::fromUtf8(c.asked);
    SCOPED_TRACE(std::string(c.written) + " / " + c.asked);
    // Guards the table itself: each expected match must agree with QString::compare ignoring case.
    ASSERT_EQ(QString::compare(written, asked, Qt::CaseInsensitive) == 0, c.found) << "the table is wrong";
    IniDocument doc;
    for (int i = 1; i <= GetParam(); ++i) doc.setValue(written, QStringLiteral("f%1").arg(i), "f");
    doc.setValue(written, written, "v");
    EXPECT_EQ(doc.hasSection(asked), c.found);
    EXPECT_EQ(doc.value(written, asked).has_value(), c.found);
    EXPECT_EQ(doc.value(asked, written).has_value(), c.found);
    doc.setValue(written, asked, "w");
    // When the names match, the second write overwrites the key, giving one key more than the
    // extras. When they do not match, it adds a second key, giving two more.
    EXPECT_EQ(doc.keys(written).size(), GetParam() + (c.found ? 1 : 2));
  }
}

INSTANTIATE_TEST_SUITE_P(ExtraKeys, IniIndex, ::testing::Values(0, 20));

// The key list and value are used after the document that gave them is destroyed.
TEST(IniDocumentTest, WhatItGivesOutlivesIt) {
  QStringList keys;
  std::optional<QString> value;
  {
    const IniDocument doc = IniDocument::parse("[s]\r\nname = \"v\"\r\nother=w\r\n");
    keys = doc.keys("S");
    value = doc.value("s", "NAME");
  }
  // Copied out here, where the sanitizer watches the reads.
  ASSERT_EQ(keys.size(), 2);
  EXPECT_EQ(keys[0].toStdU16String(), u"name");
  EXPECT_EQ(keys[1].toStdU16String(), u"other");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->toStdU16String(), u"v");
}

TEST(IniDocumentTest, ALargeDocumentReadAgainIsTheSameAndApart) {
  QByteArray text = "[List]\r\n";
  for (int i = 0; i < 60000; ++i) text += "K" + QByteArray::number(i) + "=Name " + QByteArray::number(i) + "\r\n";
  // Per its message, documents of this size are kept after parsing. The checks below show that a
  // second parse of the same bytes is untouched by writes to the first, and that changed bytes are
  // parsed anew.
  ASSERT_GE(text.size(), 1 << 20) << "large enough to be kept";
  IniDocument first = IniDocument::parse(text);
  first.setValue("list", "K7", "changed");
  first.setValue("new", "k", "v");
  const IniDocument again = IniDocument::parse(text);
  EXPECT_EQ(again.value("list", "K7"), QString("Name 7"));
  EXPECT_FALSE(again.hasSection("new"));
  EXPECT_EQ(again.serialize(), text);
  EXPECT_EQ(first.value("list", "k7"), QString("changed"));
  QByteArray other = text;
  other.replace("Name 7\r\n", "Name 8\r\n");
  EXPECT_EQ(IniDocument::parse(other).value("list", "K7"), QString("Name 8")) << "other bytes are read afresh";
}

TEST(Cp1252Test, RoundTripsTheWindowsCharacters) {
  const QString text = QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x93 \xC5\x93");
  const QByteArray bytes = cp1252::encode(text);
  EXPECT_EQ(bytes, QByteArray("Caf\xE9 \x80 5 \x96 \x9C"));
  EXPECT_EQ(cp1252::decode(bytes), text);
  // A character outside cp1252 is encoded as "?".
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
  // An empty path is neither a file nor a folder.
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(DirExists(""));
}

TEST_F(FileHelpers, GetIniStringDefaultsAndKeyList) {
  EXPECT_EQ(GetIniString(dataDir() + "/missing.ini", "s", "k", "dflt"), "dflt");
  EXPECT_TRUE(notifier.boxes.empty());
  const QString file = dataDir() + "/a.ini";
  writeBytes(file, kSample);
  // An empty key asks for the section's key names, each followed by a NUL, from the first matching
  // section only and without duplicates.
  EXPECT_EQ(GetIniString(file, "Serial", QString(), ""), QString("PORT") + QChar(0) + "name" + QChar(0) + "single" +
                                                             QChar(0) + "mismatch" + QChar(0) + "empty" + QChar(0));
  EXPECT_EQ(GetIniString(file, "serial", "nokey", "d"), "d");
}

TEST_F(FileHelpers, GetIniStringKeyListOfALargeSectionIsWhatTheBufferHolds) {
  // Lengths that end the buffer on a NUL, on a name, and one past a NUL.
  const struct {
    int keys;
    int nameLength;
  } cases[] = {{8191 / 8, 7}, {8191 / 8 + 1, 7}, {4096, 1}, {8192 / 4, 3}, {30000, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    QByteArray text = "[Big]\r\n";
    QString expected;
    for (int i = 0; i < c.keys; ++i) {
      const QByteArray name = QByteArray::number(i).rightJustified(c.nameLength, 'k');
      text += name + "=v\r\n";
      expected += QString::fromLatin1(name) + QChar(u'\0');
    }
    const QString file = dataDir() + "/big.ini";
    writeBytes(file, text + "[Later]\r\nx=1\r\n");
    // The result is the first 8191 characters of the full list, and it stops at the section's end,
    // before [Later].
    EXPECT_EQ(GetIniString(file, "big", QString(), ""), expected.left(8191));
  }
}

TEST_F(FileHelpers, SaveIniStringCreatesTheFileAndReportsAReadOnlyOne) {
  const QString file = dataDir() + "/new.ini";
  // With mode 0600 asked, only the owner bits are set; Qt reports them as both Owner and User bits
  // for a file of the current user.
  EXPECT_TRUE(SaveIniString(file, "s", "k", "v", 0600));
  EXPECT_EQ(readText(file), "[s]\r\nk=v\r\n");
  EXPECT_EQ(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  ASSERT_TRUE(notifier.boxes.empty());

  QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
  EXPECT_FALSE(SaveIniString(file, "s", "k", "w"));
  ASSERT_EQ(notifier.boxes.size(), 1u);
  EXPECT_EQ(notifier.boxes[0].kind, "critical");
  EXPECT_EQ(notifier.boxes[0].title, " Errore di scrittura in SaveIniString");
  // The error code is on the third CR LF line of the box text, and the file keeps its earlier
  // contents.
  EXPECT_EQ(notifier.boxes[0].text.split("\r\n").value(2), "Codice di errore = 1001");
  EXPECT_EQ(readText(file), "[s]\r\nk=v\r\n");
}

TEST_F(FileHelpers, SaveIniStringFailsWhenTheFolderIsMissing) {
  // Missing folders are not created: the write fails and shows one box.
  EXPECT_FALSE(SaveIniString(dataDir() + "/no/such/dir/x.ini", "s", "k", "v"));
  EXPECT_EQ(notifier.boxes.size(), 1u);
}
}  // namespace
