/*
 * Paints a round LED in three layers: a bezel ring, a body with a radial gradient whose highlight
 * sits up and to the left, and a gloss ellipse over the upper half. Each setter repaints only when
 * the colour on screen changes: a new lit colour waits while unlit, and a new unlit colour waits
 * while lit.
 */
#include "ui/widgets/ledround.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

LedRound::LedRound(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LedRound::SetLit(bool lit) {
  if (lit_ == lit) return;
  lit_ = lit;
  update();
}

void LedRound::SetLitColor(const QColor& color) {
  if (litColor_ == color) return;
  litColor_ = color;
  if (lit_) update();
}

void LedRound::SetUnlitColor(const QColor& color) {
  if (unlitColor_ == color) return;
  unlitColor_ = color;
  if (!lit_) update();
}

void LedRound::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The square side is at least 4 and fits the smaller dimension. A 16x16 widget gives side 15, r
  // 7.5, and lens 7.5 - 1.25 = 6.25.
  const qreal side = std::max(4, std::min(width(), height()) - 1);
  const QRectF bezel((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  const QPointF c = bezel.center();
  const qreal r = side / 2.0;

  // A thin dark bezel, lighter at the bottom, seats the lens in the panel.
  QLinearGradient ring(bezel.topLeft(), bezel.bottomLeft());
  ring.setColorAt(0, QColor(40, 44, 50));
  ring.setColorAt(1, QColor(120, 126, 134));
  p.setPen(Qt::NoPen);
  p.setBrush(ring);
  p.drawEllipse(bezel);

  const QColor color = ShownColor();
  const qreal lens = r - std::max<qreal>(1.0, side / 12.0);
  QRadialGradient body(c - QPointF(lens * 0.3, lens * 0.35), lens * 1.3);
  // A lit lens gets a stronger highlight and a stronger gloss; an unlit one gets a deeper shadow.
  body.setColorAt(0, color.lighter(lit_ ? 150 : 125));
  body.setColorAt(0.55, color);
  body.setColorAt(1, color.darker(lit_ ? 135 : 150));
  p.setBrush(body);
  p.drawEllipse(c, lens, lens);

  // A soft reflection on the upper half of the lens.
  QRadialGradient gloss(c - QPointF(0, lens * 0.45), lens * 0.7);
  gloss.setColorAt(0, QColor(255, 255, 255, lit_ ? 150 : 70));
  gloss.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(gloss);
  p.drawEllipse(QRectF(c.x() - lens * 0.6, c.y() - lens * 0.85, lens * 1.2, lens * 0.8));
}
