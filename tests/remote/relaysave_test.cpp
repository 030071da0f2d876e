// Save Config through the remote server's relay against Save Config over the
// serial link, from one unitsim serving the same unit on both.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <optional>
#include <vector>

#include "app/fixtures.h"
#include "app/platform.h"
#include "mainwindow/frmmain.h"
#include "ui/widgets/keyedstatusbar.h"
#include "qtprinters.h"
#include "remote/remotewindow.h"
#include "support/requestflags.h"

namespace {
using namespace remotetest;

// The same unit read over the serial port and through the server's relay:
// unitsim serves it on COM3's pseudo-terminal and on TCP at once, and the
// server's concentrator 42 relays its port C to that TCP port.
class RelaySave : public RemoteWindow {
 protected:
  // Answers each Save dialog with the next of `paths` and keeps what it was asked.
  class PathPicker final : public platform::FilePicker {
   public:
    std::optional<QString> open(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<QString> save(const platform::FileRequest& r) override {
      asked.push_back(r);
      if (paths.isEmpty()) return std::nullopt;
      return paths.takeFirst();
    }
    QStringList paths;
    std::vector<platform::FileRequest> asked;
  };

  void SetUp() override {
    RemoteWindow::SetUp();
    platform::setFilePicker(&picker);
  }

  void StartAll() {
    // The two-input unit with a serial the dialog lets one select.
    writeBytes(root() + "/unit.ini", "[unit]\r\nbase=twin\r\nserial=10002\r\n");
    StartUnitOnCom3(root() + "/unit.ini", true);
    writeBytes(root() + "/server.ini", "[concentrator 42]\r\nversion=2.10\r\ndescription=Roof cabinet\r\nport_c=tcp:" +
                                           QByteArray::number(unitPort) + "\r\n");
    StartServer({}, root() + "/server.ini");
    Start();
  }

  // Everything the configurator reads of the unit is in, and nothing is pending.
  bool ReadComplete() {
    const ServiceTrees& t = windows->Main().Trees();
    return state.DeviceSerial == "10002" && t.TreeViewInput[0].Count() == 9 && t.TreeViewInput[1].Count() == 8 &&
           t.TreeViewOutput[0].Count() == 4 && t.TreeViewOutput[1].Count() == 3 &&
           state.CiSlot[0].CaSystemIdsValid == kTrue && state.CiSlot[1].CaSystemIdsValid == kTrue &&
           state.CiSlot[0].AudioMaskList[0].Service == "203" && state.NitGenerator[1].NetworkName == "Twin B" &&
           state.CommandState == kStateIdle && !AnyRequestRaised(state);
  }

  // Save Config from the File menu; both channels' files, A then B.
  QList<QByteArray> SaveBoth(const QString& tag) {
    const QString a = root() + "/" + tag + "-a.s2t", b = root() + "/" + tag + "-b.t2t";
    picker.paths = {a, b};
    QAction* save = windows->Main().Action(QStringLiteral("cmdSave"));
    EXPECT_TRUE(save->isEnabled()) << tag.toStdString();
    save->trigger();
    EXPECT_TRUE(picker.paths.isEmpty()) << tag.toStdString() << ": one Save dialog per channel";
    return {FileBytes(tag + "-a.s2t"), FileBytes(tag + "-b.t2t")};
  }

  PathPicker picker;
};

TEST_F(RelaySave, SaveConfigThroughTheRelayEqualsOneOverTheSerialLink) {
  StartAll();
  ASSERT_EQ(state.SerialPort, 3);
  ASSERT_TRUE(WaitFor([this] { return ReadComplete(); }, 60000)) << FileBytes("unit.log").right(2000).toStdString();
  const QByteArray serialRead = FileBytes("unit.log");
  const QList<QByteArray> serial = SaveBoth("serial");
  const std::vector<platform::FileRequest> serialAsked = picker.asked;

  RunRemote([this](ModalDriver& d) {
    // The serial read is forgotten: what is saved next is read again.
    EXPECT_TRUE(state.DeviceSerial.isEmpty());
    EXPECT_EQ(windows->Main().Trees().TreeViewOutput[0].Count(), 0);
    ASSERT_TRUE(ConnectAndList(d)) << Status().toStdString();
    ASSERT_TRUE(ChooseConcentrator(1));
    EXPECT_EQ(Row("gridDevice", 3), "C|10002|5.00|7.20");
    ClickCell("gridDevice", 3, 1);
    ASSERT_TRUE(WaitFor([this] { return Control<QPushButton>("cmdSelect")->isEnabled(); }));
    d.Click(QStringLiteral("cmdSelect"));
  });
  ASSERT_EQ(windows->Main().StatusBar().panelText("Serial"), "NETWORK - USB[C]");
  ASSERT_TRUE(WaitFor([this] { return ReadComplete(); }, 60000)) << Log().right(2000).toStdString();
  EXPECT_FALSE(windows->Main().RS232().isOpen());
  picker.asked.clear();
  const QList<QByteArray> relayed = SaveBoth("relay");

  // Every line that read the unit over the serial link went through the relay
  // too, so the second files are no left-overs of the first read. The status
  // poll's lines are left out: they come with time and feed no file.
  QStringList viaRelay;
  for (const QString& line : Received())
    if (line.startsWith("[42:C] ")) viaRelay << line.mid(7);
  for (const QByteArray& l : serialRead.split('\n')) {
    if (!l.startsWith("> ")) continue;
    const QString line = QString::fromLatin1(l.mid(2));
    if (line.startsWith("STATUS") || line.startsWith("CAMMODULE")) continue;
    EXPECT_TRUE(viaRelay.contains(line)) << line.toStdString() << " not relayed";
  }

  // The files carry no time, link or port: they are the same to the byte.
  ASSERT_FALSE(serial[0].isEmpty());
  ASSERT_FALSE(serial[1].isEmpty());
  EXPECT_TRUE(serial[0].contains("[service]\r\nSID1=201, 1, 0, Alpha TV\r\n")) << serial[0].toStdString();
  EXPECT_TRUE(serial[1].contains("networkname")) << serial[1].toStdString();
  EXPECT_EQ(relayed[0], serial[0]);
  EXPECT_EQ(relayed[1], serial[1]);
  EXPECT_FALSE(relayed[0].contains(password.toLatin1()) || relayed[1].contains(password.toLatin1()));
  // The same two Save dialogs; only the time stamp in the proposed names may differ.
  ASSERT_EQ(picker.asked.size(), 2u);
  ASSERT_EQ(serialAsked.size(), 2u);
  const auto unstamped = [](const QString& name) {
    return name.left(name.indexOf(QLatin1String("Config_")) + 7) + u'.' + name.section(u'.', -1);
  };
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(picker.asked[k].title, serialAsked[k].title);
    EXPECT_EQ(picker.asked[k].filter, serialAsked[k].filter);
    EXPECT_EQ(unstamped(picker.asked[k].fileName), unstamped(serialAsked[k].fileName));
  }
  EXPECT_EQ(unstamped(serialAsked[1].fileName), "Tamsu_Channel_B_Config_.t2t");
}

}  // namespace
