// What the files read of an output node: the unit's LCN, descrambling and age
// from the end of the text in any language, the name by its brackets, and the
// entries listed from a tree.
#include <gtest/gtest.h>

#include "app/filehelpers.h"
#include "configfiles/servicefacts.h"
#include "configfixtures.h"
#include "services/servicekeys.h"

TEST(ServiceFactsFromText, EndingsInEveryLanguage) {
  for (const char* lang : {"eng", "ita", "fra", "deu", "esp"}) {
    const QString l = QString::fromLatin1(lang);
    const QString text = "B - [1234] News 24 - " + GetLangString(l, 179) + " [5] - " + GetLangString(l, 181) + " - " +
                         GetLangString(l, 243) + " [4321] - " + GetLangString(l, 365) + " [18]";
    EXPECT_EQ(ServiceFactsFromText(text), (ServiceFacts{5, true, 18})) << lang;
  }
}

TEST(ServiceFactsFromText, Table) {
  struct Case {
    const char* text;
    ServiceFacts want;
  } cases[] = {
      {"[7] TV", {0, false, 0}},
      {"[7] TV - on Channel [12]", {12, false, 0}},
      {"[7] TV - Decrypt", {0, true, 0}},
      {"[7] TV - Parental [7]", {0, false, 7}},
      {"[7] TV - on Channel [+3] - Parental [18]", {3, false, 18}},
      {"[7] TV - New [70]", {0, false, 0}},
      {"[7] TV - on Channel [2] - New [70]", {2, false, 0}},
      // Names holding the words are names.
      {"[7] Decrypt TV", {0, false, 0}},
      {"[7] Decrypt - Parental Guide", {0, false, 0}},
      {"[7] Parental [x]", {0, false, 0}},
      {"[7] on Channel [9] Plus", {0, false, 0}},
      // Parts out of their order are not parts.
      {"[7] TV - Decrypt - on Channel [4]", {4, false, 0}},
      // An LCN that is not a 16-bit number is none.
      {"[7] TV - on Channel [99999]", {0, false, 0}},
      {"[7] TV - on Channel []", {0, false, 0}},
      {"[3] Output channel available - on Channel [7]", {7, false, 0}},
      {"", {0, false, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ServiceFactsFromText(c.text), c.want) << c.text;
}

TEST(ServiceNameFromText, BetweenTheFirstBracketAndDash) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {
      {"A - [1] Uno - on Channel [1]", "Uno"},
      {"[1] News - Live - Decrypt", "News"},
      {"[1]  Two blanks", " Two blanks"},
      {"[1]Seven - Decrypt", "N.D."},
      {"[1] ", ""},
      {"no brackets", "N.D."},
  };
  for (const Case& c : cases) EXPECT_EQ(ServiceNameFromText(c.text), c.name) << c.text;
}

TEST(ListOutputServices, PlacesIdsAndTheFreeRule) {
  Unit u;
  DttToDvbcHotel(u);
  u.s.CamType = "CAM";
  ASSERT_TRUE(BuildOutput(u.s, u.trees, 0, {"2001, T, Canale 5, 5, 1, 0", "0, T, , 0, 0, 1"}));
  const ServiceTree& tree = u.trees.TreeViewOutput[0];
  auto hotel = ListOutputServices(tree, ServiceIdFrom::ServicePart, "CAM");
  ASSERT_EQ(hotel.size(), 2u);
  EXPECT_EQ(hotel[0].Place, 0);
  EXPECT_EQ(hotel[0].Key, "S02001P0");
  EXPECT_EQ(hotel[0].ServiceId, "2001");
  EXPECT_EQ(hotel[0].Name, "Canale 5");
  EXPECT_EQ(hotel[0].Facts, (ServiceFacts{5, true, 0}));
  EXPECT_EQ(hotel[1].Place, 1);
  EXPECT_EQ(hotel[1].ServiceId, "0");
  EXPECT_EQ(hotel[1].Name, "Output channel available");
  EXPECT_EQ(ListOutputServices(tree, ServiceIdFrom::WholeKey, "CAM")[0].ServiceId, "2001P0");
  EXPECT_FALSE(ListOutputServices(tree, ServiceIdFrom::ServicePart, "FREE")[0].Facts.Descrambled);
}

TEST(ListOutputServices, NothingForANoServiceTree) {
  ServiceTree tree;
  tree.Add("", "Root", "DVB-T", 9);
  tree.Add("Root", "S07", "[7] TV", 12);
  tree.Add("Root", "noservice", "No service.", 7);
  EXPECT_TRUE(ListOutputServices(tree, ServiceIdFrom::WholeKey, "").empty()) << "the key is found without case";
  EXPECT_TRUE(ListOutputServices(ServiceTree{}, ServiceIdFrom::WholeKey, "").empty());
}
