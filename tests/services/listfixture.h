#pragma once
// What the input and output list builders' tests share: a window that
// records what the builders enable and focus, a list reply as the unit sends
// it, and the keys of a tree in place order.
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "services/servicekeys.h"
#include "services/servicetree.h"
#include "state/appstate.h"

namespace listfixture {

class FakeWindow : public ServiceListWindow {
 public:
  int16_t ServiceCaIndex(int16_t input) const override { return ca[static_cast<size_t>(input)]; }
  int16_t ServiceTypeIndex(int16_t input) const override { return type[static_cast<size_t>(input)]; }
  bool ConfigDialogVisible() const override { return configVisible; }
  void SetAddServiceEnabled(int16_t input, bool enabled) override { addService.push_back({input, enabled}); }
  void SetRemoveServiceEnabled(int16_t channel, bool enabled) override { removeService.push_back({channel, enabled}); }
  void FocusCmdFocus() override { ++focus; }

  // The filter lists' positions by input; 0 as a window without them.
  std::array<int16_t, 2> ca{}, type{};
  bool configVisible = false;
  std::vector<std::pair<int16_t, bool>> addService, removeService;
  int focus = 0;
};

// "OK n" and the lines, each ended by CR LF as the unit sends them.
inline QString List(std::initializer_list<const char*> lines) {
  QString reply = QStringLiteral("OK %1\r\n").arg(lines.size());
  for (const char* line : lines) reply += QString::fromLatin1(line) + "\r\n";
  return reply;
}

inline QStringList Keys(const ServiceTree& t) {
  QStringList keys;
  for (int p = 1; p <= t.Count(); ++p) keys << t.NodeAt(p)->Key;
  return keys;
}

// The picture of the node of `key`; -1 when there is no such node.
inline int16_t ImageOf(const ServiceTree& t, const QString& key) {
  const int16_t place = FindNodeByKey(t, key);
  return place ? t.NodeAt(place)->Image : int16_t{-1};
}

// The records, the trees and the window a builder works on.
class ListTest : public ::testing::Test {
 protected:
  ServiceTree& in(int i = 0) { return trees.TreeViewInput[static_cast<size_t>(i)]; }
  ServiceTree& out(int c = 0) { return trees.TreeViewOutput[static_cast<size_t>(c)]; }

  AppState s;
  ServiceTrees trees;
  FakeWindow window;
};

}  // namespace listfixture
