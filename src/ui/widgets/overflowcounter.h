#pragma once
// The five-digit seven-segment overflow counter of an output.
//
// The count comes from the unit as a signed 32-bit number; five digits
// without a sign cannot show all of it, so the display holds at 0 below zero
// and at 99999 above, while Value() keeps the count as written.
#include <QLCDNumber>
#include <cstdint>

class OverflowCounter : public QLCDNumber {
  Q_OBJECT

 public:
  static constexpr int kDigits = 5;
  static constexpr int64_t kShownMax = 99999;

  explicit OverflowCounter(QWidget* parent = nullptr);

  int64_t Value() const { return value_; }
  // The number on the display: Value() held within 0..99999.
  int ShownValue() const { return shown_; }
  QColor SegmentColor() const;
  bool Visible() const { return !isHidden(); }

  void SetValue(int64_t value);
  void SetSegmentColor(const QColor& color);
  void SetVisible(bool visible) { setVisible(visible); }

 private:
  int64_t value_ = 0;
  int shown_ = 0;
};
