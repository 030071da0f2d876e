// The keyed tree model: places, keys without regard to case, removal, selection,
// colours, scroll requests and the copy rules the builders rely on.
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "services/servicetree.h"

namespace {
// Root "Root" with children S0123, S0456, S0789 at places 2, 3, 4.
ServiceTree ThreeServices() {
  // Places follow the order of Add calls; the root is added under the empty parent key, and each
  // later node names its parent by key.
  ServiceTree t;
  t.Add("", "Root", "DVB-ASI", 8);
  t.Add("Root", "S0123", "[123]A", 12);
  t.Add("Root", "S0456", "[456]B", 13);
  t.Add("Root", "S0789", "[789]C", 14);
  return t;
}

// Walks places 1 through Count inclusive, so it lists every key in place order and never asks for
// place 0.
QStringList Keys(const ServiceTree& t) {
  QStringList keys;
  for (int p = 1; p <= t.Count(); ++p) keys << t.NodeAt(p)->Key;
  return keys;
}
}  // namespace

TEST(ServiceTree, NodesKeepTheirOrderAndOneBasedPlaces) {
  const ServiceTree t = ThreeServices();
  ASSERT_EQ(t.Count(), 4);
  EXPECT_EQ(t.NodeAt(1)->Key, "Root");
  EXPECT_EQ(t.NodeAt(1)->ParentKey, "");
  EXPECT_EQ(t.NodeAt(3)->Key, "S0456");
  EXPECT_EQ(t.NodeAt(3)->ParentKey, "Root");
  EXPECT_EQ(t.NodeAt(3)->Text, "[456]B");
  EXPECT_EQ(t.NodeAt(3)->Image, 13);
  // NodeAt gives null for any place outside 1..Count: zero, one past the end (5 with four nodes)
  // and negatives.
  EXPECT_EQ(t.NodeAt(0), nullptr);
  EXPECT_EQ(t.NodeAt(5), nullptr);
  EXPECT_EQ(t.NodeAt(-1), nullptr);
  EXPECT_TRUE(t.IsConsistent());
}

TEST(ServiceTree, LookupIgnoresCase) {
  const ServiceTree t = ThreeServices();
  struct Case {
    const char* key;
    int16_t place;
  } cases[] = {{"Root", 1}, {"root", 1}, {"ROOT", 1}, {"s0456", 3}, {"S0789", 4}, {"S045", 0}, {"", 0}};
  // PlaceOf returns 0 when nothing matches, so a prefix such as "S045" and the empty key both give
  // 0, while a difference in case still finds the node.
  for (const Case& c : cases) EXPECT_EQ(t.PlaceOf(c.key), c.place) << c.key;
  EXPECT_EQ(ServiceTree().PlaceOf("Root"), 0);
}

TEST(ServiceTree, RefusedAdditionsChangeNothing) {
  ServiceTree t = ThreeServices();
  const uint64_t revision = t.Revision();
  // A refused Add returns 0 and leaves both Count and Revision as they were; the duplicate is
  // caught even though its case differs.
  EXPECT_EQ(t.Add("Root", "s0123", "again", 12), 0) << "same key in another case";
  EXPECT_EQ(t.Add("Nowhere", "S0999", "x", 12), 0) << "missing parent";
  EXPECT_EQ(t.Add("Root", "", "x", 12), 0) << "empty key";
  EXPECT_EQ(t.Count(), 4);
  EXPECT_EQ(t.Revision(), revision);
  // The parent is found in any case, but the stored ParentKey is the parent's own spelling "Root",
  // not the "root" that was passed in.
  EXPECT_EQ(t.Add("root", "S0999", "x", 12), 5) << "parent found in any case";
  EXPECT_EQ(t.NodeAt(5)->ParentKey, "Root");
}

TEST(ServiceTree, RemoveRenumbersAndTakesChildrenAlong) {
  ServiceTree t = ThreeServices();
  // Removing place 3 moves S0789 from place 4 to 3, and the removed key then gives 0 from PlaceOf.
  ASSERT_TRUE(t.Remove(3));
  EXPECT_EQ(Keys(t), QStringList({"Root", "S0123", "S0789"}));
  EXPECT_EQ(t.PlaceOf("S0789"), 3);
  EXPECT_EQ(t.PlaceOf("S0456"), 0);
  EXPECT_FALSE(t.Remove(9));
  // The root's three children are removed with it, so the tree ends up empty.
  ASSERT_TRUE(t.Remove(1));
  EXPECT_TRUE(t.IsEmpty()) << "the children of the root go with it";
  EXPECT_TRUE(t.IsConsistent());
}

TEST(ServiceTree, OneSelectedNodeAtMost) {
  ServiceTree t = ThreeServices();
  EXPECT_EQ(t.SelectedPlace(), 0);
  // Selecting place 4 after place 2 clears the flag on place 2, so only one node is ever marked.
  ASSERT_TRUE(t.Select(2));
  ASSERT_TRUE(t.Select(4));
  EXPECT_EQ(t.SelectedPlace(), 4);
  EXPECT_FALSE(t.NodeAt(2)->Selected);
  EXPECT_FALSE(t.Select(7));
  EXPECT_EQ(t.SelectedPlace(), 4) << "a bad place leaves the selection";
  // Select(0) is accepted and clears the selection, unlike an out-of-range place such as 7, which
  // returns false.
  ASSERT_TRUE(t.Select(0));
  EXPECT_EQ(t.SelectedPlace(), 0);
}

TEST(ServiceTree, ColoursResetToBlackOnWhite) {
  ServiceTree t = ThreeServices();
  ASSERT_TRUE(t.SetColours(2, 0x0078D7, 0xFFFFFF));
  EXPECT_EQ(t.NodeAt(2)->BackColor, 0x0078D7u);
  // Every node goes back to kNodeWhite and kNodeBlack, including nodes that were never coloured.
  t.ResetColours();
  for (int p = 1; p <= t.Count(); ++p) {
    EXPECT_EQ(t.NodeAt(p)->BackColor, kNodeWhite);
    EXPECT_EQ(t.NodeAt(p)->ForeColor, kNodeBlack);
  }
}

TEST(ServiceTree, EnsureVisibleExpandsTheParentAndKeepsTheRequest) {
  ServiceTree t = ThreeServices();
  EXPECT_FALSE(t.NodeAt(1)->Expanded);
  // One EnsureVisible(4) expands the root, records S0789 as ShowKey and raises ShowRequests by
  // exactly one.
  const uint32_t before = t.ShowRequests();
  ASSERT_TRUE(t.EnsureVisible(4));
  EXPECT_TRUE(t.NodeAt(1)->Expanded);
  EXPECT_EQ(t.ShowKey(), "S0789");
  EXPECT_EQ(t.ShowRequests(), before + 1);
  EXPECT_FALSE(t.EnsureVisible(0));
}

TEST(ServiceTree, ListenerHearsEveryChangeButNotNoOps) {
  ServiceTree t = ThreeServices();
  int calls = 0;
  t.SetListener([&] { ++calls; });
  // Setting an image or text it already holds does not notify; the four calls counted below come
  // from a changed image, the Add, the Remove of that node at place 5, and Clear.
  t.SetImage(2, 12);  // unchanged
  t.SetText(2, "[123]A");
  EXPECT_EQ(calls, 0);
  t.SetImage(2, 9);
  t.Add("Root", "S0999", "x", 12);
  t.Remove(5);
  t.Clear();
  EXPECT_EQ(calls, 4);
}

TEST(ServiceTree, OutputDataIsKeptWithItsNodeAndCopied) {
  ServiceTree t = ThreeServices();
  int calls = 0;
  t.SetListener([&] { ++calls; });
  // Places 0 and Count + 1 are refused without notifying the listener.
  EXPECT_FALSE(t.SetOutputData(0, {1, true, 2}));
  EXPECT_FALSE(t.SetOutputData(t.Count() + 1, {1, true, 2}));
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(t.SetOutputData(3, {11, true, 15}));
  // Storing equal data again still returns true, but it does not notify.
  EXPECT_TRUE(t.SetOutputData(3, {11, true, 15}));
  EXPECT_EQ(calls, 1) << "the same data again is no change";
  EXPECT_FALSE(t.NodeAt(2)->Output.has_value());
  const ServiceTree copy = t;
  EXPECT_EQ(copy.NodeAt(3)->Output, (OutputServiceData{11, true, 15}));
  // Once place 2 is removed, the node from place 3 moves to place 2 and its Output goes with it.
  t.Remove(2);
  EXPECT_EQ(t.NodeAt(2)->Output, (OutputServiceData{11, true, 15})) << "the data moves with its node";
}

TEST(ServiceTree, CopiesLeaveTheListenerWhereItWas) {
  ServiceTree shown = ThreeServices();
  int calls = 0;
  shown.SetListener([&] { ++calls; });
  // The copy takes the nodes but not the listener, so the Add and EnsureVisible on it reach no
  // one.
  ServiceTree work = shown;
  work.Add("Root", "S0999", "new", 12);
  work.EnsureVisible(work.Count());
  EXPECT_EQ(calls, 0) << "work on a copy is not shown";
  const uint64_t before = shown.Revision();
  // Move-assigning notifies once and raises Revision, and brings over the copy's five nodes and
  // its ShowKey; shown keeps its own listener.
  shown = std::move(work);
  EXPECT_EQ(calls, 1) << "putting it in place is one change";
  EXPECT_GT(shown.Revision(), before);
  EXPECT_EQ(shown.Count(), 5);
  EXPECT_EQ(shown.ShowKey(), "S0999");
  shown.SetImage(5, 9);
  EXPECT_EQ(calls, 2) << "the listener stays with the shown tree";
  EXPECT_TRUE(shown.IsConsistent());
}

TEST(ServiceTree, PlacesStopAtSixteenBits) {
  ServiceTree t;
  t.Add("", "Root", "r", 8);
  // The root plus kMaxNodes - 1 children fills the tree; the next Add returns 0, and the last
  // child sits at place kMaxNodes.
  for (int i = 1; i < ServiceTree::kMaxNodes; ++i) ASSERT_NE(t.Add("Root", QString("S0%1").arg(i), "s", 12), 0);
  EXPECT_EQ(t.Count(), ServiceTree::kMaxNodes);
  EXPECT_EQ(t.Add("Root", "S0one-too-many", "s", 12), 0);
  EXPECT_EQ(t.PlaceOf(QString("S0%1").arg(ServiceTree::kMaxNodes - 1)), ServiceTree::kMaxNodes);
}
