#pragma once
// The service trees of the main window as plain data: nodes with a key, a text
// and a picture number, addressed by their 1-based place in the order they were
// added. Keys are unique within a tree without regard to case. The widgets only
// mirror a tree (see gui/treewidgetadapter.h); everything else reads and writes it
// here, so the list builders and their tests need no window.
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

constexpr uint32_t kNodeWhite = 0xFFFFFF;  // RGB
constexpr uint32_t kNodeBlack = 0x000000;

// What the unit said of a service on an output, kept beside the node text:
// the text's words are those of the language the list was read in, so the
// values are never searched for in it.
struct OutputServiceData {
  int16_t Lcn = 0;           // 0 = none
  bool Descrambled = false;
  int16_t Parental = 0;      // the unit's rating; the age shown is 3 more; 0 = none

  // The age as the node shows it, 0 when there is none.
  int16_t MinimumAge() const { return Parental != 0 ? static_cast<int16_t>(Parental + 3) : int16_t{0}; }
  bool operator==(const OutputServiceData&) const = default;
};

struct ServiceNode {
  QString Key;
  QString Text;
  int16_t Image = 0;   // 1-based picture number of the main window's image list
  QString ParentKey;   // "" for a node added with no relative (the root)
  bool Selected = false;
  bool Expanded = false;
  uint32_t BackColor = kNodeWhite;
  uint32_t ForeColor = kNodeBlack;
  // Set on the service and free-position nodes of an output tree.
  std::optional<OutputServiceData> Output;
};

class ServiceTree {
 public:
  // Places are 16-bit, as the readers of the trees keep them.
  static constexpr int kMaxNodes = 32767;
  // Told after every change, so a view can mirror the tree.
  using Listener = std::function<void()>;

  ServiceTree() = default;
  // A copy takes the nodes, not the listener; assigning keeps the target's
  // listener and tells it, so a builder can work on a copy and put it in place
  // at once when the whole reply has been read.
  ServiceTree(const ServiceTree& other);
  ServiceTree& operator=(const ServiceTree& other);
  ServiceTree(ServiceTree&& other) noexcept;
  ServiceTree& operator=(ServiceTree&& other) noexcept;
  ~ServiceTree() = default;

  void SetListener(Listener listener) { listener_ = std::move(listener); }

  int16_t Count() const { return static_cast<int16_t>(nodes_.size()); }
  bool IsEmpty() const { return nodes_.empty(); }
  // nullptr outside 1..Count().
  const ServiceNode* NodeAt(int place) const;
  // Place of the node whose key equals `key` in upper case, 0 when none.
  int16_t PlaceOf(const QString& key) const;

  // Adds a node after the last one; parentKey "" adds it with no relative.
  // Returns its place, or 0 (nothing changed) when the key is empty or already
  // taken, the parent is missing or the tree is full.
  int16_t Add(const QString& parentKey, const QString& key, const QString& text, int16_t image);
  // Removes the node and everything under it; false when there is no such place.
  bool Remove(int place);
  void Clear();

  bool SetImage(int place, int16_t image);
  bool SetText(int place, const QString& text);
  bool SetColours(int place, uint32_t back, uint32_t fore);
  // White background and black text for every node.
  void ResetColours();
  bool SetExpanded(int place, bool expanded);
  bool SetOutputData(int place, const OutputServiceData& data);

  // One node at most is selected; place 0 selects none.
  bool Select(int place);
  int16_t SelectedPlace() const;

  // Scrolls the node into view: its ancestors are expanded and the request is
  // kept for the view (ShowKey, counted by ShowRequests).
  bool EnsureVisible(int place);
  const QString& ShowKey() const { return showKey_; }
  uint32_t ShowRequests() const { return showRequests_; }

  // Every change counts one; a view compares it to what it last mirrored.
  uint64_t Revision() const { return revision_; }

  // Keys unique without regard to case, parents present and earlier, the
  // lookup index in step: what a fuzz target checks after every call.
  bool IsConsistent() const;

 private:
  static QString Fold(const QString& key) { return key.toUpper(); }
  ServiceNode* Mutable(int place);
  void Reindex();
  void Changed();

  std::vector<ServiceNode> nodes_;
  QHash<QString, int> index_;  // folded key -> 0-based position in nodes_
  QString showKey_;
  uint32_t showRequests_ = 0;
  uint64_t revision_ = 0;
  Listener listener_;
};

// The main window's four trees: index 0 = channel A, 1 = channel B.
struct ServiceTrees {
  std::array<ServiceTree, 2> TreeViewInput;
  std::array<ServiceTree, 2> TreeViewOutput;
};

// What the list builders read of the main window and do to it. The main window
// implements it; the defaults are a window that is not there (filters at All,
// Apply Config hidden, requests ignored), which is what tests and fuzzing use.
class ServiceListWindow {
 public:
  virtual ~ServiceListWindow() = default;
  // ListIndex of cmbServiceCA(input) and cmbServiceType(input).
  virtual int16_t ServiceCaIndex(int16_t /*input*/) const { return 0; }
  virtual int16_t ServiceTypeIndex(int16_t /*input*/) const { return 0; }
  // frmConfig is shown: a list then leaves the keyboard focus alone.
  virtual bool ConfigDialogVisible() const { return false; }
  virtual void SetAddServiceEnabled(int16_t /*input*/, bool /*enabled*/) {}
  virtual void SetRemoveServiceEnabled(int16_t /*channel*/, bool /*enabled*/) {}
  // Gives the keyboard focus to cmdFocus.
  virtual void FocusCmdFocus() {}
};
