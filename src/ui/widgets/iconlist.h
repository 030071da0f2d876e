#pragma once
// The main window's picture list. Trees, buttons and status-bar panels name
// their pictures by number (state/pictures.h); every picture is drawn here in
// code, 16x16 and sharp on high-density screens. The application's own mark (window icon,
// splash and About logo) is drawn here too.
//
// Pictures are made once and kept until the application ends; use them from
// the GUI thread only.
#include <QIcon>
#include <QPixmap>
#include <span>

#include "state/pictures.h"

class IconList {
 public:
  static constexpr int kSize = 16;

  IconList() = delete;

  // The numbers that have a picture, ascending.
  static std::span<const int> Numbers();
  static bool Has(int number);
  // A picture of kSize x kSize logical pixels at a device pixel ratio; null
  // for a number without a picture.
  static QPixmap Pixmap(int number, qreal devicePixelRatio = 1.0);
  // The picture at 1x and 2x, each drawn the first time a request needs it;
  // an empty icon for a number without a picture.
  static QIcon Icon(int number);

  // The application's mark, offered at the usual window-icon sizes (16 to
  // 256). Made once; each size is drawn the first time it is asked for.
  static QIcon AppIcon();
  // The mark as a square of `side` logical pixels, for the splash and About boxes.
  static QPixmap ProductLogo(int side, qreal devicePixelRatio = 1.0);
};
