#pragma once
// Shows a ServiceTree in a QTreeWidget and hands the user's clicks back. The
// tree stays the one store of the service lists: the widget only mirrors it,
// after every change, and a selection made with the mouse is written back.
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QHash>
#include <functional>
#include <vector>

#include "services/servicetree.h"

class QTreeWidget;
class QTreeWidgetItem;

class TreeWidgetAdapter : public QObject {
  Q_OBJECT

 public:
  // The picture of a 1-based image number of the main window's image list.
  using ImageProvider = std::function<QIcon(int16_t image)>;
  // Item data roles under which each item keeps its node's key and picture number.
  static constexpr int kKeyRole = Qt::UserRole + 1;
  static constexpr int kImageRole = Qt::UserRole + 2;

  // The tree, and the widget once attached, must outlive the adapter. The
  // tree is mirrored from Attach on, so a widget can be built when it is
  // first needed.
  TreeWidgetAdapter(ServiceTree& tree, ImageProvider images, QObject* parent = nullptr);
  ~TreeWidgetAdapter() override;

  // The widget, once; it shows the tree as it stands from then on.
  void Attach(QTreeWidget& widget);
  // Mirrors the tree now; the tree asks for it after every change. Nothing
  // to do before a widget is attached.
  void Sync();
  // The item of a node, nullptr when there is no such place or no widget.
  QTreeWidgetItem* ItemAt(int place) const;
  // Place of the node an item shows, 0 for none.
  int16_t PlaceOfItem(const QTreeWidgetItem* item) const;
  // Place of the node under a point of the widget's viewport, 0 for none.
  int16_t HitTest(const QPoint& viewportPoint) const;

  // Mouse buttons and shift keys as the tree events report them: button 1
  // left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
  static int ButtonCode(Qt::MouseButton button);
  static int ShiftCode(Qt::KeyboardModifiers modifiers);

 signals:
  void NodeClicked(int16_t place);
  void NodeDoubleClicked(int16_t place);
  void NodeCollapsed(int16_t place);
  // A mouse button was released over the tree; point in viewport coordinates.
  // Told before the tree itself sees the release, so the node under the
  // mouse is already the selected one (the press selected it).
  void MouseUp(int button, int shift, QPoint point);
  // A double click anywhere in the tree, over a node or not.
  void DoubleClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Mirrored {
    QString Key, ParentKey;
    bool operator==(const Mirrored&) const = default;
  };
  void RebuildStructure();
  void Apply(const ServiceNode& node, QTreeWidgetItem& item);
  void OnSelectionChanged();

  ServiceTree& tree_;
  QTreeWidget* widget_ = nullptr;
  ImageProvider images_;
  std::vector<Mirrored> mirrored_;
  QHash<QString, QTreeWidgetItem*> items_;  // folded key -> item
  uint32_t shownRequests_ = 0;
  bool syncing_ = false;
};
