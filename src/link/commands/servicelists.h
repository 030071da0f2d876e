#pragma once
// The service trees as the command states reach them. The trees, their
// builders and their node keys belong to the service subsystem, which
// implements this; the command states decide what an outcome means (status
// text, result values, follow-up requests) and leave the trees to it.
#include <QString>
#include <cstdint>
#include <optional>

class ServiceLists {
 public:
  virtual ~ServiceLists() = default;
  // A GETLISTTUNER reply (or the time-out marker) into input tree `input`, a
  // GETLISTCHANNEL reply into the output tree of `channel`; 0 read, 1 time-out
  // or unreadable, 2 refused, else the unit's error number.
  virtual int16_t ReadInputList(const QString& reply, int16_t input) = 0;
  virtual int16_t ReadOutputList(const QString& reply, int16_t channel) = 0;
  virtual void ClearInputTree(int input) = 0;
  // The placeholder nodes; each goes only into a tree that holds its root alone.
  virtual void ShowNoTransponder(int input) = 0;
  virtual void ShowWaitingService(int input) = 0;
  virtual void ShowNoService(int outputTree) = 0;
  // Nothing while the output tree is empty; else whether it lists services
  // rather than the no-service placeholder.
  virtual std::optional<bool> OutputTreeListsServices(int outputTree) const = 0;
};
