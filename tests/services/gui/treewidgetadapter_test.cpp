// The QTreeWidget mirror of a service tree: items, pictures by number,
// selection both ways, expansion, hit test, and changes made on a copy.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "qtprinters.h"
#include "services/gui/treewidgetadapter.h"

namespace {
// A double click as the desktop delivers it: press, release, then the
// double-click press and its release.
void DoubleClick(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  QTest::mouseClick(w, button, modifiers, at);
  QTest::mouseDClick(w, button, modifiers, at);
  QTest::mouseRelease(w, button, modifiers, at);
}

// Places run from 1 in order of addition: Root 1, S0101 2, S0102 3. The picture provider records
// each number it is asked for and paints a hue of image × 10 mod 360, so 13 gives 130.
class AdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed size keeps the point (5, 290), used as empty space, inside the widget but below
    // the three rows.
    widget.resize(400, 300);
    widget.setHeaderHidden(true);
    adapter = std::make_unique<TreeWidgetAdapter>(tree, [this](int16_t image) {
      requested.push_back(image);
      QPixmap p(16, 16);
      p.fill(QColor::fromHsv(image * 10 % 360, 255, 255));
      return QIcon(p);
    });
    // Attach comes before the Adds, so each addition reaches the widget through the adapter.
    adapter->Attach(widget);
    tree.Add("", "Root", "DVB-T - [474.000 MHz]", 9);
    tree.Add("Root", "S0101", "[101]One", 12);
    tree.Add("Root", "S0102", "[102]Two", 13);
  }
  QTreeWidgetItem* Item(const char* key) {
    const int16_t place = tree.PlaceOf(key);
    return adapter->ItemAt(place);
  }

  ServiceTree tree;
  QTreeWidget widget;
  std::vector<int16_t> requested;
  // Members are destroyed in reverse order, so the adapter goes before the widget and the tree it
  // mirrors.
  std::unique_ptr<TreeWidgetAdapter> adapter;
};
}  // namespace

TEST_F(AdapterTest, MirrorsNodesWithTheirPictureNumbers) {
  ASSERT_EQ(widget.topLevelItemCount(), 1);
  QTreeWidgetItem* root = widget.topLevelItem(0);
  EXPECT_EQ(root->text(0), "DVB-T - [474.000 MHz]");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(0), "[101]One");
  EXPECT_EQ(root->child(1)->data(0, TreeWidgetAdapter::kKeyRole).toString(), "S0102");
  EXPECT_EQ(root->child(1)->data(0, TreeWidgetAdapter::kImageRole).toInt(), 13);
  EXPECT_FALSE(root->child(1)->icon(0).isNull());
  // Pictures are asked for once per added node, in order of addition. ItemAt past the last place
  // (4) gives null.
  EXPECT_EQ(requested, (std::vector<int16_t>{9, 12, 13}));
  EXPECT_EQ(adapter->PlaceOfItem(root->child(1)), 3);
  EXPECT_EQ(adapter->ItemAt(3), root->child(1));
  EXPECT_EQ(adapter->ItemAt(4), nullptr);
}

TEST_F(AdapterTest, ANewPictureKeepsTheItem) {
  QTreeWidgetItem* before = Item("S0101");
  requested.clear();
  // A picture change updates the existing item and asks the provider only for the new number.
  tree.SetImage(2, 9);
  EXPECT_EQ(Item("S0101"), before);
  EXPECT_EQ(before->data(0, TreeWidgetAdapter::kImageRole).toInt(), 9);
  EXPECT_EQ(requested, (std::vector<int16_t>{9}));
  tree.SetText(2, "[101]Renamed");
  EXPECT_EQ(before->text(0), "[101]Renamed");
}

TEST_F(AdapterTest, FollowsRemovalsAndAWholeTreePutInPlace) {
  // Removing place 2 drops S0101; S0102 becomes the root's only child.
  tree.Remove(2);
  ASSERT_EQ(widget.topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(widget.topLevelItem(0)->child(0)->text(0), "[102]Two");

  ServiceTree work;
  work.Add("", "Root", "DVB-C - [306.000 MHz]", 9);
  work.Add("Root", "S0103", "[103]Three", 15);
  work.Add("Root", "S0102", "[102]Two", 13);
  // Move-assigning a whole tree replaces the widget's items with the new tree's nodes in its
  // order.
  tree = std::move(work);
  QTreeWidgetItem* root = widget.topLevelItem(0);
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->text(0), "DVB-C - [306.000 MHz]");
  EXPECT_EQ(root->child(0)->text(0), "[103]Three");
  EXPECT_EQ(root->child(1)->text(0), "[102]Two");

  tree.Clear();
  EXPECT_EQ(widget.topLevelItemCount(), 0);
}

TEST_F(AdapterTest, SelectionBothWays) {
  tree.Select(3);
  EXPECT_EQ(widget.currentItem(), Item("S0102"));
  EXPECT_TRUE(Item("S0102")->isSelected());
  // The user picks another node.
  widget.setCurrentItem(Item("S0101"));
  EXPECT_EQ(tree.SelectedPlace(), 2);
  // Place 0 stands for no node, so selecting it clears the widget's selection.
  tree.Select(0);
  EXPECT_TRUE(widget.selectedItems().isEmpty());
}

TEST_F(AdapterTest, ColoursExpansionAndScrolling) {
  // Colours are 0xRRGGBB: 0x0078D7 is (0, 120, 215), and 0xFFFFFF is white.
  tree.SetColours(2, 0x0078D7, 0xFFFFFF);
  EXPECT_EQ(Item("S0101")->background(0).color(), QColor(0x00, 0x78, 0xD7));
  EXPECT_EQ(Item("S0101")->foreground(0).color(), QColor(Qt::white));
  tree.EnsureVisible(3);
  EXPECT_TRUE(Item("Root")->isExpanded());

  std::vector<int16_t> collapsed;
  QObject::connect(adapter.get(), &TreeWidgetAdapter::NodeCollapsed, [&](int16_t place) { collapsed.push_back(place); });
  // A collapse made in the widget reaches the tree's Expanded flag and is announced with the
  // node's place (Root is 1).
  Item("Root")->setExpanded(false);
  EXPECT_FALSE(tree.NodeAt(1)->Expanded);
  EXPECT_EQ(collapsed, (std::vector<int16_t>{1}));
}

TEST_F(AdapterTest, ClicksAndHitTestGivePlaces) {
  widget.show();
  tree.EnsureVisible(3);
  std::vector<int16_t> clicked, doubled;
  QObject::connect(adapter.get(), &TreeWidgetAdapter::NodeClicked, [&](int16_t place) { clicked.push_back(place); });
  QObject::connect(adapter.get(), &TreeWidgetAdapter::NodeDoubleClicked,
                   [&](int16_t place) { doubled.push_back(place); });
  const QRect rect = widget.visualItemRect(Item("S0102"));
  ASSERT_TRUE(rect.isValid());
  EXPECT_EQ(adapter->HitTest(rect.center()), 3);
  // HitTest gives the place of the item under a point, and 0 over empty space.
  EXPECT_EQ(adapter->HitTest(QPoint(5, 290)), 0);
  emit widget.itemClicked(Item("S0102"), 0);
  emit widget.itemDoubleClicked(Item("Root"), 0);
  EXPECT_EQ(clicked, (std::vector<int16_t>{3}));
  EXPECT_EQ(doubled, (std::vector<int16_t>{1}));
}

TEST_F(AdapterTest, TheTreeOutlivesTheAdapter) {
  adapter.reset();
  tree.Add("Root", "S0104", "[104]Four", 12);
  // With the adapter gone, the tree gains a third node but the widget keeps two children.
  EXPECT_EQ(widget.topLevelItem(0)->childCount(), 2) << "no longer mirrored";
}

namespace {
// One MouseUp emission: button code, shift code and release point.
struct Release {
  int button, shift;
  QPoint point;
};
}  // namespace

TEST_F(AdapterTest, MouseUpTellsButtonShiftAndPointBeforeTheTreeSeesIt) {
  widget.show();
  tree.EnsureVisible(3);
  std::vector<Release> released;
  std::vector<int16_t> selectedAtRelease;
  QObject::connect(adapter.get(), &TreeWidgetAdapter::MouseUp, [&](int button, int shift, QPoint point) {
    released.push_back({button, shift, point});
    selectedAtRelease.push_back(tree.SelectedPlace());
  });
  const QPoint two = widget.visualItemRect(Item("S0102")).center();
  const QPoint empty(5, 290);
  // Button codes are 1 left, 2 right, 4 middle. Shift codes add 1 for Shift, 2 for Control, 4 for
  // Alt, so Control+Alt gives 6 and Shift+Control gives 3.
  const struct {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPoint at;
    int code, shift;
  } cases[] = {
      {Qt::LeftButton, Qt::NoModifier, two, 1, 0},
      {Qt::RightButton, Qt::ShiftModifier, two, 2, 1},
      {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, two, 4, 6},
      {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, empty, 1, 3},
  };
  for (const auto& c : cases) {
    released.clear();
    QTest::mouseClick(widget.viewport(), c.button, c.modifiers, c.at);
    // One click gives exactly one MouseUp.
    ASSERT_EQ(released.size(), 1u) << c.code;
    EXPECT_EQ(released[0].button, c.code);
    EXPECT_EQ(released[0].shift, c.shift);
    EXPECT_EQ(released[0].point, c.at);
    // The output trees' handler finds the node under the release point.
    EXPECT_EQ(adapter->HitTest(released[0].point), c.at == two ? 3 : 0);
  }
  // The press picked the node, so the release handler sees it selected.
  EXPECT_EQ(selectedAtRelease.front(), 3);
}

TEST_F(AdapterTest, DoubleClickIsToldOverANodeAndOverEmptySpace) {
  widget.show();
  int doubled = 0;
  // DoubleClicked takes no place, so a double click over empty space counts as well as one over a
  // node.
  QObject::connect(adapter.get(), &TreeWidgetAdapter::DoubleClicked, [&] { ++doubled; });
  DoubleClick(widget.viewport(), Qt::LeftButton, Qt::NoModifier,
                     widget.visualItemRect(Item("S0101")).center());
  EXPECT_EQ(doubled, 1);
  DoubleClick(widget.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 290));
  EXPECT_EQ(doubled, 2);
}

TEST(LateWidget, ShowsTheTreeAsItStandsWhenAttachedAndFollowsItFromThen) {
  ServiceTree tree;
  QTreeWidget widget;  // outlives the adapter, as it must
  // Nodes, expansion and selection made before any widget is attached stay in the tree.
  TreeWidgetAdapter adapter(tree, [](int16_t) { return QIcon(); });
  tree.Add("", "Root", "DVB-T - [474.000 MHz]", 9);
  tree.Add("Root", "S0101", "[101]One", 12);
  tree.Add("Root", "S0102", "[102]Two", 13);
  tree.EnsureVisible(3);
  tree.Select(3);
  // Without a widget there is nothing to find or hit.
  EXPECT_EQ(adapter.ItemAt(3), nullptr);
  EXPECT_EQ(adapter.HitTest(QPoint(5, 5)), 0);

  widget.resize(400, 300);
  // Attach builds the items from the tree as it stands, expanded and with place 3 current. From
  // then on it mirrors additions, clicks and selection as in the fixture's tests.
  adapter.Attach(widget);
  ASSERT_EQ(widget.topLevelItemCount(), 1);
  QTreeWidgetItem* root = widget.topLevelItem(0);
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(1)->text(0), "[102]Two");
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(widget.currentItem(), root->child(1));
  EXPECT_EQ(adapter.ItemAt(3), root->child(1));

  tree.Add("Root", "S0103", "[103]Three", 15);
  EXPECT_EQ(root->childCount(), 3);
  std::vector<int16_t> clicked;
  QObject::connect(&adapter, &TreeWidgetAdapter::NodeClicked, [&](int16_t place) { clicked.push_back(place); });
  emit widget.itemClicked(root->child(0), 0);
  EXPECT_EQ(clicked, (std::vector<int16_t>{2}));
  widget.setCurrentItem(root->child(0));
  EXPECT_EQ(tree.SelectedPlace(), 2);
}
