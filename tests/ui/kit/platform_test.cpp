// The platform's Yes/No question and file-picker seam: the defaults when
// nothing is installed, and the real boxes and dialogs driven offscreen.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include "app/gui/desktop.h"
#include "app/platform.h"

namespace {

// Runs `action` on the modal window once it is up, from inside its own loop.
void WhenModalShows(std::function<void(QWidget*)> action) {
  // The modal call blocks its caller, so the action must be scheduled before that call. A
  // parentless timer polls every 10 ms from inside the modal loop, runs once, and frees itself
  // with deleteLater.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    QWidget* modal = QApplication::activeModalWidget();
    // Ticks are skipped until a modal window exists and is visible, so the action never meets a
    // half-built dialog.
    if (!modal || !modal->isVisible()) return;
    // The timer stops before the action runs, so a nested event loop inside the action cannot fire
    // it a second time.
    timer->stop();
    timer->deleteLater();
    action(modal);
  });
  timer->start();
}

// What the code under test writes to stderr meanwhile.
std::string CaptureStderr(const std::function<void()>& run) {
  // Flushing first keeps earlier buffered output out of the capture.
  std::fflush(stderr);
  FILE* tmp = std::tmpfile();
  // The real stderr descriptor is saved. dup2 then points descriptor 2 at the temporary file, so
  // writes at both the C stream and descriptor level land there.
  const int saved = dup(fileno(stderr));
  dup2(fileno(tmp), fileno(stderr));
  run();
  // A second flush before restoring pushes buffered captured text into the file instead of the
  // terminal.
  std::fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);
  // Reading starts from the beginning of the file. Lines longer than 256 bytes arrive over several
  // fgets calls and are joined.
  std::rewind(tmp);
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, tmp)) out += buf;
  std::fclose(tmp);
  return out;
}

TEST(KitPlatform, UnattendedQuestionIsAnsweredNoAndWrittenToStderr) {
  // With no notifier installed, notifier() gives the fallback. The test expects that fallback to
  // answer No and to write the kind tag, the title and the text to stderr.
  platform::setNotifier(nullptr);
  using Ask = bool (platform::Notifier::*)(const QString&, const QString&);
  // Member pointers let one loop check both question forms with their stderr tags.
  const std::pair<Ask, const char*> forms[] = {{&platform::Notifier::question, "[question]"},
                                               {&platform::Notifier::warningQuestion, "[warning question]"}};
  for (const auto& [ask, kind] : forms) {
    SCOPED_TRACE(kind);
    // The answer starts true, so a false result proves the call actually answered.
    bool answer = true;
    const std::string err = CaptureStderr(
        [&] { answer = (platform::notifier().*ask)(QStringLiteral("Reset"), QStringLiteral("Go on?")); });
    EXPECT_FALSE(answer);
    EXPECT_NE(err.find(kind), std::string::npos) << err;
    EXPECT_NE(err.find("Reset"), std::string::npos) << err;
    EXPECT_NE(err.find("Go on?"), std::string::npos) << err;
  }
}

TEST(KitPlatform, UnattendedFilePickerCancels) {
  // With no picker installed, the test expects both open and save to return an empty result.
  platform::setFilePicker(nullptr);
  platform::FileRequest r;
  r.title = QStringLiteral("Load");
  EXPECT_FALSE(platform::filePicker().open(r));
  EXPECT_FALSE(platform::filePicker().save(r));
}

struct BoxAnswer {
  const char* name;
  std::function<void(QMessageBox*)> act;
  bool expected;
};

TEST(KitPlatform, QuestionBoxDefaultsToNo) {
  MessageBoxNotifier notifier;
  // Four ways to close the box. Enter takes the default button, which must be No. Only clicking
  // Yes answers true.
  const BoxAnswer cases[] = {
      {"Enter takes the default button",
       [](QMessageBox* box) {
         QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QCoreApplication::sendEvent(box, &enter);
       },
       false},
      {"Esc answers No",
       [](QMessageBox* box) {
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(box, &esc);
       },
       false},
      {"Yes clicked", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
      {"No clicked", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
  };
  using Ask = bool (MessageBoxNotifier::*)(const QString&, const QString&);
  const std::pair<Ask, QMessageBox::Icon> forms[] = {{&MessageBoxNotifier::question, QMessageBox::Question},
                                                     {&MessageBoxNotifier::warningQuestion, QMessageBox::Warning}};
  // Each of the four answers runs under each of the two question forms, eight runs in all.
  for (const auto& [ask, expectedIcon] : forms)
    for (const BoxAnswer& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(expectedIcon);
      QString title, text;
      Qt::TextFormat format = Qt::AutoText;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      bool defaultIsNo = false;
      // The box's state is read before acting, because the box is gone once the blocking call
      // returns.
      WhenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        c.act(box);
      });
      // The bold tags check that the text is shown as plain text: it comes back unchanged and with
      // PlainText format.
      const bool answer = (notifier.*ask)(QStringLiteral("Password"), QStringLiteral("<b>Remove</b> it?"));
      EXPECT_EQ(answer, c.expected);
      EXPECT_TRUE(defaultIsNo);
      EXPECT_EQ(icon, expectedIcon);
      EXPECT_EQ(title, "Password");
      EXPECT_EQ(text, "<b>Remove</b> it?");
      EXPECT_EQ(format, Qt::PlainText);
    }
}

TEST(KitPlatform, FilterPairsAreParsed) {
  // Descriptions and patterns alternate, split on '|', and patterns split on ';'. The trailing
  // "Broken|" has an empty pattern part and yields no entry, which leaves two entries.
  const auto entries = platform::ParseFileFilter(
      QStringLiteral("Text File (*.s2t, *.s2c)|*.s2t;*.s2c|All (*.*)|*.*|Broken|"));
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].description, "Text File (*.s2t, *.s2c)");
  EXPECT_EQ(entries[0].patterns, (QStringList{"*.s2t", "*.s2c"}));
  EXPECT_EQ(entries[1].patterns, (QStringList{"*.*"}));
  EXPECT_TRUE(platform::ParseFileFilter(QString()).isEmpty());
}

TEST(KitPlatform, FiltersBecomeToolkitNameFilters) {
  // A description that already names its patterns keeps them, with ", " turned into a blank. One
  // without patterns gets them appended, and "*.*" becomes "*".
  EXPECT_EQ(DesktopNameFilters(QStringLiteral("Text File (*.txt)|*.txt")), (QStringList{"Text File (*.txt)"}));
  EXPECT_EQ(DesktopNameFilters(QStringLiteral("Text File (*.s2t, *.s2c)|*.s2t;*.s2c|All files|*.*")),
            (QStringList{"Text File (*.s2t *.s2c)", "All files (*)"}));
}

class KitFilePicker : public ::testing::Test {
 protected:
  // Each test needs a real folder to start in and to create files in.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  platform::FileRequest request() const {
    platform::FileRequest r;
    r.title = QStringLiteral("Generate report files");
    r.filter = QStringLiteral("Text File (*.txt)|*.txt|Config (*.s2t)|*.s2t");
    // filterIndex 2 selects the second filter, "Config (*.s2t)", as the check below expects, so
    // the index counts from 1.
    r.filterIndex = 2;
    // The extension is given in upper case. The saved name comes back as "report.TXT", even though
    // the selected filter is Config.
    r.defaultExtension = QStringLiteral("TXT");
    r.startFolder = dir.path();
    r.fileName = QStringLiteral("report");
    return r;
  }
  QTemporaryDir dir;
  DesktopFilePicker picker;
};

TEST_F(KitFilePicker, SaveShowsTheRequestAndAddsTheDefaultExtension) {
  QString title, folder, filter;
  QStringList filters;
  WhenModalShows([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    title = d->windowTitle();
    folder = d->directory().absolutePath();
    filters = d->nameFilters();
    filter = d->selectedNameFilter();
    // Accepting through QDialog takes the name the picker put in the name box.
    static_cast<QDialog*>(d)->accept();
  });
  const auto chosen = picker.save(request());
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, QDir(dir.path()).filePath(QStringLiteral("report.TXT")));
  EXPECT_EQ(title, "Generate report files");
  EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
  EXPECT_EQ(filters, (QStringList{"Text File (*.txt)", "Config (*.s2t)"}));
  EXPECT_EQ(filter, "Config (*.s2t)");
}

TEST_F(KitFilePicker, OpenReturnsTheChosenFile) {
  const QString path = QDir(dir.path()).filePath(QStringLiteral("unit.s2t"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  platform::FileRequest r = request();
  r.fileName = QStringLiteral("unit.s2t");
  // The file exists, so accepting returns its path unchanged.
  WhenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  const auto chosen = picker.open(r);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, path);
}

// Opening takes a typed name that is no file, in a folder that exists or in
// one that does not: the picker closes on it with no box of its own.
TEST_F(KitFilePicker, OpenTakesATypedNameThatNamesNoFile) {
  const QString missing[] = {QDir(dir.path()).filePath(QStringLiteral("nothing-here.s2t")),
                             QDir(dir.path()).filePath(QStringLiteral("no-folder/nothing.s2t"))};
  for (const QString& path : missing) {
    SCOPED_TRACE(path.toStdString());
    QStringList seen;
    WhenModalShows([&](QWidget* w) {
      auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      // Whatever the picker puts up instead of closing (from inside the key
      // press) is noted and taken down; a picker that closed takes this
      // timer with it.
      QTimer::singleShot(200, w, [&seen] {
        for (int i = 0; i < 4; ++i) {
          auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          if (!modal) break;
          seen << QString::fromLatin1(modal->metaObject()->className());
          modal->reject();
        }
      });
      edit->setText(path);
      // Return in the name box is the key that makes the picker act on a typed name.
      QTest::keyClick(edit, Qt::Key_Return);
    });
    const auto chosen = picker.open(request());
    // An empty list means no box of the picker's own appeared before it closed.
    EXPECT_TRUE(seen.isEmpty()) << seen.join(u' ').toStdString();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, path);
  }
}

TEST_F(KitFilePicker, CancelReturnsNothing) {
  // Each call needs its own WhenModalShows, because the timer frees itself after one run.
  // Rejecting counts as cancel for both save and open.
  WhenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(picker.save(request()));
  WhenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  EXPECT_FALSE(picker.open(request()));
}

}  // namespace
