#pragma once
// The command states' way into the service trees: each list reply is read
// into the trees, and the placeholders put up, here.
#include "link/commands/servicelists.h"
#include "services/servicetree.h"
#include "state/appstate.h"

class ServiceTreeLists final : public ServiceLists {
 public:
  ServiceTreeLists(AppState& state, ServiceTrees& trees, ServiceListWindow& window)
      : s_(state), trees_(trees), window_(window) {}

  int16_t ReadInputList(const QString& reply, int16_t input) override;
  int16_t ReadOutputList(const QString& reply, int16_t channel) override;
  void ClearInputTree(int input) override;
  void ShowNoTransponder(int input) override;
  void ShowWaitingService(int input) override;
  void ShowNoService(int outputTree) override;
  std::optional<bool> OutputTreeListsServices(int outputTree) const override;

 private:
  AppState& s_;
  ServiceTrees& trees_;
  ServiceListWindow& window_;
};
