// The main window's small widgets: stored values and what is drawn from them,
// no repaint when a value is written again, the picture list, the keyed
// status bar, the set-if-changed writers and the tab strips' user clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QVBoxLayout>
#include <climits>
#include <functional>
#include <vector>

#include "ui/widgets/channeltabs.h"
#include "ui/widgets/iconlist.h"
#include "ui/widgets/keyedstatusbar.h"
#include "ui/widgets/ledbar.h"
#include "ui/widgets/ledround.h"
#include "ui/widgets/overflowcounter.h"
#include "ui/widgets/pipe.h"
#include "ui/widgets/setifchanged.h"
#include "qtprinters.h"

namespace {
// Runs three passes of pending events, so that events posted while an earlier pass was being
// handled also run before anyone reads a count.
void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Shows a widget on its own and counts the paint events it gets from then on.
class PaintWatch : public QObject {
 public:
  // Resizes and shows the widget, and lets the first paints from showing it run, before installing
  // the filter; those paints are never counted.
  PaintWatch(QWidget& widget, QSize size) : widget_(widget) {
    widget.resize(size);
    widget.show();
    Settle();
    widget.installEventFilter(this);
  }
  // A widget already on screen, such as a part of a larger one.
  explicit PaintWatch(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
  // Removes the filter so the widget no longer calls into this object once the watch is gone.
  ~PaintWatch() override { widget_.removeEventFilter(this); }
  // Paint events caused by a change, once pending repaints have run.
  int After(const std::function<void()>& change) {
    // Counts as a difference, so paints seen before the change are left out. Settling after the
    // change lets paints queued by update() arrive and be counted.
    const int before = paints_;
    change();
    Settle();
    return paints_ - before;
  }

 protected:
  // Returning false lets each paint event reach the widget as usual; the watch only counts it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  QWidget& widget_;
  int paints_ = 0;
};

// Compares red, green and blue within a tolerance for each channel, and ignores alpha. A tolerance
// of 40 lets shading or antialiasing at the sampled pixel pass.
bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}
}  // namespace

// ---- LedBar ----

// 124 pixels leave room for 20 segments, one per twentieth of the scale.
constexpr QSize kBarSize(124, 14);

// Each case gives the expected lit segments out of 20. For example, 0..100 at 50 lights 10, and
// 0..65535 at 13107 (a fifth) lights 4. Positions outside the range are stored as written but
// drawn clamped: 150 lights 20, and -20 lights 0. A crossed range (100..0) or an empty range
// (50..50) lights none. The full int32 range at 0 lights 10, so the span is computed without
// overflowing.
TEST(LedBar, StoresThePositionAsWrittenAndClampsOnlyTheDrawing) {
  struct Case {
    int32_t min, max, position;
    int lit;
  };
  const Case cases[] = {
      {0, 100, 0, 0},        {0, 100, 50, 10},     {0, 100, 100, 20},     {0, 100, 150, 20},
      {0, 100, -20, 0},      {25, 230, 25, 0},     {25, 230, 230, 20},    {1000, 9300, 0, 0},
      {0, 65535, 13107, 4},  {100, 0, 50, 0},      {50, 50, 50, 0},       {INT32_MIN, INT32_MAX, 0, 10},
      {INT32_MIN, INT32_MAX, INT32_MAX, 20},
  };
  for (const Case& c : cases) {
    LedBar bar;
    bar.resize(kBarSize);
    // The lit counts in the cases hold only for 20 segments at this size.
    ASSERT_EQ(bar.SegmentCount(), 20);
    // The getters must return exactly what was written, including the crossed range 100..0, so
    // neither limit may be adjusted to fit the other.
    bar.SetPositionMax(c.max);
    bar.SetPositionMin(c.min);
    bar.SetPosition(c.position);
    EXPECT_EQ(bar.PositionMin(), c.min);
    EXPECT_EQ(bar.PositionMax(), c.max);
    EXPECT_EQ(bar.Position(), c.position);
    EXPECT_EQ(bar.LitSegments(), c.lit) << c.min << ".." << c.max << " at " << c.position;
  }
}

TEST(LedBar, SegmentsTakeTheColourOfTheirSection) {
  struct Case {
    int32_t end1, end2;
    std::vector<std::pair<int, int>> segmentSection;
  };
  // The ends are percentages of the 20 segments, 5% each. With ends 50/75, segments 0 to 9 are
  // section 1, 10 to 14 are section 2 and 15 to 19 are section 3. With 90/95, segment 17 is still
  // section 1 and segment 18 alone is section 2. With crossed ends 60/40, segment 11 (up to 60%)
  // is section 1 and segment 12 is already section 3.
  const Case cases[] = {
      {50, 75, {{0, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3}, {19, 3}}},
      {90, 95, {{17, 1}, {18, 2}, {19, 3}}},                 // the FIFO bars
      {100, 100, {{0, 1}, {19, 1}}},                         // the download bar is one colour
      {60, 40, {{11, 1}, {12, 3}}},                          // crossed ends leave no middle section
  };
  for (const Case& c : cases) {
    LedBar bar;
    bar.resize(kBarSize);
    bar.SetSectionEnd1(c.end1);
    bar.SetSectionEnd2(c.end2);
    EXPECT_EQ(bar.SectionEnd1(), c.end1);
    EXPECT_EQ(bar.SectionEnd2(), c.end2);
    for (auto [segment, section] : c.segmentSection)
      EXPECT_EQ(bar.SectionOf(segment), section) << "segment " << segment << " ends " << c.end1 << "/" << c.end2;
  }
}

// Samples the middle row of the first segment (x 3) and of the last segment (x 119) in the
// 124-pixel bar. At 100 the first segment must show close to colour 1 and the last close to colour
// 3. At 0 both must be dark in the channel their colour lights.
TEST(LedBar, DrawsLitSegmentsInTheirSectionColourAndUnlitOnesDark) {
  LedBar bar;
  bar.resize(kBarSize);
  const QColor red(255, 0, 0), blue(105, 188, 233);
  bar.SetSectionColor1(red);
  bar.SetSectionColor3(blue);
  EXPECT_EQ(bar.SectionColor1(), red);
  EXPECT_EQ(bar.SectionColor3(), blue);
  bar.SetPosition(100);
  QImage full = bar.grab().toImage();
  // Middle rows of the first and the last segment.
  EXPECT_TRUE(Near(full.pixelColor(3, 6), red, 40)) << full.pixelColor(3, 6).name().toStdString();
  EXPECT_TRUE(Near(full.pixelColor(119, 6), blue, 40)) << full.pixelColor(119, 6).name().toStdString();
  bar.SetPosition(0);
  QImage empty = bar.grab().toImage();
  EXPECT_LT(empty.pixelColor(3, 6).red(), 100);
  EXPECT_LT(empty.pixelColor(119, 6).blue(), 100);
}

// Position 51 of the range 0..100 lights 10.2, so 10 of 20 segments. In the first list each write
// either repeats a value already held, including the defaults min 0, max 100 and ends 50/75, or,
// like 52 (10.4 segments), keeps the same picture, so none of them may repaint.
TEST(LedBar, RepaintsOnlyWhenWhatIsShownChanges) {
  LedBar bar;
  PaintWatch watch(bar, kBarSize);
  bar.SetSectionColor1(Qt::red);
  bar.SetPosition(51);  // 10 of 20 segments
  Settle();
  const std::vector<std::pair<const char*, std::function<void()>>> same = {
      {"min", [&] { bar.SetPositionMin(0); }},          {"max", [&] { bar.SetPositionMax(100); }},
      {"end1", [&] { bar.SetSectionEnd1(50); }},        {"end2", [&] { bar.SetSectionEnd2(75); }},
      {"position", [&] { bar.SetPosition(51); }},       {"colour", [&] { bar.SetSectionColor1(Qt::red); }},
      {"same segment", [&] { bar.SetPosition(52); }},   {"visible", [&] { bar.SetVisible(true); }},
  };
  for (const auto& [what, change] : same) EXPECT_EQ(watch.After(change), 0) << what;
  // The position is still stored even though the write at 52 caused no repaint.
  EXPECT_EQ(bar.Position(), 52);

  // Each write changes the picture: 60 lights 12 segments. Max 200 then drops that to 6. Once end1
  // is 40, those 6 lit segments all fall in section 1, yet a new colour 2 must still repaint.
  const std::vector<std::pair<const char*, std::function<void()>>> changed = {
      {"position", [&] { bar.SetPosition(60); }},   {"max", [&] { bar.SetPositionMax(200); }},
      {"end1", [&] { bar.SetSectionEnd1(40); }},    {"colour 1", [&] { bar.SetSectionColor1(Qt::green); }},
      {"colour 2", [&] { bar.SetSectionColor2(Qt::cyan); }},
  };
  for (const auto& [what, change] : changed) EXPECT_GE(watch.After(change), 1) << what;
}

// The parent window is never shown, so the widget itself is not on screen. Visible() must report
// the flag that was written, not whether the widget is showing.
TEST(LedBar, VisibleReadsWhatWasSetEvenInsideAHiddenWindow) {
  QWidget window;
  auto* bar = new LedBar(&window);
  EXPECT_TRUE(bar->Visible());
  bar->SetVisible(false);
  EXPECT_FALSE(bar->Visible());
  bar->SetVisible(true);
  EXPECT_TRUE(bar->Visible());
}

// ---- LedRound ----

TEST(LedRound, ShowsTheColourOfItsState) {
  // ShownColor follows the lit state. Pixel (8, 9) lies near the middle of the 16×16 LED. The off
  // pixel is read before lighting, so both states are compared from one widget.
  LedRound led;
  led.resize(16, 16);
  const QColor yellow(255, 255, 0), dark(0, 68, 0);
  led.SetLitColor(yellow);
  led.SetUnlitColor(dark);
  EXPECT_FALSE(led.Lit());
  EXPECT_EQ(led.ShownColor(), dark);
  const QColor off = led.grab().toImage().pixelColor(8, 9);
  led.SetLit(true);
  EXPECT_TRUE(led.Lit());
  EXPECT_EQ(led.LitColor(), yellow);
  EXPECT_EQ(led.UnlitColor(), dark);
  EXPECT_EQ(led.ShownColor(), yellow);
  const QColor on = led.grab().toImage().pixelColor(8, 9);
  EXPECT_GT(on.red(), 180) << on.name().toStdString();
  EXPECT_GT(on.green(), 180);
  EXPECT_LT(off.red(), 90) << off.name().toStdString();
  EXPECT_LT(off.green(), 140);
}

// A colour that is not currently shown may change without a repaint. Writing the current state or
// the current colour again must not repaint either. Each change that alters the colour on screen
// must repaint.
TEST(LedRound, RepaintsOnlyWhenWhatIsShownChanges) {
  LedRound led;
  PaintWatch watch(led, {16, 16});
  EXPECT_EQ(watch.After([&] { led.SetLit(false); }), 0);
  // A new lit colour on an unlit LED shows only once it is lit.
  EXPECT_EQ(watch.After([&] { led.SetLitColor(Qt::red); }), 0);
  EXPECT_EQ(led.LitColor(), QColor(Qt::red));
  EXPECT_GE(watch.After([&] { led.SetLit(true); }), 1);
  EXPECT_EQ(watch.After([&] { led.SetLit(true); }), 0);
  EXPECT_EQ(watch.After([&] { led.SetLitColor(Qt::red); }), 0);
  EXPECT_GE(watch.After([&] { led.SetLitColor(Qt::green); }), 1);
  EXPECT_EQ(watch.After([&] { led.SetUnlitColor(Qt::blue); }), 0);
  EXPECT_GE(watch.After([&] { led.SetLit(false); }), 1);
  EXPECT_GE(watch.After([&] { led.SetUnlitColor(Qt::black); }), 1);
}

// ---- OverflowCounter ----

TEST(OverflowCounter, ShowsTheCountHeldWithinFiveDigits) {
  // Value() keeps the int64 as written. The shown number is clamped to 0..99999: 100000 and
  // INT64_MAX show 99999, and -1 and INT32_MIN show 0. The display's own intValue must match, and
  // it must never report overflow for five digits.
  struct Case {
    int64_t value;
    int shown;
  };
  const Case cases[] = {{0, 0},         {123, 123},         {99999, 99999}, {100000, 99999},
                        {-1, 0},        {INT32_MAX, 99999}, {INT32_MIN, 0}, {INT64_MAX, 99999}};
  OverflowCounter counter;
  EXPECT_EQ(counter.digitCount(), 5);
  EXPECT_EQ(counter.SegmentColor(), QColor(105, 188, 233));
  for (const Case& c : cases) {
    counter.SetValue(c.value);
    EXPECT_EQ(counter.Value(), c.value);
    EXPECT_EQ(counter.ShownValue(), c.shown) << c.value;
    EXPECT_EQ(counter.intValue(), c.shown) << c.value;
    EXPECT_FALSE(counter.checkOverflow(counter.intValue()));
  }
}

// 100000 shows 99999, a change from 0, so it repaints. 250000 and 99999 show the same 99999 and
// must not repaint, although Value() still takes 250000. 7 changes the picture again.
TEST(OverflowCounter, RepaintsOnlyWhenTheShownNumberChanges) {
  OverflowCounter counter;
  PaintWatch watch(counter, {90, 30});
  EXPECT_GE(watch.After([&] { counter.SetValue(100000); }), 1);
  EXPECT_EQ(watch.After([&] { counter.SetValue(250000); }), 0);
  EXPECT_EQ(counter.Value(), 250000);
  EXPECT_EQ(watch.After([&] { counter.SetValue(99999); }), 0);
  EXPECT_GE(watch.After([&] { counter.SetValue(7); }), 1);
}

// ---- Pipe ----

TEST(Pipe, DrawsAlongItsOrientationAndRepaintsOnlyOnChange) {
  // Horizontal means the pipe runs along x. The centre row at x 20 must differ from the top edge
  // row, and the size hint is wider than it is tall.
  Pipe pipe(Qt::Horizontal);
  PaintWatch watch(pipe, {40, 7});
  EXPECT_EQ(pipe.Orientation(), Qt::Horizontal);
  EXPECT_GT(pipe.sizeHint().width(), pipe.sizeHint().height());
  QImage across = pipe.grab().toImage();
  EXPECT_NE(across.pixelColor(20, 3), across.pixelColor(20, 0));

  EXPECT_EQ(watch.After([&] { pipe.SetOrientation(Qt::Horizontal); }), 0);
  // Writing back the current colour counts as no change.
  EXPECT_EQ(watch.After([&] { pipe.SetColor(pipe.Color()); }), 0);
  // After a turn to vertical the size hint swaps its shape, and once resized to 7×40 the band runs
  // down the middle column.
  EXPECT_GE(watch.After([&] { pipe.SetOrientation(Qt::Vertical); }), 1);
  EXPECT_GT(pipe.sizeHint().height(), pipe.sizeHint().width());
  pipe.resize(7, 40);
  QImage down = pipe.grab().toImage();
  EXPECT_NE(down.pixelColor(3, 20), down.pixelColor(0, 20));

  pipe.SetVisible(false);
  EXPECT_FALSE(pipe.Visible());
  pipe.SetVisible(true);
  EXPECT_TRUE(pipe.Visible());
}

// ---- IconList ----

TEST(IconList, HasAPictureForEveryNumberInUse) {
  // The numbers in use skip 2, 10 and 11. Each picture is 16×16 at ratio 1. At ratio 2 it is 32×32
  // device pixels with the same 16×16 logical size, and the icon must give both.
  const std::vector<int> expected = {1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
  const auto numbers = IconList::Numbers();
  EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), expected);
  for (int n : expected) {
    EXPECT_TRUE(IconList::Has(n)) << n;
    const QPixmap one = IconList::Pixmap(n);
    ASSERT_FALSE(one.isNull()) << n;
    EXPECT_EQ(one.size(), QSize(16, 16)) << n;
    const QPixmap two = IconList::Pixmap(n, 2.0);
    EXPECT_EQ(two.size(), QSize(32, 32)) << n;
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(16, 16)) << n;
    const QIcon icon = IconList::Icon(n);
    ASSERT_FALSE(icon.isNull()) << n;
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 1.0).size(), QSize(16, 16)) << n;
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32)) << n;
  }
}

// The list's icons draw a ratio's pixmap only when asked for it; whatever is
// asked, they give what an icon holding both pixmaps gives.
TEST(IconList, IconsAnswerAsTheirTwoPixmapsWould) {
  // Converting both sides to ARGB32 means that only pixels, not storage formats, decide equality.
  const auto image = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); };
  const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
  // Checks every mode, state and requested size, including non-square sizes and sizes that fall
  // between the two pixmaps. It also checks fractional ratios such as 1.5, both for pixmaps taken
  // from the icon and for painting into an image.
  for (int n : {int(picture::kSatellite), int(picture::kRemoveAllService), int(picture::kPadlock)}) {
    QIcon eager;
    eager.addPixmap(IconList::Pixmap(n, 1.0));
    eager.addPixmap(IconList::Pixmap(n, 2.0));
    const QIcon lazy = IconList::Icon(n);
    EXPECT_EQ(lazy.isNull(), eager.isNull()) << n;
    EXPECT_EQ(lazy.availableSizes(), eager.availableSizes()) << n;
    for (QIcon::Mode mode : modes) {
      for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        for (const QSize size : {QSize(8, 8), QSize(15, 17), QSize(16, 16), QSize(8, 32), QSize(17, 17),
                                 QSize(24, 24), QSize(32, 32), QSize(48, 40), QSize(64, 64)}) {
          SCOPED_TRACE(testing::Message() << n << " mode " << mode << " state " << state << " " << size.width()
                                          << "x" << size.height());
          EXPECT_EQ(lazy.actualSize(size, mode, state), eager.actualSize(size, mode, state));
          for (qreal dpr : {1.0, 1.5, 2.0, 3.0}) {
            const QPixmap want = eager.pixmap(size, dpr, mode, state);
            const QPixmap got = lazy.pixmap(size, dpr, mode, state);
            EXPECT_EQ(got.devicePixelRatio(), want.devicePixelRatio()) << dpr;
            EXPECT_EQ(image(got), image(want)) << dpr;
          }
          for (qreal dpr : {1.0, 1.5, 2.0}) {
            // gotPaint starts as a shared copy of wantPaint. Each fill gives it its own pixels, so
            // the two paints cannot see each other. At ratio 1.5 each image is 120×120 device
            // pixels.
            QImage wantPaint(QSize(80, 80) * dpr, QImage::Format_ARGB32_Premultiplied), gotPaint = wantPaint;
            wantPaint.setDevicePixelRatio(dpr);
            gotPaint.setDevicePixelRatio(dpr);
            wantPaint.fill(Qt::transparent);
            gotPaint.fill(Qt::transparent);
            // The rect starts at (3, 5) and takes the requested size, so centring inside odd and
            // non-square rects is compared too.
            const QRect at(QPoint(3, 5), size);
            {
              // Each painter lives in its own scope, so it finishes before the image is compared.
              QPainter p(&wantPaint);
              eager.paint(&p, at, Qt::AlignCenter, mode, state);
            }
            {
              QPainter p(&gotPaint);
              lazy.paint(&p, at, Qt::AlignCenter, mode, state);
            }
            EXPECT_EQ(gotPaint, wantPaint) << "painted at " << dpr;
          }
        }
      }
    }
  }
}

TEST(IconList, DrawsEveryNamedPictureAndNothingForNone) {
  // Lists all 24 named pictures, the same count as the numbers in use, so no number is left
  // without a name and no name without a picture.
  const int16_t named[] = {
      picture::kOffline,        picture::kSending,        picture::kAwaitingReply, picture::kGood,
      picture::kEmpty,          picture::kPlaceholder,    picture::kSatellite,     picture::kTelevision,
      picture::kVideo,          picture::kRadio,          picture::kData,          picture::kScrambledVideo,
      picture::kScrambledRadio, picture::kAddService,     picture::kRemoveService, picture::kRemoveAllService,
      picture::kStepDone,       picture::kStepFailed,     picture::kStepRunning,   picture::kPadlock,
      picture::kOutputOnly,     picture::kHotel,          picture::kParental,      picture::kHotelSmall,
  };
  const auto numbers = IconList::Numbers();
  EXPECT_EQ(std::size(named), numbers.size());
  for (int16_t n : named) EXPECT_TRUE(IconList::Has(n)) << n;
  // The kNone value has no picture, and its icon is null.
  EXPECT_FALSE(IconList::Has(picture::kNone));
  EXPECT_TRUE(IconList::Icon(picture::kNone).isNull());
}

// At ratio 1 a picture has 256 pixels, so more than 32 must have any alpha. At ratio 2 more than
// 128 of 1024 must. Only kEmpty must be fully transparent. Each image is compared with every
// earlier one, so no two pictures may be equal at either ratio.
TEST(IconList, OnlyTheEmptyPictureIsBlankAndNoTwoPicturesAreAlike) {
  for (qreal dpr : {1.0, 2.0}) {
    std::vector<std::pair<int, QImage>> images;
    for (int n : IconList::Numbers()) {
      QImage image = IconList::Pixmap(n, dpr).toImage().convertToFormat(QImage::Format_ARGB32);
      int inked = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
      if (n == picture::kEmpty)
        EXPECT_EQ(inked, 0);
      else
        EXPECT_GT(inked, image.width() * image.height() / 8) << "picture " << n << " at " << dpr;
      for (const auto& [other, seen] : images) EXPECT_NE(image, seen) << n << " looks like " << other << " at " << dpr;
      images.emplace_back(n, image);
    }
  }
}

TEST(IconList, NumbersWithoutAPictureGiveNothing) {
  // These numbers include negatives, the gaps 2, 10 and 11, and numbers past the last picture. All
  // of them give false, a null pixmap and a null icon.
  for (int n : {-1, 0, 2, 10, 11, 28, 1000}) {
    EXPECT_FALSE(IconList::Has(n)) << n;
    EXPECT_TRUE(IconList::Pixmap(n).isNull()) << n;
    EXPECT_TRUE(IconList::Icon(n).isNull()) << n;
  }
}

TEST(IconList, DrawsTheApplicationMarkAtAnySize) {
  const QIcon app = IconList::AppIcon();
  ASSERT_FALSE(app.isNull());
  const QList<QSize> sizes = app.availableSizes();
  for (int side : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
  // A logo of 120 at ratio 2 is 240×240 device pixels. Its centre pixel (120, 120) must be opaque
  // and its corner transparent. A size of 0 gives a null pixmap.
  const QPixmap logo = IconList::ProductLogo(120, 2.0);
  EXPECT_EQ(logo.size(), QSize(240, 240));
  EXPECT_EQ(logo.deviceIndependentSize(), QSizeF(120, 120));
  const QImage image = logo.toImage();
  EXPECT_EQ(qAlpha(image.pixel(120, 120)), 255);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // rounded corners
  EXPECT_TRUE(IconList::ProductLogo(0).isNull());
}

// ---- KeyedStatusBar ----

TEST(KeyedStatusBar, HasSevenPanelsInTheirOrder) {
  // Places count from 1. Place 1 has an empty key, and place 0 and place 8 lie outside the panels.
  KeyedStatusBar bar;
  bar.resize(848, 24);
  bar.show();
  Settle();
  const QStringList keys = {"", "Msg", "Serial", "Hotel", "Parental", "Lock", "Status"};
  ASSERT_EQ(KeyedStatusBar::kPanelCount, keys.size());
  // Starts at -1 so the first panel may begin at x 0. Each later panel must begin at or past the
  // previous panel's right edge, so panels keep their order and never overlap.
  int right = -1;
  for (int place = 1; place <= KeyedStatusBar::kPanelCount; ++place) {
    EXPECT_EQ(bar.panelKey(place), keys[place - 1]);
    QWidget* panel = bar.panelWidget(place);
    ASSERT_NE(panel, nullptr);
    const QRect at(panel->mapTo(&bar, QPoint(0, 0)), panel->size());
    EXPECT_GE(at.left(), right) << "panel " << place;
    right = at.right();
  }
  // The keyless first panel holds its own fixed text.
  EXPECT_EQ(bar.panelTextAt(1), "Command:");
  EXPECT_EQ(bar.panelKey(0), "");
  EXPECT_EQ(bar.panelWidget(8), nullptr);
  // The message takes what the others leave; the pictures get room for 16 pixels.
  EXPECT_GT(bar.panelWidget(2)->width(), 400);
  // The Serial panel needs at least 120 pixels. Places 4 to 7 show pictures and get at least 20
  // each. The last panel must end within the bar's width.
  EXPECT_GE(bar.panelWidget(3)->width(), 120);
  for (int place = 4; place <= 7; ++place) EXPECT_GE(bar.panelWidget(place)->width(), 20) << place;
  EXPECT_LE(bar.panelWidget(7)->mapTo(&bar, QPoint(bar.panelWidget(7)->width(), 0)).x(), bar.width());
  // A menu's status tip arrives as a temporary message; the panels stay.
  bar.showMessage("Load Config");
  // Panels must stay visible after a temporary message is shown.
  Settle();
  for (int place = 1; place <= KeyedStatusBar::kPanelCount; ++place)
    EXPECT_TRUE(bar.panelWidget(place)->isVisible()) << place;
}

TEST(KeyedStatusBar, FindsPanelsByKeyWithoutRegardToCase) {
  // Keys match in any case: "msg", "MSG" and "Msg" all name place 2. Texts are stored unchanged,
  // markup included.
  KeyedStatusBar bar;
  EXPECT_TRUE(bar.setPanelText("msg", "Version ..."));
  EXPECT_EQ(bar.panelText("MSG"), "Version ...");
  EXPECT_EQ(bar.panelTextAt(2), "Version ...");
  // Unit and server texts stay as they came, markup and all.
  EXPECT_TRUE(bar.setPanelText("Serial", "<b>COM3</b>"));
  EXPECT_EQ(bar.panelText("serial"), "<b>COM3</b>");
  // Until one is written, a panel picture reads as 0.
  EXPECT_EQ(bar.panelPicture("Status"), 0);
  EXPECT_TRUE(bar.setPanelPicture("status", picture::kGood));
  EXPECT_EQ(bar.panelPicture("STATUS"), picture::kGood);

  // An empty key is refused even though place 1's key is empty, so the "Command:" text cannot be
  // overwritten by key. Unknown keys are refused, and the getters then give "" and 0.
  EXPECT_FALSE(bar.setPanelText("", "x"));
  EXPECT_FALSE(bar.setPanelText("Nothing", "x"));
  EXPECT_FALSE(bar.setPanelPicture("Nothing", 5));
  EXPECT_EQ(bar.panelText("Nothing"), "");
  EXPECT_EQ(bar.panelPicture("Nothing"), 0);
  EXPECT_EQ(bar.panelTextAt(1), "Command:");
}

// Every link the Serial panel names shows whole, in any size of the font:
// text widths are fractional, and a room rounded down cut the port letter
// of some remote units off.
TEST(KeyedStatusBar, TheSerialPanelShowsEveryLinkWhole) {
  // Checks 12 links in three families (the default, Serif and Monospace) at 21 sizes from 6 to 16
  // points in half-point steps, 756 texts in all. Each shown text must equal the link, with
  // nothing elided.
  KeyedStatusBar bar;
  QStringList links = {"NONE", "COM1", "COM16", "NETWORK"};
  for (char letter = 'A'; letter <= 'H'; ++letter) links << QString("NETWORK - USB[%1]").arg(letter);
  for (const QString& family : {QString(), QString("Serif"), QString("Monospace")}) {
    for (qreal points = 6; points <= 16; points += 0.5) {
      QFont font = bar.font();
      if (!family.isEmpty()) font.setFamily(family);
      font.setPointSizeF(points);
      bar.setFont(font);
      for (const QString& link : links) {
        bar.setPanelText("Serial", link);
        EXPECT_EQ(bar.panelShownText("Serial"), link) << family.toStdString() << " " << points << " pt";
      }
    }
  }
  // The message panel alone takes what is left, and cuts a long text.
  bar.resize(400, 24);
  bar.show();
  Settle();
  // 300 characters cannot fit in a 400-pixel bar beside the fixed panels, so the message panel
  // must shorten its text.
  const QString longMessage(300, u'x');
  bar.setPanelText("Msg", longMessage);
  EXPECT_NE(bar.panelShownText("Msg"), longMessage);
  // An unknown key shows nothing.
  EXPECT_EQ(bar.panelShownText("Nothing"), "");
}

TEST(KeyedStatusBar, RepaintsAPanelOnlyWhenItChanges) {
  // The text and picture are set before showing, so the watches start from panels already drawn
  // with them.
  KeyedStatusBar bar;
  bar.setPanelText("Msg", "Status.");
  bar.setPanelPicture("Lock", picture::kPadlock);
  bar.resize(848, 24);
  bar.show();
  Settle();
  // The two-argument watch is used here: the panels are already on screen, so it must not resize
  // or show them.
  PaintWatch msg(*bar.panelWidget(2));
  PaintWatch lock(*bar.panelWidget(6));
  EXPECT_EQ(msg.After([&] { bar.setPanelText("Msg", "Status."); }), 0);
  EXPECT_EQ(lock.After([&] { bar.setPanelPicture("Lock", picture::kPadlock); }), 0);
  EXPECT_GE(msg.After([&] { bar.setPanelText("Msg", "Status !!!"); }), 1);
  EXPECT_GE(lock.After([&] { bar.setPanelPicture("Lock", picture::kEmpty); }), 1);
  // Writing one panel must not repaint another.
  EXPECT_EQ(lock.After([&] { bar.setPanelText("Msg", "Other."); }), 0);
}

// The bar sits inside a shown window, and the watch on the bar itself counts paints that reach the
// bar rather than only its panel.
TEST(KeyedStatusBar, AChangedPanelIsRepaintedWithoutTheBarBehindIt) {
  QWidget window;
  auto* bar = new KeyedStatusBar(&window);
  bar->resize(848, 24);
  window.resize(848, 24);
  window.show();
  Settle();
  PaintWatch behind(*bar);
  PaintWatch status(*bar->panelWidget(7));
  // The link-status picture changes with every command sent.
  for (int picture : {picture::kSending, picture::kAwaitingReply, picture::kGood}) {
    // Each picture + 10 differs from the picture written just before it, so the panel changes
    // again. The bar behind it must still get no paint.
    EXPECT_GE(status.After([&] { bar->setPanelPicture("Status", picture); }), 1) << picture;
    EXPECT_EQ(behind.After([&] { bar->setPanelPicture("Status", picture + 10); }), 0) << picture;
  }
}

// ---- ifchanged setters ----

namespace {
// Counts what a write asked of the toolkit: paints and new layouts.
class WriteWatch : public QObject {
 public:
  // Counts paints and layout requests, since a write that changes visibility or minimum width asks
  // for a new layout rather than only a repaint.
  explicit WriteWatch(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
  ~WriteWatch() override { widget_.removeEventFilter(this); }
  int After(const std::function<void()>& write) {
    const int before = events_;
    write();
    Settle();
    return events_ - before;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint || event->type() == QEvent::LayoutRequest) ++events_;
    return false;
  }

 private:
  QWidget& widget_;
  int events_ = 0;
};
}  // namespace

// The label and button are given to the window through its layout. The button gets its first
// picture before showing, so the "same" picture write below repeats a value already held.
TEST(SetIfChanged, WritesAChangedValueOnlyAndSaysSo) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel(QStringLiteral("38.500 Mbps"));
  auto* button = new QPushButton(QStringLiteral("Tune Out"));
  layout->addWidget(label);
  layout->addWidget(button);
  ifchanged::SetPicture(button, picture::kTelevision);
  QAction action(QStringLiteral("NIT"));
  window.resize(300, 100);
  window.show();
  Settle();
  WriteWatch onWindow(window);
  WriteWatch onLabel(*label);
  WriteWatch onButton(*button);

  // For each kind of write, "same" repeats the current value and must return false and cause
  // nothing on the window. "other" must return true, cause at least one event where the change
  // shows, and leave the value read back by "shows".
  const struct {
    const char* what;
    std::function<bool()> same;
    std::function<bool()> other;
    std::function<bool()> shows;
    WriteWatch* watch;  // where the change shows; a title shows in no paint
  } cases[] = {
      {"label text", [&] { return ifchanged::SetText(label, "38.500 Mbps"); },
       [&] { return ifchanged::SetText(label, "38.612 Mbps"); }, [&] { return label->text() == "38.612 Mbps"; },
       &onLabel},
      {"button picture", [&] { return ifchanged::SetPicture(button, picture::kTelevision); },
       [&] { return ifchanged::SetPicture(button, picture::kHotel); },
       [&] { return ifchanged::PictureOf(button) == picture::kHotel && !button->icon().isNull(); }, &onButton},
      {"widget shown", [&] { return ifchanged::SetVisible(label, true); },
       [&] { return ifchanged::SetVisible(label, false); }, [&] { return label->isHidden(); }, &onWindow},
      {"minimum width", [&] { return ifchanged::SetMinimumWidth(button, button->minimumWidth()); },
       [&] { return ifchanged::SetMinimumWidth(button, 113); }, [&] { return button->minimumWidth() == 113; },
       &onWindow},
      {"window title", [&] { return ifchanged::SetWindowTitle(&window, window.windowTitle()); },
       [&] { return ifchanged::SetWindowTitle(&window, "Unit 7.20"); }, [&] { return window.windowTitle() == "Unit 7.20"; },
       nullptr},
  };
  for (const auto& c : cases) {
    // Starts true, so only a false returned by the same-value write can clear it.
    bool wrote = true;
    EXPECT_EQ(onWindow.After([&] { wrote = c.same(); }), 0) << c.what;
    EXPECT_FALSE(wrote) << c.what;
    if (c.watch) EXPECT_GE(c.watch->After([&] { wrote = c.other(); }), 1) << c.what;
    else wrote = c.other();
    EXPECT_TRUE(wrote) << c.what;
    EXPECT_TRUE(c.shows()) << c.what;
  }

  // Menu items: the same state is no write, another is.
  EXPECT_FALSE(ifchanged::SetEnabled(&action, true));
  EXPECT_TRUE(ifchanged::SetEnabled(&action, false));
  EXPECT_FALSE(action.isEnabled());
  EXPECT_FALSE(ifchanged::SetVisible(&action, true));
  EXPECT_TRUE(ifchanged::SetVisible(&action, false));
  EXPECT_FALSE(action.isVisible());
}

TEST(SetIfChanged, AMenuItemDisabledWhileHiddenStaysDisabledWhenShown) {
  // A hidden item reads as disabled whatever it was told; the device-state
  // reset disables the LCN Table item whether or not hotel mode shows it.
  QAction item(QStringLiteral("LCN Table"));
  // Hiding the item makes it read as disabled, so the following SetEnabled(false) must still
  // record a request to disable. Showing the item again must then leave it disabled. Only a later
  // SetEnabled(true) counts as a change and enables it.
  item.setEnabled(true);
  ifchanged::SetVisible(&item, false);
  ASSERT_FALSE(item.isEnabled());
  ifchanged::SetEnabled(&item, false);
  ifchanged::SetVisible(&item, true);
  EXPECT_FALSE(item.isEnabled());
  EXPECT_TRUE(ifchanged::SetEnabled(&item, true));
  EXPECT_TRUE(item.isEnabled());
}

// ---- ChannelTabs ----

namespace {
// Two strips, each with tabs A and B, shown at 300×200. Each strip's clicks are recorded with the
// tab that was in front before the click.
class TabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (ChannelTabs* tabs : {&input, &output}) {
      tabs->addTab(new QWidget, "A");
      tabs->addTab(new QWidget, "B");
      tabs->resize(300, 200);
      tabs->show();
    }
    Settle();
    connect(input, inputClicks);
    connect(output, outputClicks);
  }
  static void connect(ChannelTabs& tabs, std::vector<int>& clicks) {
    // The lambda keeps a reference to the fixture's vector, so clicks land in the fixture's
    // members.
    QObject::connect(&tabs, &ChannelTabs::Click, [&clicks](int previous) { clicks.push_back(previous); });
  }
  // Sends a left press and release at the centre of the tab. Buttons reads LeftButton on the press
  // and NoButton on the release, as a real click would.
  static void ClickTab(ChannelTabs& tabs, int index) {
    QTabBar* bar = tabs.tabBar();
    const QPointF at = bar->tabRect(index).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
  }
  // Only a key press is sent, which is enough for the strip to act on the key.
  static void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
  }

  ChannelTabs input, output;
  std::vector<int> inputClicks, outputClicks;
};
}  // namespace

TEST_F(TabsTest, ChangesFromCodeRaiseNoClick) {
  // SetTab returns true for any valid index, even the one already in front. It returns false for 2
  // and -1 and leaves the tab as it was. Moves made from code, including setCurrentIndex, raise no
  // Click.
  EXPECT_EQ(input.Tab(), 0);
  EXPECT_TRUE(input.SetTab(1));
  EXPECT_EQ(input.Tab(), 1);
  EXPECT_TRUE(input.SetTab(1));
  EXPECT_FALSE(input.SetTab(2));
  EXPECT_FALSE(input.SetTab(-1));
  EXPECT_EQ(input.Tab(), 1);
  input.setCurrentIndex(0);
  EXPECT_EQ(input.Tab(), 0);
  EXPECT_TRUE(inputClicks.empty());
}

TEST_F(TabsTest, UserChangesRaiseClickWithThePreviousTab) {
  // A click on tab 1 records 0, and clicking it again adds nothing. Left from tab 1 records 1.
  // Ctrl+Tab on the strip moves from 0 to 1 and records 0, giving {0, 1, 0}.
  ClickTab(input, 1);
  EXPECT_EQ(input.Tab(), 1);
  EXPECT_EQ(inputClicks, std::vector<int>{0});
  ClickTab(input, 1);  // already in front
  EXPECT_EQ(inputClicks, std::vector<int>{0});
  Key(input.tabBar(), Qt::Key_Left);
  EXPECT_EQ(input.Tab(), 0);
  Key(&input, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(input.Tab(), 1);
  EXPECT_EQ(inputClicks, (std::vector<int>{0, 1, 0}));
}

TEST_F(TabsTest, HiddenAndDisabledTabsCannotBeChosen) {
  // Hiding the tab in front moves the strip to tab 0 without a Click. SetTab to a hidden tab is
  // refused.
  input.SetTab(1);
  input.SetTabVisible(1, false);
  EXPECT_FALSE(input.TabVisible(1));
  EXPECT_EQ(input.Tab(), 0);
  EXPECT_FALSE(input.SetTab(1));
  EXPECT_EQ(input.Tab(), 0);
  EXPECT_TRUE(inputClicks.empty());

  input.SetTabVisible(1, true);
  // A click on a disabled tab changes nothing and raises no Click.
  input.SetTabEnabled(1, false);
  EXPECT_FALSE(input.TabEnabled(1));
  ClickTab(input, 1);
  EXPECT_EQ(input.Tab(), 0);
  EXPECT_TRUE(inputClicks.empty());
  input.SetTabEnabled(1, true);
  EXPECT_TRUE(input.TabEnabled(1));
  input.SetTabCaption(1, "DVB-T - Output B");
  EXPECT_EQ(input.TabCaption(1), "DVB-T - Output B");
}

TEST_F(TabsTest, StripsThatFollowEachOtherDoNotAnswerBack) {
  // Each strip follows the other's clicks through SetTab. Because a move from code raises no
  // Click, the two strips do not set each other off in a loop, and each records only its own user
  // click.
  QObject::connect(&input, &ChannelTabs::Click, [this] { output.SetTab(input.Tab()); });
  QObject::connect(&output, &ChannelTabs::Click, [this] { input.SetTab(output.Tab()); });
  ClickTab(input, 1);
  EXPECT_EQ(output.Tab(), 1);
  ClickTab(output, 0);
  EXPECT_EQ(input.Tab(), 0);
  EXPECT_EQ(inputClicks, std::vector<int>{0});
  EXPECT_EQ(outputClicks, std::vector<int>{1});
}

TEST_F(TabsTest, AHandlerMovingItsOwnStripIsNotTheUser) {
  // The handler moves its own strip back to the previous tab from inside Click. The strip ends on
  // 0, and that move is not recorded as a second user click.
  QObject::connect(&input, &ChannelTabs::Click, [this](int previous) { input.SetTab(previous); });
  ClickTab(input, 1);
  EXPECT_EQ(input.Tab(), 0);
  EXPECT_EQ(inputClicks, std::vector<int>{0});
}
