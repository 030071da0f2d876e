// The readers' line rules: service lines of three to six fields by table
// mode, the decrypt rule, audio lines, absent sections, the profile buffer,
// and what a written file reads back as.
#include <gtest/gtest.h>

#include "configfiles/configreader.h"
#include "configfiles/configwriter.h"
#include "configfixtures.h"

namespace {
IniDocument Doc(const char* text) { return IniDocument::parse(QByteArray(text)); }
}  // namespace

TEST(ServiceLines, FieldsByCountAndTableMode) {
  struct Case {
    const char* line;
    const char* mode;
    LoadedService want;  // Position, ServiceId, Lcn, Decrypt, Parental, Name
  } cases[] = {
      // Old form: id, LCN, name; no decrypt, no age, position = place.
      {"11, 7, Old TV", "normal", {4, 11, 7, 0, 0, " Old TV"}},
      {"11, 7, Old TV", "hotel", {4, 11, 7, 0, 0, " Old TV"}},
      {"11, 7", "normal", {4, 11, 7, 0, 0, ""}},
      {"11", "normal", {4, 11, 0, 0, 0, ""}},
      {"", "normal", {4, 0, 0, 0, 0, ""}},
      // Normal layout: four fields, a fifth is the minimum age.
      {"12, 8, 1, TV", "normal", {4, 12, 8, 1, 0, " TV"}},
      {"12, 8, 1, TV, 18", "normal", {4, 12, 8, 1, 15, " TV"}},
      {"12, 8, 1, TV, 18, 99", "normal", {4, 12, 8, 1, 15, " TV"}},
      // Hotel layout: the fifth field is the position, the sixth the age.
      {"13, 9, 0, TV", "hotel", {0, 13, 9, 0, 0, " TV"}},
      {"13, 9, 0, TV, 6", "hotel", {6, 13, 9, 0, 0, " TV"}},
      {"13, 9, 0, TV, 6, 7", "hotel", {6, 13, 9, 0, 4, " TV"}},
      // Only "normal" exactly reads the normal layout.
      {"14, 1, 0, TV, 18", "Normal", {18, 14, 1, 0, 0, " TV"}},
      {"14, 1, 0, TV, 18", "", {18, 14, 1, 0, 0, " TV"}},
      // Blanks around numbers do not matter; words are no numbers.
      {"  15 ,  2 , 1 ,TV,  12  ", "normal", {4, 15, 2, 1, 9, "TV"}},
      {"x16, two, yes, TV, old", "normal", {4, 0, 0, 0, 0, " TV"}},
      {"17, 1.5, 1, TV", "normal", {4, 17, 0, 1, 0, " TV"}},
      {"18, 40000, 1, TV", "normal", {4, 18, 0, 1, 0, " TV"}},
      // A "," in a name cuts it; the rest moves every later field on.
      {"19, 3, 1, News, Sport, 18", "normal", {4, 19, 3, 1, 0, " News"}},
      {"19, 3, 1, News, 12, 18", "normal", {4, 19, 3, 1, 9, " News"}},
      {"20, 3, 0, Rock, Pop, 5, 18", "hotel", {0, 20, 3, 0, 2, " Rock"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadServiceLine(c.line, 4, c.mode, true), c.want) << '"' << c.line << "\" under " << c.mode;
  }
}

TEST(ServiceLines, DecryptOnlyWhereACamServesTheOutputShown) {
  struct Case {
    bool twin;
    const char* camType;
    int16_t tab;
    bool taken;
  } cases[] = {
      {false, "", 0, true},        {false, "FREE", 0, true},    {false, "CAM", 1, true},
      {true, "", 0, false},        {true, "FREE", 0, false},    {true, "CAM", 0, true},
      {true, "CAM", 1, false},     {true, "CAMTWIN", 0, true},  {true, "CAMTWIN", 1, true},
  };
  for (const Case& c : cases) {
    AppState s;
    s.HasTwinInput = c.twin ? kTrue : kFalse;
    s.CamType = c.camType;
    EXPECT_EQ(DecryptFieldTaken(s, c.tab), c.taken) << c.twin << ' ' << c.camType << ' ' << c.tab;
    EXPECT_EQ(ReadServiceLine("5, 1, 1, TV", 0, "normal", DecryptFieldTaken(s, c.tab)).Decrypt, c.taken ? 1 : 0);
  }
}

TEST(ServiceLines, KeysInFileOrderWhateverTheirNumbers) {
  const IniDocument doc = Doc("[table]\r\nmode=normal\r\n[service]\r\nSID9=9, 0, 0, Nine\r\nsid1=1, 0, 0, One\r\n"
                              "Other=3, 2, 1, Three, 18\r\n");
  const std::vector<LoadedService> list = ReadServiceLines(doc, true);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], (LoadedService{0, 9, 0, 0, 0, " Nine"}));
  EXPECT_EQ(list[1], (LoadedService{1, 1, 0, 0, 0, " One"}));
  EXPECT_EQ(list[2], (LoadedService{2, 3, 2, 1, 15, " Three"}));
}

TEST(ServiceLines, TableModeAbsentIsNormal) {
  EXPECT_EQ(ConfigTableMode(Doc("[service]\r\nSID1=1, 0, 0, A, 6\r\n")), "normal");
  EXPECT_EQ(ReadServiceLines(Doc("[service]\r\nSID1=1, 0, 0, A, 6\r\n"), true)[0].Parental, 3);
  EXPECT_EQ(ConfigTableMode(Doc("[TABLE]\r\nMode = hotel \r\n")), "hotel");
  EXPECT_EQ(ConfigTableMode(Doc("[table]\r\nmode=\r\n")), "") << "present but empty is not absent";
  EXPECT_EQ(ReadServiceLines(Doc("[table]\r\nmode=\r\n[service]\r\nSID1=1, 0, 0, A, 6\r\n"), true)[0].Position, 6);
}

TEST(ServiceLines, NoKeyGivesOneAllZeroEntry) {
  for (const char* text : {"", "[table]\r\nmode=hotel\r\n", "[service]\r\n", "[service]\r\n; a comment\r\n"}) {
    const std::vector<LoadedService> list = ReadServiceLines(Doc(text), true);
    ASSERT_EQ(list.size(), 1u) << text;
    EXPECT_EQ(list[0], LoadedService{}) << text;
    EXPECT_TRUE(IsEmptyServiceList(list));
  }
}

TEST(ServiceLines, AFirstLineWithoutANumberEmptiesTheWholeList) {
  const std::vector<LoadedService> list = ReadServiceLines(Doc("[service]\r\nSID1=abc, 1, 0, A\r\nSID2=2, 1, 0, B\r\n"), true);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].ServiceId, 2);
  EXPECT_TRUE(IsEmptyServiceList(list)) << "readers look at the first entry only";
  EXPECT_TRUE(IsEmptyServiceList(AppState{}.LoadedConfig.Services)) << "before any fill the list is absent";
  EXPECT_TRUE(IsEmptyAudioList(AppState{}.LoadedConfig.CamAudio));
}

TEST(AudioLines, KeysZeroAndThreeAreTwoEntriesInFileOrder) {
  const IniDocument doc = Doc("[camaudiodecrypt]\r\nSID3=1003, 5\r\nSID0=1001, 255\r\n");
  const std::vector<LoadedCamAudio> list = ReadAudioLines(doc);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (LoadedCamAudio{1003, 5}));
  EXPECT_EQ(list[1], (LoadedCamAudio{1001, 255}));
}

TEST(AudioLines, FieldsAndAbsence) {
  EXPECT_EQ(ReadAudioLine(" 7 , 3 "), (LoadedCamAudio{7, 3}));
  EXPECT_EQ(ReadAudioLine("7"), (LoadedCamAudio{7, 0}));
  EXPECT_EQ(ReadAudioLine("seven, 3"), (LoadedCamAudio{0, 3}));
  EXPECT_EQ(ReadAudioLine("7, 70000"), (LoadedCamAudio{7, 0})) << "a mask beyond 16 bits is no mask";
  const std::vector<LoadedCamAudio> none = ReadAudioLines(Doc("[camconfig]\r\nmode=1\r\n"));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0], LoadedCamAudio{});
  EXPECT_TRUE(IsEmptyAudioList(none));
}

TEST(ProfileBuffer, ValuesAndKeyListsAreCutAt8191Characters) {
  const QString longName(9000, u'n');
  IniDocument doc;
  doc.setValue("service", "SID1", "1, 0, 0, " + longName);
  EXPECT_EQ(ProfileValue(doc, "service", "SID1").size(), 8191);
  EXPECT_EQ(ReadServiceLines(doc, true)[0].Name.size(), 8191 - 8);

  IniDocument many;
  for (int i = 1; i <= 1200; ++i) many.setValue("service", QStringLiteral("SID%1").arg(i), QString::number(i));
  // "SID1" .. "SID9" take 5 characters with their NUL, 10 .. 99 six, 100 .. 999 seven, then eight.
  const QStringList keys = ProfileKeys(many, "service");
  int used = 0;
  for (const QString& k : keys) used += static_cast<int>(k.size()) + 1;
  EXPECT_LE(used, 8191);
  EXPECT_GT(used + 8, 8191) << "as many as fit";
  EXPECT_EQ(keys.back(), QStringLiteral("SID%1").arg(keys.size())) << "no cut name at the end";
  EXPECT_EQ(ReadServiceLines(many, true).size(), static_cast<size_t>(keys.size()));
}

// The key list as the profile call gives it: every name joined, each ended by
// a NUL, the join cut to the buffer, a name the cut reached dropped.
QStringList KeysThroughTheBuffer(const QStringList& names) {
  QString joined;
  for (const QString& k : names) joined += k + QChar(u'\0');
  joined.truncate(8191);
  QStringList keys = joined.split(QChar(u'\0'));
  keys.removeLast();
  return keys;
}

TEST(ProfileBuffer, ALargeFileKeepsTheSameFirstServices) {
  // Names of one to five digits after "SID", so the cut falls on a name or
  // right after one depending on the count; each count against the rule.
  for (int count : {1638, 1639, 1640, 20000}) {
    SCOPED_TRACE(count);
    QByteArray text = "[service]\r\n";
    QStringList names;
    for (int i = 1; i <= count; ++i) {
      const QString name = QStringLiteral("SID%1").arg(i * 7 % 100000);
      names << name;
      text += name.toLatin1() + '=' + QByteArray::number(1000 + i) + ", " + QByteArray::number(i) + ", 0, S" +
              QByteArray::number(i) + "\r\n";
    }
    const IniDocument doc = IniDocument::parse(text);
    const QStringList kept = KeysThroughTheBuffer(names);
    ASSERT_EQ(ProfileKeys(doc, "service"), kept);
    const std::vector<LoadedService> services = ReadServiceLines(doc, true);
    ASSERT_EQ(services.size(), static_cast<size_t>(kept.size()));
    EXPECT_EQ(services.front(), ReadServiceLine("1001, 1, 0, S1", 0, "normal", true));
    EXPECT_EQ(services.back(),
              ReadServiceLine(QStringLiteral("%1, %2, 0, S%2").arg(1000 + kept.size()).arg(kept.size()),
                              static_cast<int>(kept.size()) - 1, "normal", true));
  }
}

TEST(ReadBack, AWrittenFileReadsBackAsItsUnitsServices) {
  Unit normal;
  SatToDvbtWithCam(normal);
  const IniDocument a = IniDocument::parse(ConfigFileBytes(normal.s, normal.trees, 0));
  EXPECT_EQ(ReadServiceLines(a, true),
            (std::vector<LoadedService>{{0, 1001, 1, 1, 11, " Rai 1"}, {1, 1002, 0, 0, 0, " Rete Due"},
                                        {2, 1003, 103, 0, 0, " Radio Tre"}}));
  EXPECT_EQ(ReadAudioLines(a), (std::vector<LoadedCamAudio>{{1001, 255}, {1003, 5}}));

  Unit hotel;
  DttToDvbcHotel(hotel);
  const IniDocument b = IniDocument::parse(ConfigFileBytes(hotel.s, hotel.trees, 0));
  EXPECT_EQ(ReadServiceLines(b, true),
            (std::vector<LoadedService>{{0, 2001, 5, 0, 0, " Canale 5"}, {2, 2003, 6, 0, 0, " Italia 1"},
                                        {3, 2004, 0, 0, 12, " Radio 105"}}));
  EXPECT_TRUE(IsEmptyAudioList(ReadAudioLines(b)));
}
