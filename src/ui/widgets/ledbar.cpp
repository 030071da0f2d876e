/*
 * Draws a segmented meter whose segment count follows the widget's width. LitSegmentsAt maps the
 * position onto that count, and SectionOf picks each segment's colour from the scale value at its
 * middle, so both read the same limits and section ends. Setters store the value and repaint only
 * when it changes; SetPosition goes further and repaints only when the number of lit segments
 * changes. paintEvent draws the rounded rim first and then each segment, lit or faint.
 */
#include "ui/widgets/ledbar.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kFrame = 2;       // dark rim around the segments
constexpr int kSegment = 4;     // preferred segment width
constexpr int kGap = 2;         // gap between segments
const QColor kBackground(29, 33, 38);
const QColor kRim(14, 16, 19);

// An unlit segment still shows its section faintly, as on a real meter.
QColor Unlit(const QColor& c) {
  // An unlit segment is 20% of the way from the background to its section colour.
  constexpr double kGlow = 0.2;
  return QColor::fromRgbF(float(kBackground.redF() + (c.redF() - kBackground.redF()) * kGlow),
                          float(kBackground.greenF() + (c.greenF() - kBackground.greenF()) * kGlow),
                          float(kBackground.blueF() + (c.blueF() - kBackground.blueF()) * kGlow));
}
}  // namespace

LedBar::LedBar(QWidget* parent)
    : QWidget(parent), colors_{QColor(60, 190, 90), QColor(240, 200, 40), QColor(225, 65, 55)} {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Any change of a limit or section end repaints, even with the same lit count, because section
// boundaries may move.
void LedBar::SetScaleValue(int32_t& field, int32_t value) {
  if (field == value) return;
  field = value;
  update();
}

void LedBar::SetPositionMin(int32_t value) { SetScaleValue(min_, value); }
void LedBar::SetPositionMax(int32_t value) { SetScaleValue(max_, value); }
void LedBar::SetSectionEnd1(int32_t value) { SetScaleValue(end1_, value); }
void LedBar::SetSectionEnd2(int32_t value) { SetScaleValue(end2_, value); }

void LedBar::SetPosition(int32_t value) {
  if (position_ == value) return;
  const int before = LitSegments();
  position_ = value;
  // Live values jitter on every status reply; only a change of lit segments is worth a repaint.
  if (LitSegments() != before) update();
}

// section is 0-based here (0 to 2), while SectionOf answers 1 to 3.
void LedBar::SetColor(int section, const QColor& color) {
  if (colors_[section] == color) return;
  colors_[section] = color;
  update();
}

void LedBar::SetSectionColor1(const QColor& color) { SetColor(0, color); }
void LedBar::SetSectionColor2(const QColor& color) { SetColor(1, color); }
void LedBar::SetSectionColor3(const QColor& color) { SetColor(2, color); }

int LedBar::InnerWidth() const { return std::max(0, width() - 2 * kFrame); }

// Whole segments plus their gaps that fit the inner width, never fewer than one. For example,
// width 150 gives an inner width of 146, and 148 / 6 gives 24 segments.
int LedBar::SegmentCount() const { return std::max(1, (InnerWidth() + kGap) / (kSegment + kGap)); }

int LedBar::LitSegmentsAt(int32_t position) const {
  // A scale with no extent (possible while its limits are being rewritten) lights nothing.
  if (max_ <= min_) return 0;
  const double span = double(max_) - double(min_);
  const double clamped = std::clamp(double(position), double(min_), double(max_));
  const int n = SegmentCount();
  // The position is rounded to the nearest segment. On a 0..100 scale with 24 segments, position
  // 50 lights 12.
  return std::clamp(int(std::lround((clamped - min_) / span * n)), 0, n);
}

int LedBar::LitSegments() const { return LitSegmentsAt(position_); }

int LedBar::SectionOf(int segment) const {
  const int n = SegmentCount();
  const double span = double(max_) - double(min_);
  // With 24 segments on 0..100, segment 11's middle is 47.9 and falls in section 1 (end 50).
  // Segment 12's middle is 52.1 and falls in section 2 (end 75).
  const double middle = double(min_) + span * (segment + 0.5) / n;
  if (middle <= end1_) return 1;
  if (middle <= end2_) return 2;
  return 3;
}

QSize LedBar::sizeHint() const { return {150, 14}; }
QSize LedBar::minimumSizeHint() const { return {2 * kFrame + kSegment, 2 * kFrame + 4}; }

void LedBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kRim, 1));
  p.setBrush(kBackground);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);

  const int n = SegmentCount();
  const int lit = LitSegments();
  const int inner = InnerWidth();
  const int top = kFrame;
  const int height = std::max(1, this->height() - 2 * kFrame);
  for (int k = 0; k < n; ++k) {
    // Edges are rounded to whole pixels so segments and gaps stay even.
    const int x0 = kFrame + int(std::lround(double(k) * (inner + kGap) / n));
    const int x1 = kFrame + int(std::lround(double(k + 1) * (inner + kGap) / n)) - kGap;
    const QRect segment(x0, top, std::max(1, x1 - x0), height);
    const QColor& color = colors_[SectionOf(k) - 1];
    if (k < lit) {
      QLinearGradient shade(segment.topLeft(), segment.bottomLeft());
      shade.setColorAt(0, color.lighter(125));
      shade.setColorAt(0.5, color);
      shade.setColorAt(1, color.darker(115));
      p.fillRect(segment, shade);
    } else {
      p.fillRect(segment, Unlit(color));
    }
  }
}
