/*
 * Draws a shaded tube no thicker than kThickness, centred across the widget and running its full
 * length. The orientation decides which dimension is fixed and which expands, and which axis the
 * shading runs along.
 */
#include "ui/widgets/pipe.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kThickness = 5;

QSizePolicy PolicyFor(Qt::Orientation o) {
  return o == Qt::Horizontal ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                             : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}
}  // namespace

Pipe::Pipe(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  setSizePolicy(PolicyFor(orientation_));
}

void Pipe::SetOrientation(Qt::Orientation orientation) {
  if (orientation_ == orientation) return;
  orientation_ = orientation;
  setSizePolicy(PolicyFor(orientation_));
  // The size policy and sizeHint swap axes, so the layout must query the geometry again.
  updateGeometry();
  update();
}

void Pipe::SetColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  update();
}

QSize Pipe::sizeHint() const {
  return orientation_ == Qt::Horizontal ? QSize(40, kThickness + 2) : QSize(kThickness + 2, 40);
}

QSize Pipe::minimumSizeHint() const { return {kThickness, kThickness}; }

void Pipe::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool across = orientation_ == Qt::Horizontal;
  const int room = across ? height() : width();
  const int thick = std::min(kThickness, room);
  // The tube is centred in the available room. For example, a horizontal pipe 7 pixels tall gives
  // thick 5 and offset 1; with only 3 pixels, the tube shrinks to 3 and offset 0.
  const int offset = (room - thick) / 2;
  const QRect tube = across ? QRect(0, offset, width(), thick) : QRect(offset, 0, thick, height());

  // Shaded across its width so it reads as a conduit rather than a rule.
  QLinearGradient shade(tube.topLeft(), across ? tube.bottomLeft() : tube.topRight());
  shade.setColorAt(0, color_.darker(130));
  shade.setColorAt(0.4, color_.lighter(130));
  shade.setColorAt(1, color_.darker(140));
  p.fillRect(tube, shade);
}
