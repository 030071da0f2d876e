/*
 * Drives the real configurator window against remotesim and unitsim child processes. SetUp routes
 * Qt messages into a list and points remoteClock at the fixture's SkippingClock. StartServer and
 * StartUnitOnCom3 must run before Start: they read each simulator's "ready" lines for its port,
 * and Start writes a config that names that port and looks up the frmRemote dialog. Tests drive
 * the dialog through ModalDriver, click grid cells with QTest and poll with WaitFor. TearDown
 * stops the links and processes, then checks that no log, process output or Qt message contains
 * the edition's password.
 */
#include "remote/remotewindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "app/edition.h"
#include "app/filehelpers.h"
#include "mainwindow/frmmain.h"
#include "remote/remotecommand.h"

namespace remotetest {

namespace {
// Everything the configurator's Qt messages said during a test.
QStringList gMessages;
// Every message text is appended; SetUp clears the list and swaps the handler in, and TearDown
// restores the previous handler.
void CollectMessage(QtMsgType, const QMessageLogContext&, const QString& text) { gMessages << text; }

// The next line a simulator prints, also kept in `output`.
QByteArray NextLine(QProcess& p, QByteArray& output) {
  QElapsedTimer t;
  t.start();
  while (!p.canReadLine() && p.state() == QProcess::Running && t.elapsed() < kWaitMs) p.waitForReadyRead(100);
  const QByteArray line = p.readLine();
  // The raw line, newline included, goes into output; only the returned copy is trimmed.
  output += line;
  return line.trimmed();
}
}  // namespace

void SkippingClock::ProcessMessages(int32_t ms) {
  // A real millisecond per wait, so the socket and the engine get their turn.
  QThread::msleep(1);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  // The requested wait is not slept but only added to skipped_, with negative requests counting as
  // 0; onWait then runs once per wait.
  skipped_ += static_cast<uint32_t>(std::max(ms, 0));
  if (onWait) onWait();
}

// Polls in real time with event processing and 2 ms sleeps. The final check lets a condition that
// turns true at the deadline still count.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(2);
  }
  return done();
}

void RemoteWindow::SetUp() {
  DialogFixture::SetUp();
  gMessages.clear();
  oldHandler_ = qInstallMessageHandler(&CollectMessage);
  remoteClock = &clock;
  password = LoadEdition(BuildBrandRow()).ServerPassword;
}

void RemoteWindow::TearDown() {
  // The links are stopped before the base teardown; each simulator that is still running gets a
  // terminate and up to 5 s to finish.
  if (windows) windows->Main().StopLinks();
  DialogFixture::TearDown();
  qInstallMessageHandler(oldHandler_);
  for (QProcess* p : {&server, &unit}) {
    if (p->state() == QProcess::NotRunning) continue;
    p->terminate();
    p->waitForFinished(5000);
  }
  // Neither program nor the configurator ever shows the password.
  const QByteArray secret = password.toLatin1();
  // Reads whatever output is still unread, and only if the process device is open.
  const auto rest = [](QProcess& p) { return p.isOpen() ? p.readAll() : QByteArray(); };
  EXPECT_FALSE(Log().contains(secret)) << "remotesim log";
  EXPECT_FALSE((serverOutput + rest(server)).contains(secret)) << "remotesim output";
  EXPECT_FALSE(FileBytes(QStringLiteral("unit.log")).contains(secret)) << "unitsim log";
  EXPECT_FALSE((unitOutput + rest(unit)).contains(secret)) << "unitsim output";
  for (const QString& m : gMessages) EXPECT_FALSE(m.contains(password)) << m.toStdString();
}

void RemoteWindow::StartServer(const QStringList& faults, const QString& profile) {
  // The TCP port is read back from the "ready tcp N" line; mid(10) skips that 10-character prefix.
  QStringList args = {"--tcp", "0", "--log", root() + "/remote.log", "--profile", profile};
  for (const QString& f : faults) args << "--fault" << f;
  // Merged channels put the ready line and any other output on one stream for NextLine.
  server.setProcessChannelMode(QProcess::MergedChannels);
  server.start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/remotesim", args);
  ASSERT_TRUE(server.waitForStarted(5000));
  const QByteArray ready = NextLine(server, serverOutput);
  ASSERT_TRUE(ready.startsWith("ready tcp ")) << serverOutput.toStdString();
  port = ready.mid(10).toInt();
}

void RemoteWindow::StartUnitOnCom3(const QString& profile, bool tcp) {
  const QString pty = root() + "/unit";
  QStringList args = {"--pty", pty, "--profile", profile, "--log", root() + "/unit.log"};
  if (tcp) args << "--tcp" << "0";
  unit.setProcessChannelMode(QProcess::MergedChannels);
  unit.start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim", args);
  ASSERT_TRUE(unit.waitForStarted(5000));
  // The first line must name the pty, and with tcp a second "ready tcp N" line follows.
  ASSERT_EQ(NextLine(unit, unitOutput), "ready " + pty.toUtf8()) << unitOutput.toStdString();
  if (tcp) {
    const QByteArray ready = NextLine(unit, unitOutput);
    ASSERT_TRUE(ready.startsWith("ready tcp ")) << unitOutput.toStdString();
    unitPort = ready.mid(10).toInt();
  }
  // The environment entry pairs port 3 with the pty path.
  qputenv("CONFIGURATOR_SERIAL_MAP", ("3=" + pty).toUtf8());
}

void RemoteWindow::Start() {
  // Uses the port set by StartServer, so the server must be started first.
  WriteConfig("language=eng\r\nlanguageselect=0\r\nsplash=0\r\n[concentrator]\r\nhost=127.0.0.1\r\nport=" +
              QByteArray::number(port) + "\r\n");
  StartUp();
  EXPECT_EQ(state.ServerHost, "127.0.0.1");
  EXPECT_EQ(state.ServerPort, port);
  dialog = dynamic_cast<frmRemote*>(windows->Dialog(QStringLiteral("frmRemote")));
  ASSERT_NE(dialog, nullptr);
}

QByteArray RemoteWindow::FileBytes(const QString& name) const {
  QFile f(root() + "/" + name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Log lines that start with "> ", with that prefix and any CR removed.
QStringList RemoteWindow::Received() const {
  QStringList lines;
  for (const QByteArray& l : Log().split('\n'))
    if (l.startsWith("> ")) lines << QString::fromLatin1(l.mid(2)).remove(u'\r');
  return lines;
}

QString RemoteWindow::Row(const char* grid, int row) const {
  QStringList cells;
  for (int c = 0; c < Grid(grid)->Cols(); ++c) cells << Cell(grid, row, c);
  return cells.join(u'|');
}

QString RemoteWindow::Text(int n) const { return GetLangString(state.LanguageCode, n); }

// row counts the fixed rows, so the table item sits at row minus FixedRows. It is scrolled into
// view before its center is clicked.
void RemoteWindow::ClickCell(const char* name, int row, int col) {
  kit::FlexGrid* grid = Grid(name);
  QTableWidgetItem* item = grid->item(row - grid->FixedRows(), col);
  ASSERT_NE(item, nullptr);
  grid->scrollToItem(item);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(item).center());
}

void RemoteWindow::RunRemote(const std::function<void(ModalDriver&)>& steps) {
  ModalDriver driver(*dialog);
  // Opens the dialog through the main window's Remote menu and runs the steps with a 60000 ms
  // limit.
  driver.Run([this] { windows->Remote().menuRemote_Click(); }, steps, 60000);
}

bool RemoteWindow::ConnectAndList(ModalDriver& d) {
  d.Click(QStringLiteral("cmdConnect"));
  return WaitFor([this] { return dialog->Runner().RemoteState() == RemoteStep::Ready && Grid("gridClient")->isEnabled(); });
}

bool RemoteWindow::ChooseConcentrator(int row) {
  ClickCell("gridClient", row, 1);
  // The idle state takes the click on its next tick.
  if (!WaitFor([this] { return dialog->Runner().RemoteState() != RemoteStep::Ready; }, 2000)) return false;
  // The walk has started; now wait until it is Ready again with the unit grid enabled.
  return WaitFor([this] { return dialog->Runner().RemoteState() == RemoteStep::Ready && Grid("gridDevice")->isEnabled(); });
}

}  // namespace remotetest
