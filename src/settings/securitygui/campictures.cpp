/*
 * Draws a module card for an entry of the known-CAM table on a transparent pixmap. The card is a
 * rounded gradient in a tint of its own, with a dark connector strip and gold pins on the left, a
 * slot on the right and a white label. The label shows the entry's friendly name, or a large
 * question mark for the unknown entry.
 */
#include "settings/securitygui/campictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "settings/ciview.h"

namespace securitygui {

QPixmap CamPicture(int entry) {
  const auto& cams = settings::KnownCams();
  // Entries are 1-based. Zero, negative values and anything past the table end give a null pixmap.
  if (entry < 1 || entry > static_cast<int>(cams.size())) return {};
  const bool unknown = entry == settings::kUnknownCamPicture;
  // A hue of its own per entry, far enough from the neighbours to tell apart.
  const QColor tint = unknown ? QColor(150, 150, 150) : QColor::fromHsv((entry * 47) % 360, 150, 190);

  QPixmap pm(kCamPictureWidth, kCamPictureHeight);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);

  // The card, with its connector edge on the left.
  const QRectF card(14, 6, 180, 108);
  QLinearGradient body(card.topLeft(), card.bottomLeft());
  body.setColorAt(0, tint.lighter(135));
  body.setColorAt(1, tint.darker(120));
  p.setPen(QPen(tint.darker(180), 1.5));
  p.setBrush(body);
  p.drawRoundedRect(card, 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 60));
  p.drawRect(QRectF(4, 16, 12, 88));
  p.setBrush(QColor(212, 175, 55));
  // Pins start at y = 20, 26 and so on up to 98, which makes 14 pins.
  for (int y = 20; y < 100; y += 6) p.drawRect(QRectF(6, y, 8, 3));

  // The smart-card slot and the label.
  p.setBrush(QColor(40, 40, 40, 160));
  p.drawRoundedRect(QRectF(card.right() - 16, 30, 8, 60), 3, 3);
  const QRectF label(32, 24, 136, 72);
  p.setBrush(QColor(255, 255, 255, 225));
  p.drawRoundedRect(label, 5, 5);

  p.setPen(tint.darker(200));
  QFont f = p.font();
  f.setBold(true);
  if (unknown) {
    f.setPixelSize(48);
    p.setFont(f);
    p.drawText(label, Qt::AlignCenter, QStringLiteral("?"));
  } else {
    f.setPixelSize(15);
    p.setFont(f);
    p.drawText(label.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap,
               cams[static_cast<std::size_t>(entry - 1)].friendlyName);
  }
  // The painter must finish before the pixmap is returned.
  p.end();
  return pm;
}

}  // namespace securitygui
