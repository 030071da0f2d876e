/*
 * Draws the brand pictures: a logo sheet with a gradient ground, the edition's title and, on every
 * row except the brand-less one, the product logo; and one window icon per row. LogoList and
 * IconsList register one maker per row under Keys(), so a picture is drawn only when the list
 * first asks for it. Keys() is indexed by row, so it must hold kRows entries in row order.
 */
#include "mainwindow/brandpictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include "app/edition.h"
#include "ui/widgets/iconlist.h"

namespace {
// This is the row of "NoLogo" in Keys(). That row draws only the title, centred above the band.
constexpr int kNoLogoRow = 3;
const QColor kTitleInk(23, 74, 120);
const QColor kFrame(127, 140, 151);
}  // namespace

namespace brandpictures {

const QStringList& Keys() {
  static const QStringList keys = {"Zor", "Tamsu", "softLark", "NoLogo", "Jem", "Rud"};
  return keys;
}

QPixmap Logo(int row, qreal devicePixelRatio) {
  // Rows outside 0..kRows-1 and a non-positive ratio give a null pixmap before any drawing.
  if (row < 0 || row >= kRows || devicePixelRatio <= 0) return {};
  const QSize size = kSheetSize;
  // The pixmap is sized in device pixels while painting uses logical coordinates. For example,
  // 616x517 at ratio 2 gives 1232x1034 pixels.
  QPixmap sheet(size * devicePixelRatio);
  sheet.setDevicePixelRatio(devicePixelRatio);
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient ground(0, 0, 0, size.height());
  ground.setColorAt(0, Qt::white);
  ground.setColorAt(1, QColor(222, 232, 241));
  p.fillRect(QRect(QPoint(0, 0), size), ground);
  // A quiet band under the title keeps the lower part from looking empty.
  p.fillRect(QRect(0, size.height() - 96, size.width(), 6), QColor(47, 134, 200, 60));

  // The version label sits over the top centre (about y 49..69): keep it clear.
  const QString title = LoadEdition(row).AppTitle;
  QFont font(QStringLiteral("Tahoma"));
  font.setBold(true);
  font.setPixelSize(34);
  p.setFont(font);
  p.setPen(kTitleInk);
  if (row == kNoLogoRow) {
    p.drawText(QRect(0, 0, size.width(), size.height() - 96), Qt::AlignCenter, title);
  } else {
    // The logo is centred across the width and runs from y 104 to 284. The title sits in the band
    // from y 300, below the logo.
    constexpr int side = 180;
    p.drawPixmap(QPoint((size.width() - side) / 2, 104), IconList::ProductLogo(side, devicePixelRatio));
    p.drawText(QRect(0, 300, size.width(), 60), Qt::AlignCenter, title);
  }

  p.setPen(QPen(kFrame, 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel offset puts the 1-pixel frame on whole pixels along the outer edge.
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
  return sheet;
}

QIcon Icon(int row) {
  // Every valid row gives the same icon.
  if (row < 0 || row >= kRows) return {};
  // The mark is the configurator's own, whatever brand the edition carries.
  return IconList::AppIcon();
}

ImageList<QPixmap> LogoList(qreal devicePixelRatio) {
  ImageList<QPixmap> list;
  for (int row = 0; row < kRows; ++row)
    list.Add(Keys()[row], [row, devicePixelRatio] { return Logo(row, devicePixelRatio); });
  return list;
}

ImageList<QIcon> IconsList() {
  ImageList<QIcon> list;
  for (int row = 0; row < kRows; ++row) list.Add(Keys()[row], [row] { return Icon(row); });
  return list;
}

}  // namespace brandpictures
