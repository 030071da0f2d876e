#pragma once
// The main window's picture list. Trees, buttons and status-bar panels name
// their pictures by number; every picture is drawn here in code, 16x16 and
// sharp on high-density screens. The application's own mark (window icon,
// splash and About logo) is drawn here too.
//
// Pictures are made once and kept until the application ends; use them from
// the GUI thread only.
#include <QIcon>
#include <QPixmap>
#include <span>

class IconList {
 public:
  enum Picture : int {
    kOffline = 1,       // link down, or the last command failed
    kSending = 3,       // a command line is being sent
    kAwaitingReply = 4,
    kGood = 5,          // the last reply was good
    kEmpty = 6,         // no indicator
    kPlaceholder = 7,   // the tree's stand-in node (no transponder, waiting, no service)
    kSatellite = 8,
    kTelevision = 9,    // terrestrial input, output root, service already on the output
    kVideo = 12,
    kRadio = 13,
    kData = 14,
    kScrambledVideo = 15,
    kScrambledRadio = 16,
    kAddService = 17,
    kRemoveService = 18,
    kRemoveAllService = 19,
    kStepDone = 20,
    kStepFailed = 21,
    kStepRunning = 22,
    kPadlock = 23,
    kOutputOnly = 24,   // a service the unit adds to the output itself
    kHotel = 25,        // buttons
    kParental = 26,
    kHotelSmall = 27,   // status bar
  };
  static constexpr int kSize = 16;

  IconList() = delete;

  // The numbers that have a picture, ascending.
  static std::span<const int> Numbers();
  static bool Has(int number);
  // A picture of kSize x kSize logical pixels at a device pixel ratio; null
  // for a number without a picture.
  static QPixmap Pixmap(int number, qreal devicePixelRatio = 1.0);
  // The picture at 1x and 2x; an empty icon for a number without a picture.
  static QIcon Icon(int number);

  // The application's mark at the usual window-icon sizes.
  static QIcon AppIcon();
  // The mark as a square of `side` logical pixels, for the splash and About boxes.
  static QPixmap ProductLogo(int side, qreal devicePixelRatio = 1.0);
};
