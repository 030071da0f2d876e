/*
 * Mirrors a ServiceTree into a QTreeWidget and turns the widget's clicks, expansions and selection
 * back into tree calls and signals. The tree calls Sync after each change; Sync rebuilds the item
 * hierarchy only when the ordered list of keys and parent keys differs from the last one, then
 * copies text, picture, colours, expansion and selection to each item. Items are found through
 * keys folded to upper case. While Sync runs, syncing_ is set, so the widget signals its own
 * updates raise are not written back into the tree.
 */
#include "services/gui/treewidgetadapter.h"

#include <QBrush>
#include <QColor>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {
// Only the low 24 bits are read as red, green and blue; 0x12FF8000 gives the colour 0xFF8000.
QColor FromRgb(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu)); }

// Detaches every item below `parent`, depth first, into `out`.
void TakeAll(QTreeWidgetItem* parent, QList<QTreeWidgetItem*>& out) {
  // takeChildren detaches without deleting, and the recursion empties each level, so every
  // detached item comes back childless and ready to be hung under a new parent.
  const QList<QTreeWidgetItem*> children = parent->takeChildren();
  for (QTreeWidgetItem* child : children) {
    out.append(child);
    TakeAll(child, out);
  }
}
}  // namespace

TreeWidgetAdapter::TreeWidgetAdapter(ServiceTree& tree, ImageProvider images, QObject* parent)
    : QObject(parent), tree_(tree), images_(std::move(images)) {
  // The destructor clears this listener, so the tree never calls an adapter that is gone.
  tree_.SetListener([this] { Sync(); });
}

void TreeWidgetAdapter::Attach(QTreeWidget& widget) {
  // A second Attach is ignored; the first widget stays.
  if (widget_) return;
  widget_ = &widget;
  connect(widget_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    // Items that map to no node give place 0, and then nothing is emitted.
    if (const int16_t place = PlaceOfItem(item)) emit NodeClicked(place);
  });
  connect(widget_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (const int16_t place = PlaceOfItem(item)) emit NodeDoubleClicked(place);
  });
  connect(widget_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    // Sync's setExpanded raises these signals too; the guard keeps those from being written back
    // into the tree being mirrored.
    if (syncing_) return;
    const int16_t place = PlaceOfItem(item);
    if (place == 0) return;
    tree_.SetExpanded(place, false);
    emit NodeCollapsed(place);
  });
  connect(widget_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (syncing_) return;
    if (const int16_t place = PlaceOfItem(item)) tree_.SetExpanded(place, true);
  });
  connect(widget_, &QTreeWidget::itemSelectionChanged, this, &TreeWidgetAdapter::OnSelectionChanged);
  // The filter watches the viewport, where mouse releases and double clicks arrive, rather than
  // the tree widget itself.
  widget_->viewport()->installEventFilter(this);
  Sync();
}

TreeWidgetAdapter::~TreeWidgetAdapter() { tree_.SetListener({}); }

void TreeWidgetAdapter::Sync() {
  // The guard also stops a Sync started from inside a running Sync.
  if (syncing_ || !widget_) return;
  syncing_ = true;
  std::vector<Mirrored> wanted;
  wanted.reserve(static_cast<size_t>(tree_.Count()));
  for (int place = 1; place <= tree_.Count(); ++place) {
    const ServiceNode* node = tree_.NodeAt(place);
    // Keys are folded to upper case, so two keys that differ only in case count as the same item.
    wanted.push_back({node->Key.toUpper(), node->ParentKey.toUpper()});
  }
  // Only a change of the nodes themselves moves items; a new picture or text
  // leaves the scroll position and the expanded branches alone.
  if (wanted != mirrored_) {
    mirrored_ = std::move(wanted);
    RebuildStructure();
  }
  QTreeWidgetItem* selected = nullptr;
  for (int place = 1; place <= tree_.Count(); ++place) {
    const ServiceNode* node = tree_.NodeAt(place);
    // items_ was built from this same key list, so every node finds its item here.
    QTreeWidgetItem* item = items_.value(node->Key.toUpper());
    Apply(*node, *item);
    // When several nodes are marked selected, the one with the highest place wins.
    if (node->Selected) selected = item;
  }
  // These selection changes reach OnSelectionChanged while syncing_ is set and are ignored there.
  widget_->clearSelection();
  if (selected) {
    widget_->setCurrentItem(selected);
    selected->setSelected(true);
  }
  // The tree counts its show requests; the widget scrolls only when the count moved since the last
  // Sync, not on every change.
  if (tree_.ShowRequests() != shownRequests_) {
    shownRequests_ = tree_.ShowRequests();
    if (QTreeWidgetItem* item = items_.value(tree_.ShowKey().toUpper())) widget_->scrollToItem(item);
  }
  syncing_ = false;
}

void TreeWidgetAdapter::RebuildStructure() {
  QList<QTreeWidgetItem*> detached;
  TakeAll(widget_->invisibleRootItem(), detached);
  QHash<QString, QTreeWidgetItem*> reusable;
  // Detached items are kept by folded key, so a node that stays keeps its own item rather than
  // getting a new one.
  for (QTreeWidgetItem* item : detached) reusable.insert(item->data(0, kKeyRole).toString().toUpper(), item);

  items_.clear();
  for (const Mirrored& node : mirrored_) {
    QTreeWidgetItem* item = reusable.take(node.Key);
    if (!item) item = new QTreeWidgetItem();
    // The parent's item must already be in items_, which needs each parent earlier in the place
    // order than its children.
    if (node.ParentKey.isEmpty()) widget_->addTopLevelItem(item);
    else items_.value(node.ParentKey)->addChild(item);
    items_.insert(node.Key, item);
  }
  // Whatever is left over belongs to nodes no longer in the tree.
  qDeleteAll(reusable);
}

void TreeWidgetAdapter::Apply(const ServiceNode& node, QTreeWidgetItem& item) {
  // Each property is written only when it differs, so an unchanged node costs no item updates.
  if (item.data(0, kKeyRole).toString() != node.Key) item.setData(0, kKeyRole, node.Key);
  if (item.text(0) != node.Text) item.setText(0, node.Text);
  const QVariant image = item.data(0, kImageRole);
  // A new item has no picture number yet, so the invalid variant forces the first icon to be set
  // even for image 0.
  if (!image.isValid() || image.toInt() != node.Image) {
    item.setData(0, kImageRole, static_cast<int>(node.Image));
    // Without an image provider every item gets an empty icon.
    item.setIcon(0, images_ ? images_(node.Image) : QIcon());
  }
  const QColor back = FromRgb(node.BackColor), fore = FromRgb(node.ForeColor);
  if (item.background(0).color() != back) item.setBackground(0, back);
  if (item.foreground(0).color() != fore) item.setForeground(0, fore);
  if (item.isExpanded() != node.Expanded) item.setExpanded(node.Expanded);
}

QTreeWidgetItem* TreeWidgetAdapter::ItemAt(int place) const {
  if (!widget_) return nullptr;
  const ServiceNode* node = tree_.NodeAt(place);
  return node ? items_.value(node->Key.toUpper()) : nullptr;
}

int16_t TreeWidgetAdapter::PlaceOfItem(const QTreeWidgetItem* item) const {
  if (!item) return 0;
  // Returns 0 when the tree no longer holds the key stored in the item.
  return tree_.PlaceOf(item->data(0, kKeyRole).toString());
}

int16_t TreeWidgetAdapter::HitTest(const QPoint& viewportPoint) const {
  return widget_ ? PlaceOfItem(widget_->itemAt(viewportPoint)) : 0;
}

int TreeWidgetAdapter::ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int TreeWidgetAdapter::ShiftCode(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  // The bits add up: Shift with Ctrl gives 3, all three keys give 7.
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

bool TreeWidgetAdapter::eventFilter(QObject* watched, QEvent* event) {
  if (widget_ && watched == widget_->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      emit MouseUp(ButtonCode(mouse->button()), ShiftCode(mouse->modifiers()), mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      emit DoubleClicked();
    }
  }
  // The base filter does not consume the event, so the viewport still handles the release and the
  // double click.
  return QObject::eventFilter(watched, event);
}

void TreeWidgetAdapter::OnSelectionChanged() {
  if (syncing_) return;
  const QList<QTreeWidgetItem*> picked = widget_->selectedItems();
  // Only the first selected item is written back; an empty selection selects place 0.
  tree_.Select(picked.isEmpty() ? 0 : PlaceOfItem(picked.front()));
}
