/*
 * Routes each list reply to the input or output tree builder, together with the shared state, the
 * trees and the window. It also puts placeholder nodes into a given tree, labelled in the current
 * language.
 */
#include "services/servicetreelists.h"

#include "services/inputlist.h"
#include "services/outputlist.h"
#include "services/servicekeys.h"

int16_t ServiceTreeLists::ReadInputList(const QString& reply, int16_t input) {
  return BuildInputServiceTree(s_, trees_, window_, reply, input);
}

int16_t ServiceTreeLists::ReadOutputList(const QString& reply, int16_t channel) {
  return BuildOutputServiceTree(s_, trees_, window_, reply, channel);
}

void ServiceTreeLists::ClearInputTree(int input) { trees_.TreeViewInput[input].Clear(); }

void ServiceTreeLists::ShowNoTransponder(int input) {
  AddPlaceholder(trees_.TreeViewInput[input], Placeholder::NoTransponder, s_.LanguageCode);
}

void ServiceTreeLists::ShowWaitingService(int input) {
  AddPlaceholder(trees_.TreeViewInput[input], Placeholder::WaitingService, s_.LanguageCode);
}

void ServiceTreeLists::ShowNoService(int outputTree) {
  AddPlaceholder(trees_.TreeViewOutput[outputTree], Placeholder::NoService, s_.LanguageCode);
}

std::optional<bool> ServiceTreeLists::OutputTreeListsServices(int outputTree) const {
  const ServiceTree& tree = trees_.TreeViewOutput[outputTree];
  // An empty output tree gives no answer. Otherwise the answer is true unless the no-service
  // placeholder is among its nodes.
  if (tree.Count() < 1) return std::nullopt;
  return FindNodeByKey(tree, kNoServiceKey) == 0;
}
