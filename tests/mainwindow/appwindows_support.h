#pragma once
// What the tests of the splash window, the About box and the language wizard
// share: a test clock, the brand rows as state, and input sent to controls.
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "state/appstate.h"
#include "app/edition.h"
#include "app/waitclock.h"

namespace appwindows_test {

// Time moves only when the window asks to wait: by `step` ms per wait, as a
// tick count of that granularity would.
class FakeClock final : public WaitClock {
 public:
  uint32_t TickCount() override { return now; }
  void ProcessMessages(int32_t) override {
    if (onMessages) onMessages();
    now += step;
  }
  uint32_t now = 1000;
  uint32_t step = 1;
  std::function<void()> onMessages;
};

inline void UseBrandRow(AppState& s, int row) {
  const Edition e = LoadEdition(row);
  s.BrandRow = row;
  s.BrandName = e.BrandName;
  s.AppTitle = e.AppTitle;
  s.CompanyName = e.CompanyName;
  s.PartnerCompanyName = e.PartnerCompanyName;
  s.MakerName = e.MakerName;
  s.WebAddress = e.WebAddress;
  s.WebAddress2 = e.WebAddress2;
  s.NoticeYear = e.NoticeYear;
}

inline void ClickLabel(QLabel* label) {
  const QPointF inside(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, inside, label->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, label->mapToGlobal(inside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &press);
  QCoreApplication::sendEvent(label, &release);
}

inline void PressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

inline int PixelsUnlike(const QImage& image, QRgb ground) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != ground;
  return n;
}

}  // namespace appwindows_test
