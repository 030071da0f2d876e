/*
 * Keeps a tree's nodes in a vector in the order they were added, with a hash from upper-cased key
 * to 0-based position, so lookups by key and by 1-based place are both direct. Each mutator checks
 * the place or key first and leaves the tree untouched when the check fails. Those that alter
 * something call Changed, which bumps the revision and calls the listener, so a view can mirror
 * the tree after each change. Removal rebuilds the vector and the index, and it relies on parents
 * always preceding their children. Copies and moves carry the nodes but not the listener.
 */
#include "services/servicetree.h"

#include <QSet>
#include <algorithm>

// Copies revision_ as well, so a fresh copy starts at the source's count. The listener stays empty
// until SetListener is called.
ServiceTree::ServiceTree(const ServiceTree& other)
    : nodes_(other.nodes_),
      index_(other.index_),
      showKey_(other.showKey_),
      showRequests_(other.showRequests_),
      revision_(other.revision_) {}

ServiceTree& ServiceTree::operator=(const ServiceTree& other) {
  if (this == &other) return *this;
  nodes_ = other.nodes_;
  index_ = other.index_;
  showKey_ = other.showKey_;
  // Never step back, so a view sees a request made on the copy and no other.
  showRequests_ = std::max(showRequests_, other.showRequests_);
  // Tells the target's own listener once for the whole exchange of nodes. revision_ is not copied
  // but counts up from the target's own value.
  Changed();
  return *this;
}

ServiceTree::ServiceTree(ServiceTree&& other) noexcept
    : nodes_(std::move(other.nodes_)),
      index_(std::move(other.index_)),
      showKey_(std::move(other.showKey_)),
      showRequests_(other.showRequests_),
      revision_(other.revision_) {}

ServiceTree& ServiceTree::operator=(ServiceTree&& other) noexcept {
  if (this == &other) return *this;
  nodes_ = std::move(other.nodes_);
  index_ = std::move(other.index_);
  showKey_ = std::move(other.showKey_);
  showRequests_ = std::max(showRequests_, other.showRequests_);
  // Leaves the source as an empty tree whose index stays in step with its nodes.
  other.nodes_.clear();
  other.index_.clear();
  Changed();
  return *this;
}

const ServiceNode* ServiceTree::NodeAt(int place) const {
  if (place < 1 || place > static_cast<int>(nodes_.size())) return nullptr;
  // Place 1 maps to element 0, and the range check above keeps place 0 and negative places out.
  return &nodes_[static_cast<size_t>(place - 1)];
}

ServiceNode* ServiceTree::Mutable(int place) {
  if (place < 1 || place > static_cast<int>(nodes_.size())) return nullptr;
  return &nodes_[static_cast<size_t>(place - 1)];
}

int16_t ServiceTree::PlaceOf(const QString& key) const {
  const auto it = index_.constFind(Fold(key));
  // The index holds 0-based positions, so a hit at element 0 gives place 1 and 0 stays free to
  // mean none.
  return it == index_.cend() ? int16_t{0} : static_cast<int16_t>(*it + 1);
}

int16_t ServiceTree::Add(const QString& parentKey, const QString& key, const QString& text, int16_t image) {
  // kMaxNodes is the largest int16_t, so the returned place always fits.
  if (key.isEmpty() || static_cast<int>(nodes_.size()) >= kMaxNodes) return 0;
  const QString folded = Fold(key);
  if (index_.contains(folded)) return 0;
  if (!parentKey.isEmpty() && PlaceOf(parentKey) == 0) return 0;
  ServiceNode node;
  node.Key = key;
  node.Text = text;
  node.Image = image;
  // Kept as the parent spells it, so the relation survives any case of the caller.
  if (!parentKey.isEmpty()) node.ParentKey = NodeAt(PlaceOf(parentKey))->Key;
  nodes_.push_back(std::move(node));
  index_.insert(folded, static_cast<int>(nodes_.size()) - 1);
  Changed();
  // The new node is last, so its place equals the new size.
  return static_cast<int16_t>(nodes_.size());
}

bool ServiceTree::Remove(int place) {
  if (!NodeAt(place)) return false;
  // The node and every node under it: parents always come before their children.
  QSet<QString> gone{Fold(nodes_[static_cast<size_t>(place - 1)].Key)};
  std::vector<ServiceNode> kept;
  kept.reserve(nodes_.size());
  // Example: with A, B under A, C under B and D, removing place 1 puts B and then C into gone as
  // they are met. Only D is kept, and Reindex then maps it to position 0.
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const ServiceNode& n = nodes_[i];
    if (static_cast<int>(i) == place - 1) continue;
    if (!n.ParentKey.isEmpty() && gone.contains(Fold(n.ParentKey))) {
      gone.insert(Fold(n.Key));
      continue;
    }
    kept.push_back(n);
  }
  nodes_ = std::move(kept);
  // Positions after a removed node have shifted, so the whole index is rebuilt rather than
  // patched.
  Reindex();
  Changed();
  return true;
}

void ServiceTree::Clear() {
  if (nodes_.empty()) return;
  nodes_.clear();
  index_.clear();
  Changed();
}

bool ServiceTree::SetImage(int place, int16_t image) {
  ServiceNode* n = Mutable(place);
  if (!n) return false;
  if (n->Image != image) {
    n->Image = image;
    Changed();
  }
  return true;
}

bool ServiceTree::SetOutputData(int place, const OutputServiceData& data) {
  ServiceNode* n = Mutable(place);
  if (!n) return false;
  if (n->Output != data) {
    n->Output = data;
    Changed();
  }
  return true;
}

bool ServiceTree::SetText(int place, const QString& text) {
  ServiceNode* n = Mutable(place);
  if (!n) return false;
  if (n->Text != text) {
    n->Text = text;
    Changed();
  }
  return true;
}

bool ServiceTree::SetColours(int place, uint32_t back, uint32_t fore) {
  ServiceNode* n = Mutable(place);
  if (!n) return false;
  if (n->BackColor != back || n->ForeColor != fore) {
    n->BackColor = back;
    n->ForeColor = fore;
    Changed();
  }
  return true;
}

void ServiceTree::ResetColours() {
  bool changed = false;
  for (ServiceNode& n : nodes_) {
    // Every node is written even after a difference is found; the flag only decides whether one
    // change is told.
    changed = changed || n.BackColor != kNodeWhite || n.ForeColor != kNodeBlack;
    n.BackColor = kNodeWhite;
    n.ForeColor = kNodeBlack;
  }
  if (changed) Changed();
}

bool ServiceTree::SetExpanded(int place, bool expanded) {
  ServiceNode* n = Mutable(place);
  if (!n) return false;
  if (n->Expanded != expanded) {
    n->Expanded = expanded;
    Changed();
  }
  return true;
}

bool ServiceTree::Select(int place) {
  // Place 0 passes and clears every selection. Any other place outside the tree fails before a
  // node is touched.
  if (place != 0 && !NodeAt(place)) return false;
  bool changed = false;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const bool want = static_cast<int>(i) == place - 1;
    changed = changed || nodes_[i].Selected != want;
    nodes_[i].Selected = want;
  }
  if (changed) Changed();
  return true;
}

int16_t ServiceTree::SelectedPlace() const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].Selected) return static_cast<int16_t>(i + 1);
  return 0;
}

bool ServiceTree::EnsureVisible(int place) {
  const ServiceNode* n = NodeAt(place);
  if (!n) return false;
  // Walks up through the ParentKey links and expands each ancestor without calling Changed per
  // node; a missing parent ends the walk.
  for (QString parent = n->ParentKey; !parent.isEmpty();) {
    ServiceNode* p = Mutable(PlaceOf(parent));
    if (!p) break;
    p->Expanded = true;
    parent = p->ParentKey;
  }
  showKey_ = n->Key;
  // Counted even when the same key is requested again, so a view that compares the counter scrolls
  // once per request.
  ++showRequests_;
  Changed();
  return true;
}

bool ServiceTree::IsConsistent() const {
  if (static_cast<qsizetype>(nodes_.size()) != index_.size()) return false;
  QSet<QString> seen;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const ServiceNode& n = nodes_[i];
    const QString folded = Fold(n.Key);
    if (n.Key.isEmpty() || seen.contains(folded)) return false;
    if (index_.value(folded, -1) != static_cast<int>(i)) return false;
    // The parent must already be in seen, which proves it sits earlier in the vector.
    if (!n.ParentKey.isEmpty() && !seen.contains(Fold(n.ParentKey))) return false;
    seen.insert(folded);
  }
  // When any node is selected, exactly one must be.
  return SelectedPlace() == 0 || std::count_if(nodes_.begin(), nodes_.end(),
                                               [](const ServiceNode& n) { return n.Selected; }) == 1;
}

void ServiceTree::Reindex() {
  index_.clear();
  index_.reserve(static_cast<qsizetype>(nodes_.size()));
  for (size_t i = 0; i < nodes_.size(); ++i) index_.insert(Fold(nodes_[i].Key), static_cast<int>(i));
}

void ServiceTree::Changed() {
  ++revision_;
  if (listener_) listener_();
}
