/*
 * Paints the settings dialogs' pictures with QPainter on transparent pixmaps. SettingsPicture
 * checks the number against PictureCount, sizes a canvas by list and number, and hands the painter
 * to one drawing routine. Working-mode pictures 1 to 5 are spectra and 6 is the antenna and dish;
 * table mode draws a house or a hotel, and parental mode a padlock or a shield. All drawing uses
 * logical coordinates within the picture's size, while the device pixel ratio only sets the
 * pixmap's resolution.
 */
#include "settings/settingspictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace settings {
namespace {

const QColor kInk(55, 71, 79);
const QColor kSteel(96, 125, 139);
const QColor kMist(207, 216, 220);
const QColor kPaper(250, 251, 252);
const QColor kBlue(41, 121, 194);
const QColor kTeal(0, 137, 123);
const QColor kAmber(232, 160, 32);
const QColor kGreen(46, 158, 82);
const QColor kRed(211, 63, 58);

// The pixmap holds size times dpr pixels and carries dpr, so painting in logical units fills it;
// e.g. 132x66 at 2.0 gives 264x132 pixels. It starts transparent, so only the drawn shapes show.
QPixmap canvas(QSize size, qreal dpr) {
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  return pm;
}

// Round caps and joins for every outline drawn with this pen.
QPen stroke(const QColor& c, qreal w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// ---- spectra: a frequency axis with one or two channel blocks ----

constexpr QSize kSpectrumSize(132, 66);

void axes(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  // The paper background card, inset half a pixel on each side and drawn without an outline.
  p.drawRoundedRect(QRectF(0.5, 0.5, kSpectrumSize.width() - 1, kSpectrumSize.height() - 1), 4, 4);
  p.setPen(stroke(kMist, 1));
  // Grid lines every 14 px from x=16 while x < 124: 16, 30, 44, 58, 72, 86, 100 and 114, eight
  // lines.
  for (int x = 16; x < kSpectrumSize.width() - 8; x += 14) p.drawLine(QPointF(x, 10), QPointF(x, 54));
  p.setPen(stroke(kInk, 1.4));
  // The frequency axis at y=56 and the level axis at x=10.
  p.drawLine(QPointF(8, 56), QPointF(kSpectrumSize.width() - 8, 56));
  p.drawLine(QPointF(10, 8), QPointF(10, 58));
  // A low noise floor along the axis.
  QPainterPath noise;
  noise.moveTo(10, 53);
  // The wobble (x*7 % 5)*0.4 lifts points 0 to 1.6 px above y=53, e.g. x=13 gives 91 % 5 = 1 and
  // y=52.6; points run every 3 px from x=10 to 121.
  for (int x = 10; x <= kSpectrumSize.width() - 10; x += 3) noise.lineTo(x, 53 - (x * 7 % 5) * 0.4);
  p.setPen(stroke(kSteel, 0.8));
  p.drawPath(noise);
}

// A flat-topped channel (OFDM or QAM) between x0 and x1.
void channelBlock(QPainter& p, qreal x0, qreal x1, const QColor& c, qreal top) {
  QPainterPath path;
  // Starts and ends at y=54, just above the axis, so the closed path's base runs along it.
  path.moveTo(x0, 54);
  // The shoulders are 6 px wide on each side, so a flat top needs x1 - x0 above 12.
  path.cubicTo(x0 + 2, top + 6, x0 + 2, top, x0 + 6, top);
  path.lineTo(x1 - 6, top);
  path.cubicTo(x1 - 2, top, x1 - 2, top + 6, x1, 54);
  path.closeSubpath();
  // Vertical gradient from the top down to the base, lighter toward the base.
  QLinearGradient g(0, top, 0, 54);
  g.setColorAt(0, c.lighter(115));
  g.setColorAt(1, c.lighter(170));
  p.setPen(stroke(c.darker(120), 1.2));
  p.setBrush(g);
  p.drawPath(path);
}

// A satellite carrier: a rounded hump with roll-off skirts.
void satCarrier(QPainter& p, qreal x0, qreal x1, const QColor& c) {
  QPainterPath path;
  path.moveTo(x0, 54);
  // The peak sits at the midpoint at y=14, e.g. (30+102)/2 = 66 for the satellite carrier; the
  // control points give wide skirts at the base.
  path.cubicTo(x0 + 14, 54, x0 + 10, 14, (x0 + x1) / 2, 14);
  path.cubicTo(x1 - 10, 14, x1 - 14, 54, x1, 54);
  path.closeSubpath();
  QLinearGradient g(0, 14, 0, 54);
  g.setColorAt(0, c.lighter(110));
  g.setColorAt(1, c.lighter(175));
  p.setPen(stroke(c.darker(120), 1.2));
  p.setBrush(g);
  p.drawPath(path);
}

void mark(QPainter& p, qreal x, const QString& letter) {
  // Sets the painter's font for the rest of this picture.
  QFont f = p.font();
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kInk);
  // The letter is centred on x in a 20x11 box under the axis.
  p.drawText(QRectF(x - 10, 56, 20, 11), Qt::AlignCenter, letter);
}

void spectrum(QPainter& p, int number) {
  axes(p);
  // Numbers 3 and 4 are DVB-C in teal; 1 and 2 take blue, and 5 draws its carrier in amber.
  const bool dvbc = number == 3 || number == 4;
  const QColor c = dvbc ? kTeal : kBlue;
  // DVB-C's QAM channels stand a little higher than DVB-T's.
  const qreal top = dvbc ? 16 : 20;
  // 1 and 3 draw one channel A, 2 and 4 two channels A and B with B a shade darker, and 5 a
  // satellite carrier S; any other number leaves only the axes.
  switch (number) {
    case 1:
    case 3:
      // One channel from 40 to 92, centred at 66 where its mark goes.
      channelBlock(p, 40, 92, c, top);
      mark(p, 66, QStringLiteral("A"));
      break;
    case 2:
    case 4:
      // The marks sit at the block centres: (18+62)/2 = 40 for A and (72+116)/2 = 94 for B.
      channelBlock(p, 18, 62, c, top);
      channelBlock(p, 72, 116, c.darker(112), top);
      mark(p, 40, QStringLiteral("A"));
      mark(p, 94, QStringLiteral("B"));
      break;
    case 5:
      satCarrier(p, 30, 102, kAmber);
      mark(p, 66, QStringLiteral("S"));
      break;
  }
}

// ---- the input picture: an antenna and a dish over a signal wave ----

constexpr QSize kInputSize(40, 32);

void inputPicture(QPainter& p) {
  // Dish.
  p.setPen(stroke(kInk, 1.3));
  p.setBrush(kMist);
  QPainterPath dish;
  // A bowl from (4,6) curving down to (20,24), closed by the straight chord.
  dish.moveTo(4, 6);
  dish.quadTo(4, 24, 20, 24);
  dish.closeSubpath();
  p.drawPath(dish);
  // The feed arm with its amber head at (16,10), then the stand and its foot.
  p.drawLine(QPointF(8, 20), QPointF(16, 10));
  p.setBrush(kAmber);
  p.drawEllipse(QPointF(16, 10), 1.8, 1.8);
  p.drawLine(QPointF(12, 24), QPointF(10, 30));
  p.drawLine(QPointF(10, 30), QPointF(16, 30));
  // Aerial.
  p.setPen(stroke(kInk, 1.3));
  p.drawLine(QPointF(30, 6), QPointF(30, 30));
  // Four elements at y = 8, 12, 16 and 20 with half-widths 7, 5.8, 4.6 and 3.4, widest at the top.
  for (int k = 0; k < 4; ++k) {
    const qreal y = 8 + k * 4;
    const qreal half = 7 - k * 1.2;
    p.drawLine(QPointF(30 - half, y), QPointF(30 + half, y));
  }
  p.setPen(stroke(kBlue, 1.2));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree: this wave runs from 30 to 150 degrees over the
  // aerial.
  p.drawArc(QRectF(21, 0, 18, 10), 30 * 16, 120 * 16);
}

// ---- table mode: a living room television or a hotel ----

constexpr QSize kModeSize(96, 72);

void television(QPainter& p, QRectF r) {
  p.setPen(stroke(kInk, 1.4));
  p.setBrush(kInk);
  p.drawRoundedRect(r, 3, 3);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, kBlue.lighter(150));
  g.setColorAt(1, kBlue);
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  // The screen is inset 3 px inside the dark bezel.
  p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 2, 2);
  p.setPen(stroke(kInk, 1.6));
  // The stand: a 6 px neck down from the bottom centre, then a 20 px foot.
  p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.bottom() + 6));
  p.drawLine(QPointF(r.center().x() - 10, r.bottom() + 6), QPointF(r.center().x() + 10, r.bottom() + 6));
}

void normalMode(QPainter& p) {
  // A house with one set inside.
  p.setPen(stroke(kSteel, 1.6));
  p.setBrush(kPaper);
  QPainterPath house;
  // The roof runs from (10,34) up to (48,6) and down to (86,34); the eaves step in to the walls at
  // 16 and 80, and the floor is at 68.
  house.moveTo(10, 34);
  house.lineTo(48, 6);
  house.lineTo(86, 34);
  house.lineTo(80, 34);
  house.lineTo(80, 68);
  house.lineTo(16, 68);
  house.lineTo(16, 34);
  house.closeSubpath();
  p.drawPath(house);
  // The set spans 28 to 68 across and 34 to 58 down, with its foot at 64, inside the walls.
  television(p, QRectF(28, 34, 40, 24));
}

void hotelMode(QPainter& p) {
  // A building of rooms, each window a set with its own channel.
  p.setPen(stroke(kSteel, 1.6));
  p.setBrush(kPaper);
  p.drawRect(QRectF(14, 6, 68, 62));
  p.setBrush(kSteel);
  // The door, 16x16, at the bottom centre.
  p.drawRect(QRectF(40, 52, 16, 16));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // A 3x3 grid of 14x9 windows: columns at x = 20, 41, 62 and rows at y = 11, 25, 39.
      const QRectF w(20 + col * 21, 11 + row * 14, 14, 9);
      p.setPen(stroke(kInk, 1));
      // The centre window is amber and the others light blue; the bottom-middle cell is skipped
      // where the door stands.
      p.setBrush(row == 1 && col == 1 ? kAmber : kBlue.lighter(140));
      if (row == 2 && col == 1) continue;  // the door
      p.drawRect(w);
    }
  }
  QFont f = p.font();
  f.setPixelSize(9);
  f.setBold(true);
  p.setFont(f);
  p.setPen(kRed);
  // The red HOTEL text sits in the 8 px strip at the top.
  p.drawText(QRectF(14, 0, 68, 8), Qt::AlignCenter, QStringLiteral("HOTEL"));
}

// ---- parental mode: an open padlock or a shield with an age ----

void parentalOff(QPainter& p) {
  // A thick steel shackle, open: the left leg goes down to the body at y=32, while the right leg
  // ends at y=14.
  p.setPen(stroke(kSteel, 4));
  p.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  shackle.moveTo(34, 32);
  shackle.lineTo(34, 20);
  // Sweeps clockwise from 180 to 0 degrees across the top of the 28 px circle, ending at (62,20).
  shackle.arcTo(QRectF(34, 6, 28, 28), 180, -180);
  shackle.lineTo(62, 14);
  p.drawPath(shackle);
  QLinearGradient g(0, 32, 0, 66);
  g.setColorAt(0, kMist);
  g.setColorAt(1, kSteel.lighter(120));
  p.setPen(stroke(kInk, 1.4));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(24, 32, 48, 34), 5, 5);
  // A green tick across the padlock body.
  p.setPen(stroke(kGreen, 3));
  p.drawLine(QPointF(38, 49), QPointF(45, 56));
  p.drawLine(QPointF(45, 56), QPointF(58, 42));
}

void parentalOn(QPainter& p) {
  QPainterPath shield;
  shield.moveTo(48, 4);
  shield.lineTo(78, 14);
  shield.cubicTo(78, 44, 64, 60, 48, 68);
  shield.cubicTo(32, 60, 18, 44, 18, 14);
  shield.closeSubpath();
  QLinearGradient g(0, 4, 0, 68);
  g.setColorAt(0, kRed.lighter(125));
  g.setColorAt(1, kRed.darker(110));
  p.setPen(stroke(kRed.darker(140), 1.6));
  p.setBrush(g);
  p.drawPath(shield);
  QFont f = p.font();
  f.setPixelSize(20);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  // The 18+ text is centred in the shield's upper part in 20 px bold white.
  p.drawText(QRectF(18, 14, 60, 36), Qt::AlignCenter, QStringLiteral("18+"));
}

// Working-mode picture 6 is 40x32 and the rest 132x66; both other lists are 96x72.
QSize sizeOf(PictureList list, int number) {
  switch (list) {
    case PictureList::WorkingMode: return number == 6 ? kInputSize : kSpectrumSize;
    case PictureList::TableMode:
    case PictureList::Parental: return kModeSize;
  }
  // Reached only for a value outside the enum, giving an empty size.
  return {};
}

}  // namespace

// Six working-mode pictures, two in each other list.
int PictureCount(PictureList list) { return list == PictureList::WorkingMode ? 6 : 2; }

QPixmap SettingsPicture(PictureList list, int number, qreal devicePixelRatio) {
  // Numbers out of range, 0 included, return a null pixmap without painting; e.g. TableMode 3
  // fails because 3 > 2.
  if (number < 1 || number > PictureCount(list)) return {};
  QPixmap pm = canvas(sizeOf(list, number), devicePixelRatio);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (list) {
    case PictureList::WorkingMode:
      // Numbers 1 to 5 here are spectra.
      if (number == 6) inputPicture(p);
      else spectrum(p, number);
      break;
    case PictureList::TableMode:
      // After the range check, any number other than 1 is 2.
      if (number == 1) normalMode(p);
      else hotelMode(p);
      break;
    case PictureList::Parental:
      if (number == 1) parentalOff(p);
      else parentalOn(p);
      break;
  }
  return pm;
}

}  // namespace settings
