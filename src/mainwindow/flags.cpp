/*
 * Draws the five language flags with QPainter onto a transparent pixmap. Picture fits a 3:2 field
 * into the box, calls the kFlags entry for the index, and then outlines the field. Icon asks
 * Picture for the same box at 1x and 2x. Each drawing function fills the whole field it is given.
 */
#include "mainwindow/flags.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {
using Draw = void (*)(QPainter&, const QRectF&);

// The third band takes the width that is left, so rounding never leaves a gap at the right edge.
void VerticalThirds(QPainter& p, const QRectF& r, const QColor& a, const QColor& b, const QColor& c) {
  const qreal w = r.width() / 3;
  p.fillRect(QRectF(r.left(), r.top(), w, r.height()), a);
  p.fillRect(QRectF(r.left() + w, r.top(), w, r.height()), b);
  p.fillRect(QRectF(r.left() + 2 * w, r.top(), r.width() - 2 * w, r.height()), c);
}

void Britain(QPainter& p, const QRectF& r) {
  const QColor blue(1, 33, 105), red(200, 16, 46);
  const qreal h = r.height();
  p.fillRect(r, blue);
  p.save();
  // The clip keeps the flat-capped diagonals, drawn corner to corner, from spilling past the
  // field.
  p.setClipRect(r);
  // The white diagonals are a fifth of the height wide. The red ones drawn over them are a
  // fifteenth.
  QPen pen(Qt::white, h / 5, Qt::SolidLine, Qt::FlatCap);
  p.setPen(pen);
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
  pen.setColor(red);
  pen.setWidthF(h / 15);
  p.setPen(pen);
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
  p.restore();
  const QPointF c = r.center();
  // These crosses are painted after the diagonals so they cover them. On a 60-pixel-high field the
  // white cross is 20 pixels thick and the red one 12.
  p.fillRect(QRectF(r.left(), c.y() - h / 6, r.width(), h / 3), Qt::white);
  p.fillRect(QRectF(c.x() - h / 6, r.top(), h / 3, h), Qt::white);
  p.fillRect(QRectF(r.left(), c.y() - h / 10, r.width(), h / 5), red);
  p.fillRect(QRectF(c.x() - h / 10, r.top(), h / 5, h), red);
}

void Italy(QPainter& p, const QRectF& r) {
  VerticalThirds(p, r, QColor(0, 146, 70), QColor(244, 245, 240), QColor(206, 43, 55));
}

void France(QPainter& p, const QRectF& r) {
  VerticalThirds(p, r, QColor(0, 85, 164), QColor(244, 245, 240), QColor(239, 65, 53));
}

void Germany(QPainter& p, const QRectF& r) {
  const qreal h = r.height() / 3;
  p.fillRect(QRectF(r.left(), r.top(), r.width(), h), QColor(20, 20, 20));
  p.fillRect(QRectF(r.left(), r.top() + h, r.width(), h), QColor(221, 0, 0));
  p.fillRect(QRectF(r.left(), r.top() + 2 * h, r.width(), r.height() - 2 * h), QColor(255, 206, 0));
}

void Spain(QPainter& p, const QRectF& r) {
  // Red, yellow twice as wide, red.
  const qreal q = r.height() / 4;
  // The yellow band runs from q to 3q, which is 15 to 45 on a 60-pixel field.
  p.fillRect(r, QColor(170, 21, 27));
  p.fillRect(QRectF(r.left(), r.top() + q, r.width(), 2 * q), QColor(241, 191, 0));
}

// Entries are indexed by language index, so this order must stay Britain, Italy, France, Germany,
// Spain.
constexpr std::array<Draw, flags::kCount> kFlags = {Britain, Italy, France, Germany, Spain};
}  // namespace

namespace flags {

QPixmap Picture(int index, QSize box, qreal devicePixelRatio) {
  // A null result here makes Icon return an empty icon.
  if (index < 0 || index >= kCount || box.isEmpty() || devicePixelRatio <= 0) return {};
  QPixmap pixmap(box * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  // The largest 3:2 field the box holds, on whole pixels so the edges stay sharp.
  qreal w = box.width(), h = w * 2 / 3;
  if (h > box.height()) {
    h = box.height();
    w = h * 3 / 2;
  }
  const QRectF field(qRound((box.width() - w) / 2), qRound((box.height() - h) / 2), qRound(w), qRound(h));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  kFlags[index](p, field);
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.setBrush(Qt::NoBrush);
  // The outline is inset half a pixel so the 1-pixel line falls inside the field.
  p.drawRect(field.adjusted(0.5, 0.5, -0.5, -0.5));
  return pixmap;
}

QIcon Icon(int index, QSize box) {
  QIcon icon;
  // If a pixmap fails, Icon returns an empty icon rather than a partly filled one.
  for (qreal dpr : {1.0, 2.0}) {
    const QPixmap pixmap = Picture(index, box, dpr);
    if (pixmap.isNull()) return {};
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace flags
