// The remotesim executable over TCP: a scripted session as the configurator
// would run it, the log it writes, the reboot and the way it ends.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "app/edition.h"
#include "remotesim_helpers.h"

namespace {

// Upper bound for every wait on a process, socket or log, so a broken simulator fails a test
// instead of hanging it.
constexpr int kWaitMs = 10000;

class RemotesimProcess : public ::testing::Test {
 protected:
  // unit_ only runs in the relay test. Killing both processes keeps a failed test from leaving a
  // simulator listening.
  void TearDown() override {
    for (QProcess* p : {&proc_, &unit_}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(kWaitMs);
      }
    }
  }

  // Runs a binary from the build directory and waits for its first stdout line, "ready tcp PORT".
  // The port is the text after that 10-character prefix. If the line is missing, toUInt gives 0,
  // which the callers assert against.
  static quint16 Start(QProcess& proc, const QString& name, const QStringList& args) {
    proc.start(QStringLiteral(CONFIGURATOR_BIN_DIR) + u'/' + name, args);
    EXPECT_TRUE(proc.waitForStarted(kWaitMs));
    QElapsedTimer t;
    t.start();
    while (!proc.canReadLine() && t.elapsed() < kWaitMs && proc.state() == QProcess::Running) proc.waitForReadyRead(200);
    const QByteArray ready = proc.readLine().trimmed();
    EXPECT_TRUE(ready.startsWith("ready tcp ")) << ready.toStdString() << proc.readAllStandardError().toStdString();
    return static_cast<quint16>(ready.mid(10).toUInt());
  }

  // Always adds --log into the temporary directory, so log() can read what the server wrote.
  quint16 start(QStringList args) {
    args << "--log" << dir_.filePath("remote.log");
    return Start(proc_, "remotesim", args);
  }

  bool connect(quint16 port) {
    // abort drops any earlier socket first, so connect can be called again after the server has
    // closed the connection.
    socket_.abort();
    socket_.connectToHost(QHostAddress::LocalHost, port);
    return socket_.waitForConnected(kWaitMs);
  }

  // Sends a line and reads until `lineEnds` line ends came.
  QByteArray ask(const QByteArray& line, int lineEnds = 1) {
    socket_.write(line + "\r\n");
    socket_.flush();
    QByteArray got;
    QElapsedTimer t;
    t.start();
    // The loop stops on the count, the timeout or a disconnect. A counted reply needs its count
    // plus one for the header line.
    while (got.count("\r\n") < lineEnds && t.elapsed() < kWaitMs && socket_.state() == QAbstractSocket::ConnectedState) {
      if (socket_.bytesAvailable() == 0) socket_.waitForReadyRead(100);
      got += socket_.readAll();
    }
    return got;
  }

  QByteArray log() {
    QFile f(dir_.filePath("remote.log"));
    // Returns empty if the log file does not exist yet.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  QProcess proc_, unit_;
  QTcpSocket socket_;
};

TEST_F(RemotesimProcess, ScriptedSessionAsTheConfiguratorRunsIt) {
  const quint16 port = start({"--tcp", "0"});
  ASSERT_NE(port, 0);
  ASSERT_TRUE(connect(port));
  EXPECT_EQ(ask("#GETVERSION"), "ERROR\r\n");
  EXPECT_EQ(ask(remotesim_test::LoginLine()), "OK\r\n");
  const QByteArray identity = LoadEdition(BuildBrandRow()).UnitIdentities.value(0).toLatin1();
  // The server version reply on the wire: identity, serial, version, then description.
  EXPECT_EQ(ask("#GETVERSION"), "OK " + identity + ", 900001, 1.00, Simulated server\r\n");
  EXPECT_EQ(ask("#LISTDEVICE"), "OK 2, 42, 7\r\n");
  EXPECT_EQ(ask("#SELECTDEVICE 42"), "OK\r\n");
  EXPECT_EQ(ask("*GETVERSION "), "OK " + identity + ", 42, 2.10, Roof cabinet\r\n");
  EXPECT_EQ(ask("*LISTUSBDEVICE"), "OK 2, 0, 2\r\n");
  EXPECT_EQ(ask("*SELECTUSBDEVICE 5"), "ERROR\r\n");
  EXPECT_EQ(ask("*SELECTUSBDEVICE 2"), "OK\r\n");
  const QByteArray version = ask("VERSION");
  EXPECT_TRUE(version.startsWith("OK " + identity + ", 5.00, 7.20, 10002")) << version.toStdString();
  EXPECT_EQ(ask("*CYCLEPOWER"), "OK\r\n");
  EXPECT_EQ(ask("*CYCLEUSBCONNECTION"), "OK\r\n");

  const QByteArray text = log();
  // The file log ends each entry with a plain \n rather than CRLF.
  EXPECT_TRUE(text.contains("> #LOGIN ***\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("> *GETVERSION \n")) << text.toStdString();
  EXPECT_TRUE(text.contains("> [42:C] VERSION\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("< [42:C] OK " + identity)) << text.toStdString();
  EXPECT_FALSE(text.contains(LoadEdition(BuildBrandRow()).ServerPassword.toLatin1()));

  ::kill(static_cast<pid_t>(proc_.processId()), SIGTERM);
  // SIGTERM ends the server with a normal exit and code 0.
  ASSERT_TRUE(proc_.waitForFinished(kWaitMs));
  EXPECT_EQ(proc_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(proc_.exitCode(), 0);
  const QByteArray out = proc_.readAllStandardOutput() + proc_.readAllStandardError();
  EXPECT_FALSE(out.contains(LoadEdition(BuildBrandRow()).ServerPassword.toLatin1()));
}

TEST_F(RemotesimProcess, FaultsOnTheWire) {
  const quint16 port = start({"--tcp", "0", "--fault", "identity@#GETVERSION", "--fault", "badport",
                              "--fault", "error@*GETVERSION/1", "--fault", "drop@*CYCLEPOWER"});
  ASSERT_TRUE(connect(port));
  ASSERT_EQ(ask(remotesim_test::LoginLine()), "OK\r\n");
  EXPECT_TRUE(ask("#GETVERSION").startsWith("OK OTHER MAKER, 900001")) ;
  ASSERT_EQ(ask("#SELECTDEVICE 42"), "OK\r\n");
  EXPECT_EQ(ask("*GETVERSION "), "ERROR\r\n");
  EXPECT_TRUE(ask("*GETVERSION ").startsWith("OK "));
  EXPECT_EQ(ask("*LISTUSBDEVICE"), "OK 3, 0, 2, 8\r\n");
  ask("*CYCLEPOWER");
  QElapsedTimer t;
  t.start();
  while (socket_.state() == QAbstractSocket::ConnectedState && t.elapsed() < kWaitMs) socket_.waitForDisconnected(100);
  EXPECT_NE(socket_.state(), QAbstractSocket::ConnectedState);
  // The next client starts logged out.
  ASSERT_TRUE(connect(port));
  EXPECT_EQ(ask("#LISTDEVICE"), "ERROR\r\n");
}

TEST_F(RemotesimProcess, RebootDropsTheClientAndRefusesForAWhile) {
  const QString profile = dir_.filePath("server.ini");
  QFile f(profile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // reboot_ms sets how long the server stays away after *REBOOT. At 1500 ms, the 500 ms attempt
  // below falls inside that gap.
  f.write("[server]\r\nreboot_ms=1500\r\n[concentrator 3]\r\nport_a=single\r\n");
  f.close();
  const quint16 port = start({"--tcp", "0", "--profile", profile});
  ASSERT_TRUE(connect(port));
  ASSERT_EQ(ask(remotesim_test::LoginLine()), "OK\r\n");
  ASSERT_EQ(ask("#SELECTDEVICE 3"), "OK\r\n");
  EXPECT_EQ(ask("*REBOOT"), "OK\r\n");
  socket_.waitForDisconnected(kWaitMs);
  EXPECT_EQ(socket_.state(), QAbstractSocket::UnconnectedState);
  QTcpSocket refused;
  refused.connectToHost(QHostAddress::LocalHost, port);
  EXPECT_FALSE(refused.waitForConnected(500));
  QElapsedTimer t;
  t.start();
  bool back = false;
  // Retries every 200 ms until the listener is back, bounded by kWaitMs.
  while (!back && t.elapsed() < kWaitMs) {
    QThread::msleep(200);
    back = connect(port);
  }
  EXPECT_TRUE(back);
  EXPECT_EQ(ask(remotesim_test::LoginLine()), "OK\r\n");
}

TEST_F(RemotesimProcess, RelaysToAUnitOnTcp) {
  const quint16 unitPort = Start(unit_, "unitsim", {"--tcp", "0", "--profile", "twin"});
  ASSERT_NE(unitPort, 0);
  const QString profile = dir_.filePath("server.ini");
  QFile f(profile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // port_d is port 3. Lines for 9/3 are forwarded to the unitsim started above.
  f.write("[concentrator 9]\r\nport_d=tcp:" + QByteArray::number(unitPort) + "\r\n");
  f.close();
  const quint16 port = start({"--tcp", "0", "--profile", profile});
  ASSERT_TRUE(connect(port));
  ASSERT_EQ(ask(remotesim_test::LoginLine()), "OK\r\n");
  ASSERT_EQ(ask("#SELECTDEVICE 9"), "OK\r\n");
  // Only port 3 is occupied on concentrator 9.
  ASSERT_EQ(ask("*LISTUSBDEVICE"), "OK 1, 3\r\n");
  ASSERT_EQ(ask("*SELECTUSBDEVICE 3"), "OK\r\n");
  EXPECT_TRUE(ask("VERSION").contains(", SIM00002,"));
  // A counted reply comes through whole.
  const QByteArray list = ask("GETLISTTUNER 1", 8);
  EXPECT_TRUE(list.startsWith("OK 7\r\n301, T, Local One\r\n")) << list.toStdString();
  // The relayed reply is logged with its 9:D tag, as for built-in units.
  EXPECT_TRUE(log().contains("< [9:D] OK 7")) << log().toStdString();
}

}  // namespace
