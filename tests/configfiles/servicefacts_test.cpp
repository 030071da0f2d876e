// What the files read of an output node: the unit's LCN, descrambling and age
// from the end of the text in any language, the name by its brackets, and the
// entries listed from a tree.
#include <gtest/gtest.h>

#include "app/filehelpers.h"
#include "configfiles/servicefacts.h"
#include "configfixtures.h"
#include "services/servicekeys.h"

// The facts come only from the node's Output data, never from its Text. Here the Text carries
// brackets and words a text reader could take for an LCN, decrypt flag and age, yet the expected
// facts follow Output alone.
TEST(ServiceFactsOf, TheNodesDataNotItsText) {
  ServiceNode node;
  node.Key = "S07";
  // Texts in another language, or names holding the words, say nothing.
  node.Text = "[7] TV - on Channel [12] - Decrypt - Parental [18]";
  EXPECT_EQ(ServiceFactsOf(node), (ServiceFacts{0, false, 0})) << "no data: a placeholder has no facts";
  node.Output = OutputServiceData{5, true, 4};
  // Output {5, true, 4} gives LCN 5, descrambled, and age 4 + 3 = 7.
  EXPECT_EQ(ServiceFactsOf(node), (ServiceFacts{5, true, 7})) << "the age is the rating + 3";
  node.Output = OutputServiceData{0, false, 0};
  // The +3 applies only to a non-zero rating, so zero data gives all-zero facts.
  EXPECT_EQ(ServiceFactsOf(node), (ServiceFacts{0, false, 0})) << "rating 0 is no age, not 3";
}

// Each language builds a name from its own strings followed by " [9]", on a line whose numeric
// fields are zero. The test expects the first service at node 2 and the second at node 3. The
// second line "12, 1, 15" gives LCN 12, descrambled, and age 15 + 3 = 18.
TEST(ServiceFactsOf, BuiltFromAListInEveryLanguage) {
  for (const char* lang : {"eng", "ita", "fra", "deu", "esp"}) {
    Unit u;
    SatToDvbtWithCam(u);
    u.s.LanguageCode = lang;
    const QString decryptWord = GetLangString(u.s.LanguageCode, 181);
    const QByteArray name = (" " + decryptWord + " - " + GetLangString(u.s.LanguageCode, 179) + " [9]").toLatin1();
    const QByteArray line = "1001, T," + name + ", 0, 0, 0";
    ASSERT_TRUE(BuildOutput(u.s, u.trees, 0, {line.constData(), "1002, T, Two, 12, 1, 15"})) << lang;
    const ServiceTree& tree = u.trees.TreeViewOutput[0];
    EXPECT_EQ(ServiceFactsOf(*tree.NodeAt(2)), (ServiceFacts{0, false, 0})) << lang << ": the words are the name's";
    EXPECT_EQ(ServiceFactsOf(*tree.NodeAt(3)), (ServiceFacts{12, true, 18})) << lang;
  }
}

// The name starts one character after the first "]", which must be a blank, and ends at the next "
// - ". So "[1]  Two blanks" keeps one blank, "[1]Seven" gives "N.D.", and a text with no bracket
// also gives "N.D.".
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

// In a hotel tree the place is the list position. The free place with id 0 is named "Output
// channel available". Rating 0 gives age 0. With CAM kind "FREE", descrambled reads false even
// though the line set it to 1.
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
  // For this key, WholeKey gives "2001P0" where ServicePart gives "2001", since the place suffix
  // is kept.
  EXPECT_EQ(ListOutputServices(tree, ServiceIdFrom::WholeKey, "CAM")[0].ServiceId, "2001P0");
  EXPECT_FALSE(ListOutputServices(tree, ServiceIdFrom::ServicePart, "FREE")[0].Facts.Descrambled);
}

// The tree holds a service node S07, but a "noservice" node makes the list empty. A tree with no
// nodes lists nothing either.
TEST(ListOutputServices, NothingForANoServiceTree) {
  ServiceTree tree;
  tree.Add("", "Root", "DVB-T", 9);
  tree.Add("Root", "S07", "[7] TV", 12);
  tree.Add("Root", "noservice", "No service.", 7);
  EXPECT_TRUE(ListOutputServices(tree, ServiceIdFrom::WholeKey, "").empty()) << "the key is found without case";
  EXPECT_TRUE(ListOutputServices(ServiceTree{}, ServiceIdFrom::WholeKey, "").empty());
}
