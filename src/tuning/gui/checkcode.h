#pragma once
// A check box over a record byte: 0 clear, 1 ticked, any other code shown as
// undecided and kept unless the user ticks or clears the box.
#include <QCheckBox>
#include <QSignalBlocker>
#include <cstdint>

namespace tuninglayout {
inline void ShowCode(QCheckBox* box, uint8_t code) {
  const QSignalBlocker quiet(box);
  box->setTristate(code > 1);
  box->setCheckState(code == 0 ? Qt::Unchecked : code == 1 ? Qt::Checked : Qt::PartiallyChecked);
}
inline uint8_t CodeOf(const QCheckBox* box, uint8_t shown) {
  switch (box->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    default: return shown;
  }
}
// The user's click decides: the undecided state is not offered again.
inline void UserChoice(QCheckBox* box) {
  if (box->isTristate() && box->checkState() == Qt::PartiallyChecked) box->setCheckState(Qt::Checked);
  box->setTristate(false);
}
}  // namespace tuninglayout
