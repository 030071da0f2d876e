// The About box offscreen: its texts per brand row, the links through the
// launcher, the credits strip and the ways it closes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "app/fixtures.h"
#include "app/utility.h"
#include "appwindows_support.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmsplash.h"

namespace {
using namespace appwindows_test;

// Runs each About box in isolated folders with English texts; the data folder path ends in a
// slash.
class AboutBox : public IsolatedFolders {
 protected:
  void SetUp() override {
    IsolatedFolders::SetUp();
    state.LanguageCode = "eng";
    state.AppDataFolder = dataDir() + "/";
  }
  // Applies the brand row to the state before building the box, so Load reads that row's texts.
  void load(int row) {
    UseBrandRow(state, row);
    about = std::make_unique<frmAbout>(state, splash);
    about->Load();
  }
  // Looks up a child label by its object name; the result is null when no such label exists.
  QLabel* label(const char* name) const { return about->findChild<QLabel*>(name); }

  AppState state;
  FakeClock clock;
  frmSplash splash{clock};
  std::unique_ptr<frmAbout> about;
};

// One brand row, with its expected credit lines and the text of its first link label.
struct BrandCase {
  int row;
  QStringList lines;  // after the leading empty one
  QString link;
};
class AboutBrands : public AboutBox, public ::testing::WithParamInterface<BrandCase> {};

// The expected credits are a leading empty line followed by the case's lines, with {v} replaced by
// the version string.
TEST_P(AboutBrands, CreditsNoticeAndLinksFollowTheBrandRow) {
  const BrandCase& c = GetParam();
  load(c.row);
  const QString version = GetVersionString();
  QStringList expected = {QString()};
  for (const QString& line : c.lines) expected << QString(line).replace("{v}", version);
  EXPECT_EQ(about->CreditLines(), expected);
  EXPECT_EQ(label("lblURL(0)")->text(), c.link);
  EXPECT_EQ(label("lblURL(1)")->text(), "");
  EXPECT_EQ(label("lblVersion")->text(), version);
  EXPECT_EQ(about->windowTitle(), "About " + state.AppTitle);
  EXPECT_EQ(label("lblCopyright")->text(),
            "Copyright \u00A9 2023\nHallor Service S.r.L.\n" + LoadEdition(c.row).CompanyName);
  // Each of these labels uses plain text, so brand texts are shown literally and never read as
  // markup.
  for (const char* name : {"lblVersion", "lblCopyright", "lblURL(0)", "lblURL(1)"})
    EXPECT_EQ(label(name)->textFormat(), Qt::PlainText) << name;
  EXPECT_EQ(about->findChild<QPushButton*>("cmdClose")->text(), "Close");

  // A link opens through the launcher; an empty label opens nothing.
  ClickLabel(label("lblURL(1)"));
  ClickLabel(label("lblURL(0)"));
  if (c.link.isEmpty()) {
    EXPECT_TRUE(launcher.opened.empty());
  } else {
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], QUrl(c.link));
  }
  EXPECT_TRUE(notifier.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AboutBrands,
    ::testing::Values(BrandCase{1, {"Tamsu Configurator Vers. {v} by Hallor Service S.r.L.", "https://www.tamsu.example"},
                                "https://www.tamsu.example"},
                      BrandCase{3, {"Configurator Vers. {v} by Hallor Service S.r.L."}, ""}),
    [](const auto& info) { return "Row" + std::to_string(info.param.row); });

// The launcher records the attempt even when it refuses it, and the box shows no message either
// way.
TEST_F(AboutBox, ARefusedLinkGivesNoMessage) {
  load(1);
  launcher.accept = false;
  about->lblURL_Click(0);
  EXPECT_EQ(launcher.opened.size(), 1u);
  EXPECT_TRUE(notifier.boxes.empty());
}

// The top of the credits falls by one pixel on each frame. For a 100-pixel strip with three lines,
// the first top is 81 and the limit is −54; frame 135, which would reach −54, wraps to 100
// instead.
TEST_F(AboutBox, StripClimbsOnePixelPerFrameWrapsAndRestartsOnEachShowing) {
  for (int row : {1, 3}) {
    SCOPED_TRACE(row);
    load(row);
    auto* strip = about->findChild<QWidget*>("picScroll");
    ASSERT_NE(strip, nullptr);
    const int lines = static_cast<int>(about->CreditLines().size());
    about->show();
    about->Activate();
    EXPECT_TRUE(about->CreditsRunning());
    EXPECT_TRUE(about->CreditsTimer().isActive());
    EXPECT_EQ(about->CreditsTimer().interval(), 55);
    EXPECT_EQ(about->CreditPitch(), 18);
    // The first frame is drawn at once, one pixel above the start.
    const int start = strip->height() - 18 - 1;
    EXPECT_EQ(about->CreditsTop(), start);

    // Up one pixel a frame until the last line has left at the top...
    const int limit = -18 * lines;
    int frames = 0;
    // The frame cap ends the loop if the strip never wraps.
    while (about->CreditsTop() != strip->height() && frames < 1000) {
      EXPECT_EQ(about->CreditsTop(), start - frames);
      about->ScrollCredits();
      ++frames;
    }
    EXPECT_EQ(frames, start - limit);
    // ...then from just below the bottom edge: nothing shows yet.
    const QRgb ground = strip->palette().window().color().rgb();
    // Right after the wrap the text starts at the strip's bottom edge, so every pixel still has
    // the background colour.
    EXPECT_EQ(PixelsUnlike(strip->grab().toImage(), ground), 0);
    for (int k = 0; k < 30; ++k) about->ScrollCredits();
    EXPECT_EQ(about->CreditsTop(), strip->height() - 30);
    EXPECT_GT(PixelsUnlike(strip->grab().toImage(), ground), 0);

    // Closing stops the strip; showing again starts it from the bottom.
    about->cmdClose_Click();
    EXPECT_FALSE(about->CreditsRunning());
    EXPECT_FALSE(about->CreditsTimer().isActive());
    EXPECT_FALSE(about->isVisible());
    about->show();
    about->Activate();
    EXPECT_EQ(about->CreditsTop(), start);
    about->cmdClose_Click();
  }
}

// Escape and close() leave the box shown with the credits still running; there is no close button
// or system menu, and only Return closes it.
TEST_F(AboutBox, EscAndTheWindowCloseLeaveItOpenEnterPressesClose) {
  load(1);
  about->show();
  about->Activate();
  PressKey(about.get(), Qt::Key_Escape);
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(about->CreditsRunning());
  about->close();
  EXPECT_TRUE(about->isVisible());
  EXPECT_TRUE(about->CreditsTimer().isActive());
  EXPECT_FALSE(about->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(about->windowFlags() & Qt::WindowSystemMenuHint);
  PressKey(about.get(), Qt::Key_Return);
  EXPECT_FALSE(about->isVisible());
  EXPECT_FALSE(about->CreditsRunning());
}

TEST_F(AboutBox, ModalShowScrollsUntilCloseAndTheShutdownClosesItToo) {
  load(1);
  int topWhileOpen = 0;
  const auto closeOnceMoved = [&](const std::function<void()>& close) {
    // close is captured by value because the function passed in is destroyed before the timer
    // fires inside the modal loop.
    QTimer::singleShot(0, about.get(), [&, close] {
      // The strip runs inside the modal loop; close it once it has moved.
      QElapsedTimer waited;
      waited.start();
      const int first = about->CreditsTop();
      // Events are processed in waits of up to 50 ms, for at most 10 s, until the credits' top has
      // moved at least once.
      while (about->CreditsTop() == first && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      topWhileOpen = about->CreditsTop();
      close();
    });
  };
  closeOnceMoved([&] { about->findChild<QPushButton*>("cmdClose")->click(); });
  about->Show();
  // The top seen while open is above the first frame's top, so the strip moved inside the modal
  // Show.
  EXPECT_LT(topWhileOpen, 61 - 18 - 1);
  EXPECT_FALSE(about->isVisible());
  EXPECT_FALSE(about->CreditsRunning());

  // An unload during the modal Show also ends it, leaving the box hidden with its timer stopped
  // and not loaded.
  closeOnceMoved([&] { about->Unload(); });
  about->Show();
  EXPECT_FALSE(about->isVisible());
  EXPECT_FALSE(about->CreditsTimer().isActive());
  EXPECT_FALSE(about->IsLoaded());
}

}  // namespace
