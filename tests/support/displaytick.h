#pragma once
// What the main window's status display reads of the link and the input trees
// on each tick, gathered from the engine harness, for tests that run the
// display tick beside the engine on virtual time.
#include "ui/display/statustick.h"
#include "services/servicekeys.h"
#include "support/engineharness.h"

namespace enginetest {

inline display::TickContext WindowTickContext(const EngineHarness& h) {
  display::TickContext ctx;
  ctx.inputTabShown = h.host.ShownInputTab();
  ctx.link.serialPortOpen = h.host.serialOpen;
  ctx.link.socketConnected = h.host.socketConnected;
  for (int c = 0; c < 2; ++c) {
    const ServiceTree& tree = h.trees.TreeViewInput[c];
    display::InputTreeFacts& f = ctx.inputTrees[c];
    f.hasRoot = FindNodeByKey(tree, kRootKey) != 0;
    f.hasPlaceholder = FindNodeByKey(tree, kNoTransponderKey) != 0 || FindNodeByKey(tree, kWaitingServiceKey) != 0;
    f.nodeCount = tree.Count();
  }
  return ctx;
}

}  // namespace enginetest
