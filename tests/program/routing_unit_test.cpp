// Service routing end to end: the configurator's windows in this process,
// the simulated unit as a process on a pseudo-terminal. The user's clicks on
// the trees, buttons and options dialog become the lines the unit receives,
// and the trees read back show what the unit now holds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "mainwindow/mainwindow_fixture.h"
#include "services/gui/frmchannel.h"
#include "services/gui/treewidgetadapter.h"
#include "support/modaldriver.h"

namespace {
// A double click as the desktop delivers it: press, release, then the
// double-click press and its release.
void DoubleClick(QWidget* w, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  QTest::mouseClick(w, button, modifiers, at);
  QTest::mouseDClick(w, button, modifiers, at);
  QTest::mouseRelease(w, button, modifiers, at);
}

class RoutingOnTheUnit : public MainWindow {
 protected:
  // The unit with `profile` (a built-in name or a file), then the configurator on it.
  void Start(const QString& profile) {
    log = root() + "/unit.log";
    startOnUnit(profile, {"--log", log});
  }
  // A profile file on top of a built-in one.
  QString Profile(const QByteArray& lines) {
    const QString path = root() + "/profile.ini";
    writeBytes(path, lines);
    return path;
  }
  QStringList Received() const {
    QFile f(log);
    QStringList lines;
    if (!f.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (l.startsWith("> ")) lines << QString::fromLatin1(l.mid(2)).trimmed();
    return lines;
  }
  // Waits until the unit has received `line` (after the lines it had at `from`).
  bool Got(const QString& line, qsizetype from = 0) {
    return waitFor([&] { return Received().mid(from).contains(line); });
  }
  ServiceTree& In(int c) { return window->Trees().TreeViewInput[static_cast<size_t>(c)]; }
  ServiceTree& Out(int c) { return window->Trees().TreeViewOutput[static_cast<size_t>(c)]; }
  QString OutText(int c, const QString& key) {
    const ServiceNode* n = Out(c).NodeAt(Out(c).PlaceOf(key));
    return n ? n->Text : QString();
  }
  // Where the node lies in its tree's viewport.
  QPoint At(bool input, int c, const QString& key) {
    TreeWidgetAdapter& adapter = input ? window->InputTreeAdapter(c) : window->OutputTreeAdapter(c);
    ServiceTree& tree = input ? In(c) : Out(c);
    auto* widget = window->findChild<QTreeWidget*>(QString(input ? "TreeViewInput(%1)" : "TreeViewOutput(%1)").arg(c));
    QTreeWidgetItem* item = adapter.ItemAt(tree.PlaceOf(key));
    EXPECT_NE(item, nullptr) << key.toStdString();
    if (!item || !widget) return {};
    widget->scrollToItem(item);
    return widget->visualItemRect(item).center();
  }
  QWidget* Viewport(bool input, int c) {
    return window->findChild<QTreeWidget*>(QString(input ? "TreeViewInput(%1)" : "TreeViewOutput(%1)").arg(c))->viewport();
  }
  void Click(bool input, int c, const QString& key, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Viewport(input, c), button, Qt::NoModifier, At(input, c, key));
  }
  QPushButton* Button(const QString& name) { return window->findChild<QPushButton*>(name); }
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  // Both input trees and the first output tree as read after start-up.
  bool Read() {
    return waitFor([&] {
      for (int c = 0; c < 2; ++c)
        if (In(c).Count() < 3 || In(c).PlaceOf("WAITINGSERVICE") != 0) return false;
      return Out(0).Count() >= 2;
    }, 30000);
  }

  QString log;
};

TEST_F(RoutingOnTheUnit, AddEditRemoveAndRemoveAllOnTheTwinUnit) {
  Start("twin");
  ASSERT_TRUE(Read());
  ASSERT_TRUE(waitFor([&] { return In(0).PlaceOf("S0202") != 0; }));
  ASSERT_EQ(Out(0).PlaceOf("S0202"), 0);
  // Every list read leaves the keyboard focus on the focus button.
  EXPECT_EQ(window->focusWidget(), window->findChild<QPushButton*>("cmdFocus"));

  // Add 202 of input A with LCN 5 and 18 years.
  Click(true, 0, "S0202");
  frmChannel& dialog = windows->Channel();
  ModalDriver driver(dialog);
  ASSERT_TRUE(driver.Run([&] { Button("cmdAddService(0)")->click(); }, [&](ModalDriver& m) {
    Pick(dialog.findChild<QComboBox*>("cmbChannel"), 5);
    m.Click("cmdParentalEnable");
    Pick(dialog.findChild<QComboBox*>("cmbParental"), 14);
    m.Click("cmdChange");
  }));
  ASSERT_TRUE(Got("SERVICEADD 0, 202, 5, 0, 15")) << Received().join(" | ").toStdString();
  ASSERT_TRUE(waitFor([&] { return OutText(0, "S0202") == "[202] Alpha TV HD - on Channel [5] - Parental [18]"; }))
      << OutText(0, "S0202").toStdString();
  ASSERT_TRUE(waitFor([&] {
    const ServiceNode* n = In(0).NodeAt(In(0).PlaceOf("S0202"));
    return n && n->Image == 9;
  }));
  // Descrambling stayed off: the slot's mask is not touched.
  EXPECT_FALSE(Received().join("|").contains("SERVICEADDAUDIO"));

  // Edit it to LCN 7 with a right click on the output.
  qsizetype from = Received().size();
  ASSERT_TRUE(driver.Run([&] { Click(false, 0, "S0202", Qt::RightButton); }, [&](ModalDriver& m) {
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbChannel")->currentText(), "CH 5");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbParental")->currentText(), "18 Years");
    Pick(dialog.findChild<QComboBox*>("cmbChannel"), 7);
    m.Click("cmdChange");
  }));
  ASSERT_TRUE(Got("SERVICEADD 0, 202, 7, 0, 15", from)) << Received().mid(from).join(" | ").toStdString();
  ASSERT_TRUE(waitFor([&] { return OutText(0, "S0202").contains("on Channel [7]"); }))
      << OutText(0, "S0202").toStdString();

  // Remove it: pick it on the output, then the button.
  from = Received().size();
  Click(false, 0, "S0202");
  ASSERT_TRUE(Button("cmdRemoveService(0)")->isEnabled());
  Button("cmdRemoveService(0)")->click();
  ASSERT_TRUE(Got("SERVICEREMOVE 0, 202", from)) << Received().mid(from).join(" | ").toStdString();
  ASSERT_TRUE(waitFor([&] { return Out(0).PlaceOf("S0202") == 0; }));

  // Remove all, after a Yes.
  from = Received().size();
  ASSERT_TRUE(waitFor([&] { return Button("cmdRemoveAllService(0)")->isEnabled(); }));
  notifier.answers = {true};
  Button("cmdRemoveAllService(0)")->click();
  ASSERT_TRUE(Got("SERVICERESET 0", from)) << Received().mid(from).join(" | ").toStdString();
  EXPECT_FALSE(Received().mid(from).contains("SERVICERESET 1"));
  ASSERT_TRUE(waitFor([&] { return Out(0).PlaceOf("NOSERVICE") != 0; }));
  EXPECT_FALSE(Button("cmdRemoveAllService(0)")->isEnabled());
}

TEST_F(RoutingOnTheUnit, HotelAddAtTheChosenPosition) {
  Start("hotel");
  ASSERT_TRUE(Read());
  ASSERT_TRUE(waitFor([&] { return state.FreeChannelCount[0] == 4 && In(0).PlaceOf("S0202") != 0; }));
  Click(true, 0, "S0202");
  frmChannelHotel& dialog = windows->ChannelHotel();
  ModalDriver driver(dialog);
  ASSERT_TRUE(driver.Run([&] { Button("cmdAddService(0)")->click(); }, [&](ModalDriver& m) {
    QComboBox* positions = dialog.findChild<QComboBox*>("cmbPosition");
    EXPECT_EQ(positions->count(), 4);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblPosition")->text(), "N.D.");
    Pick(positions, 1);
    m.Click("cmdChange");
  }));
  ASSERT_TRUE(Got("SERVICEADD 0, 1, 202, 0, 0")) << Received().join(" | ").toStdString();
  ASSERT_TRUE(waitFor([&] { return Out(0).PlaceOf("S0202P1") != 0; }));
}

TEST_F(RoutingOnTheUnit, InputBEditAndRemovalOnTheOneOutputGoToChannelOne) {
  Start(Profile("[unit]\nbase=twin\nworking_mode=MULTIPLEXER\n"));
  ASSERT_TRUE(Read());
  ASSERT_TRUE(waitFor([&] { return Out(0).PlaceOf("S1301") != 0; }));
  EXPECT_FALSE(window->findChild<QTreeWidget*>("TreeViewOutput(1)")->isVisibleTo(window));

  frmChannel& dialog = windows->Channel();
  ModalDriver driver(dialog);
  qsizetype from = Received().size();
  ASSERT_TRUE(driver.Run([&] { Click(false, 0, "S1301", Qt::RightButton); }, [&](ModalDriver& m) {
    EXPECT_EQ(dialog.ChannelSelectService, 1);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cmbChannel")->currentText(), "CH 1");
    Pick(dialog.findChild<QComboBox*>("cmbChannel"), 11);
    m.Click("cmdChange");
  }));
  ASSERT_TRUE(waitFor([&] {
    for (const QString& l : Received().mid(from))
      if (l.startsWith("SERVICEADD 1, 301, 11")) return true;
    return false;
  })) << Received().mid(from).join(" | ").toStdString();
  ASSERT_TRUE(waitFor([&] { return OutText(0, "S1301").contains("[11]"); })) << OutText(0, "S1301").toStdString();

  from = Received().size();
  DoubleClick(Viewport(false, 0), Qt::LeftButton, Qt::NoModifier, At(false, 0, "S1301"));
  ASSERT_TRUE(Got("SERVICEREMOVE 1, 301", from)) << Received().mid(from).join(" | ").toStdString();
  EXPECT_FALSE(Received().mid(from).join("|").contains("SERVICEREMOVE 0"));
  ASSERT_TRUE(waitFor([&] { return Out(0).PlaceOf("S1301") == 0; }));
}
}  // namespace
