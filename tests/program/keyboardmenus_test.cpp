// The menu bar from the keyboard, as on the original desktop, in the default
// style: on a virtual X display the real main window is given key strokes
// through the X server (the XTest extension), so they travel the way a
// user's keys do, window manager aside.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <dlfcn.h>

#include "mainwindow/frmmain.h"
#include "program/keyboardmenus.h"
#include "support/dialogfixture.h"

namespace {

// Key strokes through the X server, from the client libraries loaded at run
// time (only their shared objects need be installed).
class XKeys {
 public:
  XKeys() {
    x11_ = dlopen("libX11.so.6", RTLD_NOW);
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) return;
    open_ = reinterpret_cast<OpenDisplay>(dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<CloseDisplay>(dlsym(x11_, "XCloseDisplay"));
    code_ = reinterpret_cast<KeysymToKeycode>(dlsym(x11_, "XKeysymToKeycode"));
    flush_ = reinterpret_cast<Flush>(dlsym(x11_, "XFlush"));
    fake_ = reinterpret_cast<FakeKey>(dlsym(xtst_, "XTestFakeKeyEvent"));
    if (open_ && close_ && code_ && flush_ && fake_) display_ = open_(nullptr);
  }
  ~XKeys() {
    if (display_) close_(display_);
  }
  bool Usable() const { return display_ != nullptr; }
  void Press(unsigned long keysym, bool down) {
    fake_(display_, code_(display_, keysym), down ? 1 : 0, 0);
    flush_(display_);
  }

 private:
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
  using Flush = int (*)(void*);
  using FakeKey = int (*)(void*, unsigned int, int, unsigned long);
  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  OpenDisplay open_ = nullptr;
  CloseDisplay close_ = nullptr;
  KeysymToKeycode code_ = nullptr;
  Flush flush_ = nullptr;
  FakeKey fake_ = nullptr;
  void* display_ = nullptr;
};

enum class VirtualDisplay { NoXvfb, Failed, Up };
VirtualDisplay gDisplay = VirtualDisplay::Failed;

constexpr unsigned long kAltL = 0xffe9, kRight = 0xff53, kReturn = 0xff0d, kF10 = 0xffc7;

class KeyboardMenus : public DialogFixture {
 protected:
  void SetUp() override {
    if (gDisplay == VirtualDisplay::NoXvfb) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_EQ(gDisplay, VirtualDisplay::Up) << "the virtual display did not start";
    DialogFixture::SetUp();
    StartUp();
    main = &Windows().Main();
    ASSERT_TRUE(main->isVisible());
    // Without a window manager the focus goes where the program asks, once
    // the window is on the screen.
    ASSERT_TRUE(WaitFor([this] { return main->windowHandle() && main->windowHandle()->isExposed(); }));
    ASSERT_TRUE(WaitFor([this] {
      if (QApplication::activeWindow() != main) main->activateWindow();
      return QApplication::activeWindow() == main;
    })) << "the window never got the focus";
  }

  static bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // One key stroke, through the X server when it offers XTest, else through
  // Qt's own key simulation.
  void Stroke(unsigned long keysym, Qt::Key key) {
    if (keys.Usable()) {
      keys.Press(keysym, true);
      keys.Press(keysym, false);
    } else {
      QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : main;
      if (QApplication::activePopupWidget()) to = QApplication::activePopupWidget();
      if (main->menuBar()->activeAction()) to = main->menuBar();
      QTest::keyClick(to, key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
    }
    // Let the server deliver and the menu bar act.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QAction* Highlighted() const { return main->menuBar()->activeAction(); }

  frmMain* main = nullptr;
  XKeys keys;
};

TEST_F(KeyboardMenus, AltThenRightThenEnterOpensTheSecondMenu) {
  RecordProperty("keys", keys.Usable() ? "XTest" : "Qt simulation");
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation), 1);
  QMenu* file = main->Menu("menuFile");
  QMenu* serial = main->Menu("menuSerial");
  ASSERT_NE(file, nullptr);
  ASSERT_NE(serial, nullptr);

  Stroke(kAltL, Qt::Key_Alt);
  // The first menu is highlighted, not opened.
  EXPECT_EQ(Highlighted(), file->menuAction());
  EXPECT_FALSE(file->isVisible());
  Stroke(kRight, Qt::Key_Right);
  EXPECT_EQ(Highlighted(), serial->menuAction());
  EXPECT_FALSE(serial->isVisible());
  Stroke(kReturn, Qt::Key_Return);
  EXPECT_TRUE(WaitFor([&] { return serial->isVisible(); }));
  EXPECT_EQ(QApplication::activePopupWidget(), serial);
  serial->close();
}

TEST_F(KeyboardMenus, F10HighlightsTheFirstMenuAndAltLeavesTheBarAgain) {
  QMenu* file = main->Menu("menuFile");
  ASSERT_NE(file, nullptr);
  Stroke(kF10, Qt::Key_F10);
  EXPECT_EQ(Highlighted(), file->menuAction());
  EXPECT_FALSE(file->isVisible());
  Stroke(kAltL, Qt::Key_Alt);
  EXPECT_EQ(Highlighted(), nullptr);
}

}  // namespace

// The virtual display comes before the application object, which connects to
// it; this binary has its own entry point for that.
int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || QByteArray(argv[i]).startsWith("--gtest_list_tests");
  QProcess* xvfb = nullptr;
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
    gDisplay = VirtualDisplay::NoXvfb;
  } else if (!listing) {
    xvfb = new QProcess;
    // The server picks a free display and says which on its standard output.
    xvfb->start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (xvfb->waitForStarted(5000) && xvfb->waitForReadyRead(10000)) {
      const QByteArray number = xvfb->readLine().trimmed();
      if (!number.isEmpty()) {
        qputenv("DISPLAY", ":" + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
        gDisplay = VirtualDisplay::Up;
      }
    }
  }
  if (gDisplay != VirtualDisplay::Up) qputenv("QT_QPA_PLATFORM", CONFIGURATOR_TEST_QPA);
  int rc = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    rc = RUN_ALL_TESTS();
  }
  if (xvfb) {
    xvfb->terminate();
    xvfb->waitForFinished(5000);
    delete xvfb;
  }
  return rc;
}
