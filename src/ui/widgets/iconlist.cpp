/*
 * Draws a fixed set of small pictures and the application's mark with QPainter, keyed by picture
 * numbers. A constant table maps each number to a drawing function that paints in a 16-unit box,
 * sharing one palette and a few stroke and gradient helpers. IconList::Pixmap renders one picture
 * on a transparent canvas at a given device pixel ratio. IconList::Icon wraps a number in a
 * GlyphEngine that draws its 1x and 2x pixmaps only when first asked, and keeps one icon per
 * number in a hash. AppIcon does the same for the mark, one pixmap per requested side; both caches
 * are deleted by post routines when the application object is destroyed.
 */
#include "ui/widgets/iconlist.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <array>
#include <optional>

namespace {
// One calm family of colours for every glyph.
const QColor kInk(55, 71, 79);
const QColor kSteel(96, 125, 139);
const QColor kMist(207, 216, 220);
const QColor kBlue(41, 121, 194);
const QColor kGreen(46, 158, 82);
const QColor kRed(211, 63, 58);
const QColor kAmber(232, 160, 32);
const QColor kGold(214, 168, 52);
const QColor kIndigo(63, 81, 181);
const QColor kWarmLight(255, 213, 79);

// Round caps and joins, so the short strokes of a 16-unit glyph end and bend without sharp
// corners.
QPen Stroke(const QColor& color, qreal width) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient runs along y in the painter's current coordinates, so after a translate or rotate
// it follows the moved box, as the satellite bowl's -1..3 range does.
QLinearGradient Vertical(qreal top, qreal bottom, const QColor& from, const QColor& to) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  return g;
}

// ---- link status: a coloured disc with a white sign ----

void Disc(QPainter& p, const QColor& color) {
  // The highlight sits up and left of the disc's centre (8, 8); radius 9 reaches past the disc's
  // 6.5 so the whole disc is covered.
  QRadialGradient g(QPointF(6, 5), 9);
  g.setColorAt(0, color.lighter(125));
  g.setColorAt(1, color.darker(110));
  p.setPen(QPen(color.darker(140), 1));
  p.setBrush(g);
  p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
}

void Offline(QPainter& p) {
  Disc(p, kRed);
  p.setPen(Stroke(Qt::white, 1.8));
  p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
  p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

void Sending(QPainter& p) {
  Disc(p, kBlue);
  p.setPen(Stroke(Qt::white, 1.7));
  p.drawLine(QPointF(4.5, 8), QPointF(10.8, 8));
  // The arrowhead's tip at x 11 lies just past the shaft's end at 10.8, so the round caps of both
  // meet in one point.
  const QPointF head[] = {{8, 5.2}, {11, 8}, {8, 10.8}};
  p.drawPolyline(head, 3);
}

void AwaitingReply(QPainter& p) {
  Disc(p, kAmber);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  for (qreal x : {5.0, 8.0, 11.0}) p.drawEllipse(QPointF(x, 8), 1.2, 1.2);
}

void Good(QPainter& p) {
  Disc(p, kGreen);
  p.setPen(Stroke(Qt::white, 1.8));
  const QPointF tick[] = {{4.8, 8.2}, {7.2, 10.5}, {11.2, 5.8}};
  p.drawPolyline(tick, 3);
}

// Draws nothing: the pixmap stays transparent, yet the number is still known to Has and Icon.
void Empty(QPainter&) {}

// ---- tree nodes ----

void Placeholder(QPainter& p) {
  p.setPen(QPen(kSteel, 1));
  p.setBrush(Vertical(2, 14, QColor(240, 243, 245), kMist));
  p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
  QPainterPath wave(QPointF(3.5, 8.5));
  wave.cubicTo(5.5, 3.5, 7, 3.5, 8, 8);
  wave.cubicTo(9, 12.5, 10.5, 12.5, 12.5, 7.5);
  p.setPen(Stroke(kBlue, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

void Satellite(QPainter& p) {
  p.setPen(Stroke(kInk, 1.4));
  p.drawLine(QPointF(5.5, 10.5), QPointF(5, 14.5));
  p.drawLine(QPointF(2.5, 14.5), QPointF(8.5, 14.5));
  p.setPen(Stroke(kSteel, 1.2));
  p.drawLine(QPointF(7, 8.5), QPointF(11.5, 4));
  p.save();
  p.translate(7, 8.5);
  p.rotate(40);  // the bowl opens to the upper right
  // A closed half-lens from (-6, 0) to (6, 0) bulging downwards around the translated origin, then
  // turned by the rotation above.
  QPainterPath bowl(QPointF(-6, 0));
  bowl.quadTo(0, 5.5, 6, 0);
  bowl.closeSubpath();
  p.setPen(QPen(kInk, 1));
  p.setBrush(Vertical(-1, 3, Qt::white, kMist));
  p.drawPath(bowl);
  // Restoring drops the translate and rotate, so the feed's dot is placed in plain box units
  // again.
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(12, 3.5), 1.5, 1.5);
}

void Television(QPainter& p) {
  p.setPen(Stroke(kSteel, 1.1));
  p.drawLine(QPointF(8, 4.5), QPointF(5, 1));
  p.drawLine(QPointF(8, 4.5), QPointF(11, 1));
  p.setPen(Stroke(kInk, 1.2));
  p.drawLine(QPointF(4.5, 13.5), QPointF(4, 15));
  p.drawLine(QPointF(11.5, 13.5), QPointF(12, 15));
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  // The body is drawn after the legs and antennae so it covers their inner ends.
  p.drawRoundedRect(QRectF(1, 4, 14, 10), 1.5, 1.5);
  p.setBrush(Vertical(5.5, 12.5, QColor(120, 190, 240), QColor(31, 100, 168)));
  p.drawRoundedRect(QRectF(2.5, 5.5, 11, 7), 0.8, 0.8);
}

void FilmStrip(QPainter& p) {
  p.fillRect(QRect(2, 1, 12, 14), kInk);
  for (int y : {2, 5, 8, 11}) {
    p.fillRect(QRect(3, y, 1, 2), Qt::white);
    p.fillRect(QRect(12, y, 1, 2), Qt::white);
  }
  p.fillRect(QRect(5, 2, 6, 5), Vertical(2, 7, QColor(140, 200, 240), QColor(63, 143, 210)));
  p.fillRect(QRect(5, 9, 6, 5), Vertical(9, 14, QColor(140, 200, 240), QColor(63, 143, 210)));
}

void Loudspeaker(QPainter& p) {
  const QPointF cone[] = {{2, 6}, {5, 6}, {9, 2.5}, {9, 13.5}, {5, 10}, {2, 10}};
  p.setPen(QPen(kInk, 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.setBrush(Vertical(2, 14, kMist, kSteel));
  p.drawPolygon(cone, 6);
  p.setPen(Stroke(kBlue, 1.3));
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree: a start of -45 with a sweep of 90 gives a quarter arc
  // centred on the right, around the cone's mouth at (9, 8).
  for (qreal r : {2.8, 5.3}) p.drawArc(QRectF(9 - r, 8 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
}

void DataChip(QPainter& p) {
  p.setPen(Stroke(kSteel, 1.2));
  for (qreal at : {5.5, 8.0, 10.5}) {
    p.drawLine(QPointF(at, 1.5), QPointF(at, 3.5));
    p.drawLine(QPointF(at, 12.5), QPointF(at, 14.5));
    p.drawLine(QPointF(1.5, at), QPointF(3.5, at));
    p.drawLine(QPointF(12.5, at), QPointF(14.5, at));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.2, 1.2);
  p.setBrush(kMist);
  p.drawEllipse(QPointF(5.8, 5.8), 0.9, 0.9);
}

// A padlock in the 16-unit box; with a halo it stays readable drawn over another glyph.
void PadlockShape(QPainter& p, bool halo) {
  QPainterPath shackle(QPointF(4.5, 8));
  shackle.lineTo(4.5, 5.5);
  // Starting at 180 degrees and sweeping -180 traces the top half of the 7-unit circle, from (4.5,
  // 5.5) over the top to (11.5, 5.5).
  shackle.arcTo(QRectF(4.5, 2, 7, 7), 180, -180);
  shackle.lineTo(11.5, 8);
  const QRectF body(2.5, 7.5, 11, 7.5);
  p.setBrush(Qt::NoBrush);
  // The halo is a wide white stroke under the shackle and a body grown by 1.5 on each side, drawn
  // before the lock so it separates the lock from the picture beneath.
  if (halo) {
    p.setPen(Stroke(Qt::white, 4.5));
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(body.adjusted(-1.5, -1.5, 1.5, 1.5), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
  }
  p.setPen(Stroke(kSteel, 1.8));
  p.drawPath(shackle);
  p.setPen(QPen(kGold.darker(160), 1));
  p.setBrush(Vertical(body.top(), body.bottom(), kGold.lighter(130), kGold.darker(110)));
  p.drawRoundedRect(body, 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(8, 10.5), 1.3, 1.3);
  p.drawRect(QRectF(7.4, 10.5, 1.2, 2.6));
}

void SmallPadlock(QPainter& p) {
  p.save();
  p.translate(7, 6.5);
  // With the translate, a point (x, y) lands at (7 + 0.6x, 6.5 + 0.6y): the body's 2.5..13.5 by
  // 7.5..15 becomes about 8.5..15.1 by 11..15.5, the lower right corner.
  p.scale(0.6, 0.6);
  PadlockShape(p, true);
  p.restore();
}

void ScrambledVideo(QPainter& p) {
  // The lock is drawn second so it lies over the base picture.
  FilmStrip(p);
  SmallPadlock(p);
}

void ScrambledRadio(QPainter& p) {
  Loudspeaker(p);
  SmallPadlock(p);
}

void Padlock(QPainter& p) { PadlockShape(p, false); }

// ---- service commands: a list with a badge ----

enum class Badge { Plus, Minus, Cross };

void ListWithBadge(QPainter& p, const QColor& color, Badge badge) {
  // Three bullets and three lines, the last one short, leaving the lower right free for the badge
  // disc of radius 3.8 at (12, 12).
  for (int y : {3, 7, 11}) p.fillRect(QRect(1, y, 2, 2), kSteel);
  p.fillRect(QRect(4, 3, 10, 2), kSteel);
  p.fillRect(QRect(4, 7, 10, 2), kSteel);
  p.fillRect(QRect(4, 11, 4, 2), kSteel);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(color);
  p.drawEllipse(QPointF(12, 12), 3.8, 3.8);
  p.setPen(Stroke(Qt::white, 1.4));
  // Cross returns early; Minus draws only the horizontal bar and Plus adds the vertical one.
  if (badge == Badge::Cross) {
    p.drawLine(QPointF(10.4, 10.4), QPointF(13.6, 13.6));
    p.drawLine(QPointF(13.6, 10.4), QPointF(10.4, 13.6));
    return;
  }
  p.drawLine(QPointF(9.8, 12), QPointF(14.2, 12));
  if (badge == Badge::Plus) p.drawLine(QPointF(12, 9.8), QPointF(12, 14.2));
}

void AddService(QPainter& p) { ListWithBadge(p, kGreen, Badge::Plus); }
void RemoveService(QPainter& p) { ListWithBadge(p, kRed, Badge::Minus); }
void RemoveAllService(QPainter& p) { ListWithBadge(p, kRed, Badge::Cross); }

// ---- steps of a longer operation ----

void StepDone(QPainter& p) {
  p.setPen(Stroke(kGreen, 2.6));
  const QPointF tick[] = {{2.5, 8.5}, {6.2, 12.2}, {13.5, 3.8}};
  p.drawPolyline(tick, 3);
}

void StepFailed(QPainter& p) {
  p.setPen(Stroke(kRed, 2.6));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// An arc of the circle around (8, 8), counter-clockwise, ending in an arrowhead.
void ArcArrow(QPainter& p, qreal startDegrees, qreal sweepDegrees) {
  constexpr qreal r = 5.2;
  const QRectF box(8 - r, 8 - r, 2 * r, 2 * r);
  p.setPen(Stroke(kBlue, 1.7));
  p.setBrush(Qt::NoBrush);
  p.drawArc(box, int(startDegrees * 16), int(sweepDegrees * 16));
  const qreal end = qDegreesToRadians(startDegrees + sweepDegrees);
  // Screen y grows downwards, so the sine is subtracted to keep angles counter-clockwise as
  // drawArc reads them.
  const QPointF tip(8 + r * qCos(end), 8 - r * qSin(end));
  const QPointF along(-qSin(end), -qCos(end));  // direction of travel on screen
  // A quarter turn of the travel direction; the head is the tip pushed 2.2 forwards plus two
  // corners 2.2 to either side. For 40 + 125 the end is at 165 degrees, near the circle's left.
  const QPointF across(along.y(), -along.x());
  const QPointF head[] = {tip + along * 2.2, tip + across * 2.2, tip - across * 2.2};
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(head, 3);
}

void StepRunning(QPainter& p) {
  // Two 125-degree arcs starting 180 degrees apart leave two 55-degree gaps, so the arrows chase
  // each other round the centre.
  ArcArrow(p, 40, 125);
  ArcArrow(p, 220, 125);
}

void OutputOnly(QPainter& p) {
  QPainterPath plus;
  plus.setFillRule(Qt::WindingFill);  // the crossing stays filled
  plus.addRect(QRectF(6, 2, 4, 12));
  plus.addRect(QRectF(2, 6, 12, 4));
  // Simplifying merges the two rectangles into one outline before it is filled with the gradient.
  p.fillPath(plus.simplified(), Vertical(2, 14, kGreen.lighter(125), kGreen.darker(110)));
}

// ---- modes ----

void Hotel(QPainter& p) {
  p.fillRect(QRect(2, 2, 12, 13), Vertical(2, 15, kMist, kSteel));
  p.fillRect(QRect(1, 1, 14, 2), kInk);
  for (int y : {4, 7, 10}) {
    p.fillRect(QRect(4, y, 2, 2), kWarmLight);
    p.fillRect(QRect(10, y, 2, 2), kWarmLight);
  }
  // The middle column has only two windows; the door below takes the third place.
  for (int y : {4, 7}) p.fillRect(QRect(7, y, 2, 2), kWarmLight);
  p.fillRect(QRect(7, 11, 2, 4), kInk);
}

void HotelSmall(QPainter& p) {
  p.fillRect(QRect(3, 3, 10, 12), Vertical(3, 15, kBlue.lighter(115), kBlue.darker(115)));
  p.fillRect(QRect(2, 2, 12, 2), kInk);
  p.fillRect(QRect(5, 6, 2, 7), Qt::white);
  p.fillRect(QRect(9, 6, 2, 7), Qt::white);
  p.fillRect(QRect(7, 9, 2, 2), Qt::white);
}

void Parental(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kIndigo);
  p.drawEllipse(QPointF(5.5, 4), 2.3, 2.3);
  QPainterPath adult(QPointF(1.5, 15));
  adult.lineTo(1.5, 10.5);
  adult.quadTo(1.5, 7, 5.5, 7);
  adult.quadTo(9.5, 7, 9.5, 10.5);
  adult.lineTo(9.5, 15);
  adult.closeSubpath();
  p.drawPath(adult);
  // The child is drawn after the adult with a white outline, so it stays apart where the two
  // bodies overlap at x 9..9.5.
  const QColor child = kIndigo.lighter(150);
  QPainterPath small(QPointF(9, 15));
  small.lineTo(9, 12.8);
  small.quadTo(9, 10.3, 11.5, 10.3);
  small.quadTo(14, 10.3, 14, 12.8);
  small.lineTo(14, 15);
  small.closeSubpath();
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(child);
  p.drawPath(small);
  p.drawEllipse(QPointF(11.5, 7.6), 1.9, 1.9);
}

// ---- the application's mark, in a 64-unit box ----

void Mark(QPainter& p, qreal side) {
  // Scales the 64-unit drawing to `side`: side 16 gives a factor of 0.25.
  p.scale(side / 64.0, side / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(2, 62, QColor(47, 134, 200), QColor(23, 74, 120)));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
  const QPointF source(32, 36);
  int alpha = 255;
  // Three arcs above the source, each 80 degrees wide from 50 degrees and so centred straight up,
  // fading from alpha 255 to 200 to 145.
  for (qreal r : {9.0, 17.0, 25.0}) {
    p.setPen(Stroke(QColor(255, 255, 255, alpha), 4.5));
    p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 50 * 16, 80 * 16);
    alpha -= 55;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(source, 4, 4);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawRoundedRect(QRectF(14, 44, 36, 11), 2.5, 2.5);
  p.setBrush(QColor(60, 200, 110));
  p.drawEllipse(QPointF(20, 49.5), 2, 2);
  p.setBrush(QColor(105, 188, 233));
  p.drawEllipse(QPointF(26, 49.5), 2, 2);
  p.setPen(Stroke(QColor(23, 74, 120), 1.6));
  p.drawLine(QPointF(32, 49.5), QPointF(45, 49.5));
}

using Glyph = void (*)(QPainter&);
struct Entry {
  int number;
  Glyph draw;
};
// Entries are kept in ascending order of number; the static_assert below stops the build
// otherwise, so Numbers hands out a sorted list.
constexpr std::array<Entry, 24> kGlyphs = {{
    {picture::kOffline, Offline},
    {picture::kSending, Sending},
    {picture::kAwaitingReply, AwaitingReply},
    {picture::kGood, Good},
    {picture::kEmpty, Empty},
    {picture::kPlaceholder, Placeholder},
    {picture::kSatellite, Satellite},
    {picture::kTelevision, Television},
    {picture::kVideo, FilmStrip},
    {picture::kRadio, Loudspeaker},
    {picture::kData, DataChip},
    {picture::kScrambledVideo, ScrambledVideo},
    {picture::kScrambledRadio, ScrambledRadio},
    {picture::kAddService, AddService},
    {picture::kRemoveService, RemoveService},
    {picture::kRemoveAllService, RemoveAllService},
    {picture::kStepDone, StepDone},
    {picture::kStepFailed, StepFailed},
    {picture::kStepRunning, StepRunning},
    {picture::kPadlock, Padlock},
    {picture::kOutputOnly, OutputOnly},
    {picture::kHotel, Hotel},
    {picture::kParental, Parental},
    {picture::kHotelSmall, HotelSmall},
}};

// Copies the numbers out of the table at compile time so their order can be checked.
constexpr std::array<int, kGlyphs.size()> NumbersOf() {
  std::array<int, kGlyphs.size()> numbers{};
  for (size_t i = 0; i < kGlyphs.size(); ++i) numbers[i] = kGlyphs[i].number;
  return numbers;
}
constexpr std::array<int, kGlyphs.size()> kNumbers = NumbersOf();
static_assert(std::is_sorted(kNumbers.begin(), kNumbers.end()));

// A linear search over the table; nullptr for an unknown number, which Has and Pixmap test.
Glyph Find(int number) {
  for (const Entry& e : kGlyphs)
    if (e.number == number) return e.draw;
  return nullptr;
}

QPixmap Canvas(qreal side, qreal dpr) {
  // Device pixels are rounded up: side 16 at ratio 1.5 gives 24, at 1.25 gives 20.
  QPixmap pixmap(QSize(qCeil(side * dpr), qCeil(side * dpr)));
  pixmap.setDevicePixelRatio(dpr);
  // Transparent, so the parts a glyph leaves unpainted show whatever lies beneath.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A picture as an icon of its 1x and 2x pixmaps, each drawn only when a
// request needs it. Requests of at most kSize x kSize device pixels are
// served by the 1x pixmap alone, as the full icon would choose it; anything
// else, or any change to the icon, goes to the full icon.
class GlyphEngine final : public QIconEngine {
 public:
  explicit GlyphEngine(int number) : number_(number) {}

  // As a pixmap icon paints: the pixmap for the rectangle in the device's pixels.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    // Without a paint device the application's ratio stands in.
    const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, state, dpr));
  }
  // The size of the pixmap a request gets: every mode and state is drawn
  // from the same pixmaps, at their size or shrunk to fit.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // Asking for the pixmap itself draws the 1x or full pixmaps on first use; the requested mode
    // and state do not change the size.
    return pixmap(size, QIcon::Normal, QIcon::Off).size();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // Drawn at scale 1.0 from the icon pick chooses: the 1x-only icon for small requests, else the
    // full one.
    return pick(size).pixmap(size, 1.0, mode, state);
  }
  // A request above 1x, `size` in device pixels: the full icon's own answer
  // to the logical size it came from (above 1x the rounding undoes itself).
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    // Written as a negation so a ratio of 1 or below, or one that is no number, takes the 1x path.
    if (!(scale > 1.0)) return pixmap(size, mode, state);
    // The size goes back to logical units: 32 x 32 device pixels at scale 2 asks the full icon for
    // 16 x 16 at 2, which picks the 2x pixmap.
    return full().pixmap(size / scale, scale, mode, state);
  }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
    full().addPixmap(pixmap, mode, state);
    // From now on every request goes to the full icon, since the small one lacks the added
    // pixmaps.
    changed_ = true;
  }
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    full().addFile(fileName, size, mode, state);
    changed_ = true;
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return full().availableSizes(mode, state);
  }
  // Never null: Icon only makes engines for numbers the table knows.
  bool isNull() override { return false; }
  // The copy takes the cached pixmaps and icons along, so a clone does not draw them again.
  QIconEngine* clone() const override { return new GlyphEngine(*this); }

 private:
  QPixmap& one() {
    if (one_.isNull()) one_ = IconList::Pixmap(number_, 1.0);
    return one_;
  }
  QIcon& full() {
    if (!full_) {
      full_.emplace();
      // The full icon holds the 1x pixmap and a 2x pixmap, and QIcon chooses between them by size.
      full_->addPixmap(one());
      full_->addPixmap(IconList::Pixmap(number_, 2.0));
    }
    return *full_;
  }
  QIcon& pick(const QSize& size) {
    // Requests larger in area than kSize squared, or any after a change, go to the full icon.
    if (changed_ || size.width() * size.height() > IconList::kSize * IconList::kSize) return full();
    if (!small_) {
      small_.emplace();
      // Holding only the 1x pixmap, the small icon shrinks it rather than picking the 2x one.
      small_->addPixmap(one());
    }
    return *small_;
  }

  int number_;
  bool changed_ = false;
  QPixmap one_;
  std::optional<QIcon> small_, full_;
};

// Icons live until the application object goes, not past it.
QHash<int, QIcon>* iconCache = nullptr;
// Registered with qAddPostRoutine, so it runs when the application object is destroyed; a later
// Icon call starts a fresh cache.
void DropIconCache() {
  delete iconCache;
  iconCache = nullptr;
}
}  // namespace

std::span<const int> IconList::Numbers() { return kNumbers; }

bool IconList::Has(int number) { return Find(number) != nullptr; }

// Draws anew on each call; the icons keep what they draw, this does not.
QPixmap IconList::Pixmap(int number, qreal devicePixelRatio) {
  const Glyph draw = Find(number);
  // A null pixmap for an unknown number or a ratio that is not positive.
  if (!draw || devicePixelRatio <= 0) return {};
  QPixmap pixmap = Canvas(kSize, devicePixelRatio);
  QPainter p(&pixmap);
  // Antialiasing, as the glyphs use fractional coordinates.
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return pixmap;
}

QIcon IconList::Icon(int number) {
  if (!Has(number)) return {};
  if (!iconCache) {
    iconCache = new QHash<int, QIcon>;
    // The post routine is registered once, together with the hash's creation.
    qAddPostRoutine(DropIconCache);
  }
  auto it = iconCache->find(number);
  if (it == iconCache->end()) {
    // QIcon copies share their engine, so every caller of the same number uses one engine and the
    // pixmaps it has drawn.
    it = iconCache->insert(number, QIcon(new GlyphEngine(number)));
  }
  return *it;
}

QPixmap IconList::ProductLogo(int side, qreal devicePixelRatio) {
  // A null pixmap for a side or ratio that is not positive.
  if (side <= 0 || devicePixelRatio <= 0) return {};
  QPixmap pixmap = Canvas(side, devicePixelRatio);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  Mark(p, side);
  return pixmap;
}

namespace {
// Only what availableSizes reports; pixmap draws any side it is asked for.
constexpr std::array<int, 7> kAppIconSides = {16, 24, 32, 48, 64, 128, 256};

// The application's mark as an icon that draws a size only when it is asked
// for (a window icon the platform never shows costs nothing) and keeps it.
class MarkEngine final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Without a paint device the ratio falls back to 1, unlike GlyphEngine's fallback.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap pixmap = this->pixmap(rect.size() * dpr, mode, state);
    // The ratio is set so drawPixmap treats the pixmap as logical size and fills `rect` without
    // scaling it again.
    pixmap.setDevicePixelRatio(dpr);
    painter->drawPixmap(rect, pixmap);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // Always square: the smaller side, so 32 x 24 gives 24 x 24.
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    auto it = made_.find(side);
    // Each side is drawn once and kept for the engine's life; mode and state do not change it.
    if (it == made_.end()) it = made_.insert(side, IconList::ProductLogo(side));
    return *it;
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : kAppIconSides) sizes << QSize(side, side);
    return sizes;
  }
  // The key the icon reports for its engine.
  QString key() const override { return QStringLiteral("configurator-mark"); }
  QIconEngine* clone() const override { return new MarkEngine(*this); }
  bool isNull() override { return false; }

 private:
  QHash<int, QPixmap> made_;
};

QIcon* appIcon = nullptr;
void DropAppIcon() {
  delete appIcon;
  appIcon = nullptr;
}
}  // namespace

QIcon IconList::AppIcon() {
  // One icon for the whole run: every window that shows the mark shares it.
  if (!appIcon) {
    // The post routine is registered once, when the icon is made, and deletes it with the
    // application object.
    appIcon = new QIcon(new MarkEngine);
    qAddPostRoutine(DropAppIcon);
  }
  return *appIcon;
}
