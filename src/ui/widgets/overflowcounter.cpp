/*
 * A seven-segment display that keeps the written count in value_ and shows it clamped to 0..99999
 * in shown_. The display is redrawn only when the clamped number changes. For example, -3 shows 0
 * and 123456 shows 99999, while Value() still returns each as written.
 */
#include "ui/widgets/overflowcounter.h"

#include <algorithm>

OverflowCounter::OverflowCounter(QWidget* parent) : QLCDNumber(kDigits, parent) {
  setSegmentStyle(QLCDNumber::Flat);
  setMode(QLCDNumber::Dec);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(21, 25, 29));
  setPalette(pal);
  SetSegmentColor(QColor(105, 188, 233));
  // Shows the initial 0 explicitly.
  display(shown_);
}

void OverflowCounter::SetValue(int64_t value) {
  value_ = value;
  const int shown = int(std::clamp<int64_t>(value, 0, kShownMax));
  if (shown == shown_) return;
  shown_ = shown;
  display(shown_);
}

QColor OverflowCounter::SegmentColor() const { return palette().color(QPalette::WindowText); }

void OverflowCounter::SetSegmentColor(const QColor& color) {
  // Compares only the text colour, so this early return also skips the Light and Dark colours.
  if (SegmentColor() == color) return;
  QPalette pal = palette();
  // Flat segments are filled with the text colour; the outlined styles use Light and Dark.
  pal.setColor(QPalette::WindowText, color);
  pal.setColor(QPalette::Light, color.lighter(120));
  pal.setColor(QPalette::Dark, color.darker(160));
  setPalette(pal);
}
