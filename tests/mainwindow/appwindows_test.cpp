// The splash window and the language wizard offscreen, and the start-up of
// the window set that brings them together with the About box: the fade on a test clock, the
// edition's pictures with the splash off, Qt's own texts following the
// language, and the wizard's way out through the shutdown with the settings it
// leaves in config.ini.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

#include "app/application.h"
#include "app/filehelpers.h"
#include "app/gui/desktop.h"
#include "app/utility.h"
#include "appwindows_support.h"
#include "mainwindow/flags.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmlanguage.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmsplash.h"
#include "ui/widgets/iconlist.h"
#include "support/dialogfixture.h"
#include "support/modaldriver.h"

namespace {
using namespace appwindows_test;


// A window of the load order that only notes what it saw of the splash.
class Probe final : public AppWindow {
 public:
  explicit Probe(std::function<void()> onLoad) : onLoad_(std::move(onLoad)) {}
  void Load() override {
    loaded_ = true;
    onLoad_();
  }
  void Unload() override { loaded_ = false; }
  void Show() override {}
  bool IsLoaded() const override { return loaded_; }

 private:
  std::function<void()> onLoad_;
  bool loaded_ = false;
};

class ShowCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) ++shows;
    return false;
  }
  int shows = 0;
};

// The offscreen platform cannot fade a window and says so at every step.
class QuietOpacityWarnings {
 public:
  QuietOpacityWarnings() { previous_ = qInstallMessageHandler(&Filter); }
  ~QuietOpacityWarnings() { qInstallMessageHandler(previous_); }

 private:
  static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support setting window opacity"))) return;
    if (previous_)
      previous_(type, context, message);
    else
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
  static inline QtMessageHandler previous_ = nullptr;
};
const QuietOpacityWarnings quietOpacityWarnings;

// ---- splash ----

struct FadeCase {
  uint32_t start, step;
};
class SplashFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(SplashFade, StepsThroughTheAlphasOnTheClockThenHolds) {
  FakeClock clock;
  clock.now = GetParam().start;
  clock.step = GetParam().step;
  frmSplash splash(clock);
  splash.Load();
  // Layered but not yet drawn: nothing shows before the first step.
  EXPECT_TRUE(splash.Layer().IsLayered());
  EXPECT_EQ(splash.Layer().Alpha(), -1);
  EXPECT_EQ(splash.windowOpacity(), 0.0);

  struct Run {
    int alpha;
    uint32_t from;
  };
  std::vector<Run> runs;
  clock.onMessages = [&] {
    const int alpha = splash.Layer().Alpha();
    EXPECT_EQ(qRound(splash.windowOpacity() * 255), alpha);
    if (runs.empty() || runs.back().alpha != alpha) runs.push_back({alpha, clock.now});
  };
  splash.Show();
  EXPECT_TRUE(splash.isVisible());
  splash.fadeIn();

  std::vector<int> expected;
  for (int a = 0; a <= 250; a += 10) expected.push_back(a);
  expected.push_back(255);
  std::vector<int> alphas;
  for (const Run& r : runs) alphas.push_back(r.alpha);
  ASSERT_EQ(alphas, expected);

  // Each step waits for the first tick more than 5 ms on; the hold for the
  // first more than 2000 ms on.
  const uint32_t step = GetParam().step;
  const uint32_t stepWait = (5 / step + 1) * step;
  for (size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i + 1].from - runs[i].from, stepWait) << i;
  EXPECT_EQ(clock.now - runs.back().from, (2000 / step + 1) * step);
  EXPECT_EQ(clock.now - GetParam().start, 26 * stepWait + (2000 / step + 1) * step);
  EXPECT_EQ(splash.Layer().Alpha(), 255);
}

INSTANTIATE_TEST_SUITE_P(Clocks, SplashFade,
                         ::testing::Values(FadeCase{1000, 1}, FadeCase{1000, 16},
                                           // the 32-bit tick count wraps during the fade
                                           FadeCase{0xFFFFFF00u, 1}),
                         [](const auto& info) {
                           return "Step" + std::to_string(info.param.step) + "From" + std::to_string(info.param.start);
                         });

TEST(Splash, AShutdownDuringTheFadeEndsItAtOnce) {
  FakeClock clock;
  frmSplash splash(clock);
  int lastAlpha = -1;
  clock.onMessages = [&] {
    lastAlpha = splash.Layer().Alpha();
    if (lastAlpha == 100 && splash.IsLoaded()) splash.Unload();
  };
  splash.Show();
  splash.fadeIn();
  EXPECT_EQ(lastAlpha, 100);
  EXPECT_EQ(splash.Layer().Alpha(), 100);
  EXPECT_FALSE(splash.isVisible());
  // Ten steps of 6 ms and the one wait that saw the unload; no hold.
  EXPECT_EQ(clock.now, 1000u + 10 * 6 + 1);
}

TEST(Splash, HoldsOnePicturePerBrandRowAndShowsTheVersion) {
  FakeClock clock;
  frmSplash splash(clock);
  EXPECT_FALSE(splash.IsLoaded());
  // Asking for a list loads the window without showing it, and draws nothing yet.
  const ImageList<QIcon>& icons = splash.Icona();
  EXPECT_TRUE(splash.IsLoaded());
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(splash.lblVersion()->text(), GetVersionString());
  EXPECT_EQ(splash.lblVersion()->textFormat(), Qt::PlainText);

  const ImageList<QPixmap>& logos = splash.Logo();
  const QStringList keys = {"Zor", "Tamsu", "softLark", "NoLogo", "Jem", "Rud"};
  ASSERT_EQ(logos.Count(), 6);
  ASSERT_EQ(icons.Count(), 6);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_FALSE(logos.IsMade(i)) << i;
    EXPECT_FALSE(icons.IsMade(i)) << i;
  }
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(logos.Key(i), keys[i - 1]);
    EXPECT_EQ(icons.Key(i), keys[i - 1]);
    EXPECT_EQ(logos.Item(i).size(), QSize(616, 517)) << i;
    EXPECT_FALSE(icons.Item(i).isNull()) << i;
  }
  EXPECT_TRUE(logos.Item(0).isNull());
  EXPECT_TRUE(logos.Item(7).isNull());
  EXPECT_EQ(logos.Item("TAMSU").cacheKey(), logos.Item(2).cacheKey());
  EXPECT_TRUE(logos.Item("nothing").isNull());
  // The brands' sheets differ; the window shows the one of row 1.
  EXPECT_NE(logos.Item(2).toImage(), logos.Item(4).toImage());
  EXPECT_EQ(splash.Picture().cacheKey(), logos.Item(frmSplash::kEditionEntry).cacheKey());
  // Every row's icon is the one application icon.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(icons.Item(i).cacheKey(), IconList::AppIcon().cacheKey()) << i;
  // A user close does nothing; only the shutdown unloads it.
  splash.Show();
  splash.close();
  EXPECT_TRUE(splash.isVisible());
  splash.Unload();
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.IsLoaded());
  // Hidden, it keeps no logo that nobody holds.
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(logos.IsMade(i)) << i;
}

TEST(Splash, DrawsOnlyTheEditionsLogoWhenShownAndLetsItGoWhenHidden) {
  FakeClock clock;
  frmSplash splash(clock);
  const ImageList<QPixmap>& logos = splash.Logo();
  splash.Show();
  const QImage shown = splash.grab().toImage();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(logos.IsMade(i), i == frmSplash::kEditionEntry) << i;
  const QImage logo = logos.Item(frmSplash::kEditionEntry).toImage();
  for (const QPoint at : {QPoint(308, 190), QPoint(100, 330), QPoint(600, 500)})
    EXPECT_EQ(shown.pixel(at), logo.pixel(at)) << at.x() << "," << at.y();

  // A picture someone else still holds stays; the list lets go of it with the last holder.
  QPixmap held = splash.Picture();
  splash.hide();
  EXPECT_TRUE(logos.IsMade(frmSplash::kEditionEntry));
  held = QPixmap();
  splash.ReleaseUnusedPictures();
  EXPECT_FALSE(logos.IsMade(frmSplash::kEditionEntry));
  // Shown again, it is drawn again.
  splash.Show();
  EXPECT_EQ(splash.grab().toImage(), shown);
}

TEST(ImageListTest, MakesAnEntryOnTheFirstAskAndAgainOnlyAfterARelease) {
  ImageList<QPixmap> list;
  std::vector<int> made;
  for (int n = 1; n <= 3; ++n)
    list.Add(QString("k%1").arg(n), [n, &made] {
      made.push_back(n);
      QPixmap p(n, n);
      p.fill(Qt::red);
      return p;
    });
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(list.Item(2).size(), QSize(2, 2));
  EXPECT_EQ(list.Item("K2").size(), QSize(2, 2));
  EXPECT_TRUE(list.Item(4).isNull());
  EXPECT_EQ(made, std::vector<int>{2});

  QPixmap held = list.Item(3);
  list.ReleaseUnused();
  EXPECT_FALSE(list.IsMade(2));
  EXPECT_TRUE(list.IsMade(3));
  EXPECT_EQ(list.Item(3).cacheKey(), held.cacheKey());
  list.Item(2);
  EXPECT_EQ(made, (std::vector<int>{2, 3, 2}));
}

// ---- start-up with the three windows ----

class AppWindows : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    splashClock = &clock;
  }
  QString configIni() const { return ConfigIni(); }
  void writeConfig(const QByteArray& lines) { WriteConfig(lines); }
  QString setting(const char* key) const { return GetIniString(configIni(), "config", key, "<none>"); }
  void build() {
    WindowSet& w = Windows();
    splash = &w.Splash();
    about = &w.About();
    language = &w.Language();
    main = &w.Main();
  }
  QString text(const char* name) const {
    if (auto* b = language->findChild<QAbstractButton*>(name)) return b->text();
    if (auto* g = language->findChild<QGroupBox*>(name)) return g->title();
    return QString("<no %1>").arg(name);
  }

  FakeClock clock;
  frmMain* main = nullptr;
  frmSplash* splash = nullptr;
  frmAbout* about = nullptr;
  frmLanguage* language = nullptr;
};

TEST_F(AppWindows, WithTheSplashOffTheOtherWindowsStillTakeItsPictures) {
  writeConfig("language=eng\r\nlanguageselect=1\r\nsplash=0\r\n");
  build();
  ShowCounter counter;
  splash->installEventFilter(&counter);
  bool fadeRan = false;
  app->environment().runSplash = [&] { fadeRan = true; };
  app->Main();

  EXPECT_FALSE(fadeRan);
  EXPECT_TRUE(splash->IsLoaded());
  EXPECT_EQ(counter.shows, 0);
  EXPECT_EQ(splash->Layer().Alpha(), -1);
  // Start-up draws no logo: nothing shows one yet. The icons are the one
  // application icon, taken from the edition's entry only.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_FALSE(splash->Logo().IsMade(i)) << i;
    EXPECT_EQ(splash->Icona().IsMade(i), i == frmSplash::kEditionEntry) << i;
  }
  // The wizard's icon is the edition's entry of the icon list, the main window's the same icon.
  ASSERT_TRUE(language->isVisible());
  EXPECT_FALSE(main->isVisible());
  EXPECT_EQ(language->windowIcon().cacheKey(), splash->Icona().Item(frmSplash::kEditionEntry).cacheKey());
  EXPECT_EQ(main->windowIcon().cacheKey(), language->windowIcon().cacheKey());
  // The About box is painted over the splash window's picture.
  const QImage box = about->grab().toImage();
  const QImage logo = splash->Picture().toImage();
  for (const QPoint at : {QPoint(308, 190), QPoint(100, 330), QPoint(600, 500)})
    EXPECT_EQ(box.pixel(at), logo.pixel(at)) << at.x() << "," << at.y();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(splash->Logo().IsMade(i), i == frmSplash::kEditionEntry) << i;
}

TEST_F(AppWindows, TheAboutBoxDrawsTheLogoWhileShownAndLetsItGoWhenClosed) {
  writeConfig("language=eng\r\nlanguageselect=0\r\nsplash=0\r\n");
  build();
  app->Main();
  ASSERT_TRUE(main->isVisible());
  const ImageList<QPixmap>& logos = splash->Logo();
  EXPECT_FALSE(logos.IsMade(frmSplash::kEditionEntry));

  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    QImage shown;
    ModalDriver driver(*about);
    const bool closed = driver.Run([&] { main->Action("cmdAbout")->trigger(); },
                                   [&](ModalDriver& d) {
                                     shown = about->grab().toImage();
                                     for (int i = 1; i <= 6; ++i)
                                       EXPECT_EQ(logos.IsMade(i), i == frmSplash::kEditionEntry) << i;
                                     d.Click("cmdClose");
                                   });
    ASSERT_TRUE(closed);
    const QImage logo = brandpictures::Logo(1, about->devicePixelRatioF()).toImage();
    for (const QPoint at : {QPoint(308, 190), QPoint(100, 330), QPoint(600, 500)})
      EXPECT_EQ(shown.pixel(at), logo.pixel(at)) << at.x() << "," << at.y();
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(logos.IsMade(i)) << i;
  }
}

TEST_F(AppWindows, TheSplashFadesBeforeTheWindowsLoadAndHidesBeforeTheFirstWindowShows) {
  writeConfig("language=eng\r\nlanguageselect=0\r\nsplash=1\r\n");
  build();
  int alphaAtLoad = -2;
  bool visibleAtLoad = false;
  Probe first([&] {
    alphaAtLoad = splash->Layer().Alpha();
    visibleAtLoad = splash->isVisible();
  });
  app->RegisterWindow("frmRemote", &first);
  app->Main();
  EXPECT_TRUE(visibleAtLoad);
  EXPECT_EQ(alphaAtLoad, 255);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_TRUE(splash->IsLoaded());
  EXPECT_TRUE(main->isVisible());
  EXPECT_FALSE(language->isVisible());
}

// ---- language wizard ----

TEST_F(AppWindows, WizardShowsTheCurrentLanguageAndSwitchesAtOnce) {
  writeConfig("language=deu\r\nlanguageselect=1\r\nsplash=0\r\n");
  build();
  app->Main();
  ASSERT_TRUE(language->isVisible());
  EXPECT_TRUE(language->optLanguage(3)->isChecked());
  EXPECT_EQ(language->windowTitle(), GetLangString("deu", 1));
  EXPECT_EQ(text("frameLanguage"), GetLangString("deu", 1));
  EXPECT_EQ(text("chkNotrequest"), GetLangString("deu", 247));
  EXPECT_EQ(text("cmdApply"), GetLangString("deu", 75));
  EXPECT_EQ(text("cmdExit"), GetLangString("deu", 76));
  EXPECT_FALSE(language->chkNotrequest()->isChecked());  // the wizard is on

  language->optLanguage(1)->click();
  EXPECT_EQ(state.LanguageCode, "ita");
  EXPECT_TRUE(language->optLanguage(1)->isChecked());
  EXPECT_FALSE(language->optLanguage(3)->isChecked());
  EXPECT_EQ(language->windowTitle(), "Seleziona lingua");
  EXPECT_EQ(text("cmdApply"), "Applica");
  EXPECT_EQ(text("chkNotrequest"), GetLangString("ita", 247));

  // Each flag stands for its language.
  const QStringList codes = {"eng", "ita", "fra", "deu", "esp"};
  for (int i = 0; i < 5; ++i) {
    language->optLanguage(i)->click();
    EXPECT_EQ(state.LanguageCode, codes[i]);
    EXPECT_EQ(text("cmdExit"), GetLangString(codes[i], 76));
  }
  EXPECT_TRUE(language->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(language->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// ---- Qt's own texts ----

// What Qt itself writes on a message box and on the file picker.
struct ToolkitTexts {
  QString yes, cancel, lookIn, fileName;
};

ToolkitTexts ShownToolkitTexts() {
  ToolkitTexts t;
  QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::Cancel);
  t.yes = box.button(QMessageBox::Yes)->text();
  t.cancel = box.button(QMessageBox::Cancel)->text();
  // The picker as the commands show it, read once it is up.
  QTimer reader;
  reader.setInterval(10);
  QObject::connect(&reader, &QTimer::timeout, [&] {
    auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!picker) return;
    reader.stop();
    if (auto* l = picker->findChild<QLabel*>("lookInLabel")) t.lookIn = l->text();
    if (auto* l = picker->findChild<QLabel*>("fileNameLabel")) t.fileName = l->text();
    picker->reject();
  });
  reader.start();
  DesktopFilePicker().open(platform::FileRequest{});
  return t;
}

const struct {
  int flag;
  ToolkitTexts texts;
} kToolkitTexts[] = {
    {0, {"&Yes", "Cancel", "Look in:", "File &name:"}},
    {1, {"&S\u00ec", "Annulla", "Cerca in:", "&Nome del file:"}},
    {2, {"&Oui", "Annuler", "Voir dans :", "&Nom de fichier :"}},
    {3, {"&Ja", "Abbrechen", "Suchen in:", "Datei&name:"}},
    {4, {"&S\u00ed", "Cancelar", "Ver en:", "&Nombre de fichero:"}},
};

void ExpectToolkitTexts(const ToolkitTexts& expected) {
  const ToolkitTexts shown = ShownToolkitTexts();
  EXPECT_EQ(shown.yes, expected.yes);
  EXPECT_EQ(shown.cancel, expected.cancel);
  EXPECT_EQ(shown.lookIn, expected.lookIn);
  EXPECT_EQ(shown.fileName, expected.fileName);
}

TEST_F(AppWindows, QtsOwnTextsStartInTheSavedLanguageAndSwitchWithTheLanguageMenu) {
  writeConfig("language=deu\r\nlanguageselect=0\r\nsplash=0\r\n");
  build();
  app->Main();
  ASSERT_TRUE(main->isVisible());
  ExpectToolkitTexts(kToolkitTexts[3].texts);
  for (const auto& c : kToolkitTexts) {
    SCOPED_TRACE(c.flag);
    main->cmdLanguage_Click(c.flag);
    ExpectToolkitTexts(c.texts);
  }
}

TEST_F(AppWindows, QtsOwnTextsSwitchWithTheWizardsFlags) {
  writeConfig("language=eng\r\nlanguageselect=1\r\nsplash=0\r\n");
  build();
  app->Main();
  ASSERT_TRUE(language->isVisible());
  ExpectToolkitTexts(kToolkitTexts[0].texts);
  for (const auto& c : {kToolkitTexts[3], kToolkitTexts[2], kToolkitTexts[0]}) {
    SCOPED_TRACE(c.flag);
    language->optLanguage(c.flag)->click();
    ExpectToolkitTexts(c.texts);
  }
}

struct WayOut {
  const char* name;
  bool tick;
  int flag;              // -1: leave the language
  enum { Apply, Exit, CloseBox } leave;
  const char* language;  // in config.ini after the shutdown
  const char* languageselect;
};
class WizardWayOut : public AppWindows, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WizardWayOut, WritesTheSettingsOnceAtTheShutdown) {
  const WayOut& c = GetParam();
  writeConfig("language=eng\r\nlanguageselect=1\r\nsplash=0\r\n");
  build();
  app->Main();
  ASSERT_TRUE(language->isVisible());
  if (c.flag >= 0) language->optLanguage(c.flag)->click();
  if (c.tick) language->chkNotrequest()->click();
  switch (c.leave) {
    case WayOut::Apply:
      language->cmdApply()->click();
      EXPECT_FALSE(language->isVisible());
      EXPECT_TRUE(main->isVisible());
      EXPECT_TRUE(exitHook.codes.empty());
      app->SaveSettingsAndExit();  // later, the main window's Exit
      break;
    case WayOut::Exit:
      language->cmdExit()->click();
      break;
    case WayOut::CloseBox:
      language->close();
      break;
  }
  // One shutdown: one exit, every window unloaded, the wizard's own unload
  // inside it starting nothing more.
  EXPECT_EQ(exitHook.codes, std::vector<int>{0});
  EXPECT_TRUE(app->ShuttingDown());
  EXPECT_FALSE(language->IsLoaded());
  EXPECT_FALSE(language->isVisible());
  EXPECT_FALSE(about->IsLoaded());
  EXPECT_FALSE(splash->IsLoaded());
  EXPECT_FALSE(main->IsLoaded());
  EXPECT_TRUE(notifier.boxes.empty());
  EXPECT_EQ(setting("language"), c.language);
  EXPECT_EQ(setting("languageselect"), c.languageselect);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WizardWayOut,
    ::testing::Values(WayOut{"TickAndApply", true, -1, WayOut::Apply, "eng", "0"},
                      WayOut{"ApplyWithoutTick", false, 4, WayOut::Apply, "esp", "1"},
                      WayOut{"FrenchAndExit", false, 2, WayOut::Exit, "fra", "1"},
                      // the check box counts only through Apply
                      WayOut{"TickFrenchAndExit", true, 2, WayOut::Exit, "fra", "1"},
                      WayOut{"GermanAndCloseBox", true, 3, WayOut::CloseBox, "deu", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- flags ----

TEST(Flags, EachLanguageHasItsFlag) {
  const QSize box(60, 40);
  struct Spot {
    QPoint at;
    QColor near;
  };
  // A point of a colour band that tells each flag apart.
  const std::vector<std::vector<Spot>> spots = {
      {{QPoint(30, 20), QColor(200, 16, 46)}, {QPoint(3, 8), QColor(1, 33, 105)}},      // Britain
      {{QPoint(5, 20), QColor(0, 146, 70)}, {QPoint(55, 20), QColor(206, 43, 55)}},     // Italy
      {{QPoint(5, 20), QColor(0, 85, 164)}, {QPoint(55, 20), QColor(239, 65, 53)}},     // France
      {{QPoint(30, 5), QColor(20, 20, 20)}, {QPoint(30, 35), QColor(255, 206, 0)}},     // Germany
      {{QPoint(30, 5), QColor(170, 21, 27)}, {QPoint(30, 20), QColor(241, 191, 0)}},    // Spain
  };
  for (int i = 0; i < flags::kCount; ++i) {
    const QImage image = flags::Picture(i, box).toImage();
    ASSERT_EQ(image.size(), box) << i;
    for (const Spot& p : spots[i]) EXPECT_EQ(image.pixelColor(p.at).rgb(), p.near.rgb()) << i << " " << p.at.x();
    EXPECT_FALSE(flags::Icon(i, box).isNull());
  }
  EXPECT_TRUE(flags::Picture(5, box).isNull());
  EXPECT_TRUE(flags::Picture(-1, box).isNull());
  EXPECT_TRUE(flags::Icon(5, box).isNull());
}

}  // namespace