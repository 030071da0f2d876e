// The unitsim executable end to end: on a pseudo-terminal opened as a serial
// port would be, and on TCP.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "unitsim_helpers.h"

namespace {

// Bound on every wait for the process or the pty, so a stuck unitsim fails the test instead of
// hanging it.
constexpr int kWaitMs = 10000;

class UnitsimProcess : public ::testing::Test {
 protected:
  void TearDown() override {
    // The pty descriptor is closed before unitsim is killed.
    if (fd_ >= 0) ::close(fd_);
    if (proc_.state() != QProcess::NotRunning) {
      proc_.kill();
      proc_.waitForFinished(kWaitMs);
    }
  }

  // Starts unitsim and returns its first stdout line ("ready ...").
  QByteArray start(const QStringList& args) {
    // CONFIGURATOR_BIN_DIR comes from the build and points at the directory holding the simulator
    // binaries.
    const QString binary = QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim";
    EXPECT_TRUE(QFile::exists(binary)) << binary.toStdString();
    proc_.start(binary, args);
    EXPECT_TRUE(proc_.waitForStarted(kWaitMs));
    QElapsedTimer t;
    t.start();
    while (!proc_.canReadLine() && t.elapsed() < kWaitMs && proc_.state() == QProcess::Running) proc_.waitForReadyRead(200);
    return proc_.readLine().trimmed();
  }

  // Opens the pty path as a serial port is opened: raw, no controlling terminal.
  bool openPort(const QString& path) {
    if (fd_ >= 0) ::close(fd_);
    // O_NOCTTY keeps the pty from becoming the test process's controlling terminal.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY);
    if (fd_ < 0) return false;
    termios tio{};
    // cfmakeraw turns off line editing and echo, so the CR LF bytes pass unchanged in both
    // directions.
    if (::tcgetattr(fd_, &tio) == 0) {
      ::cfmakeraw(&tio);
      if (::tcsetattr(fd_, TCSANOW, &tio) == 0) return true;
    }
    ::close(fd_);
    // On failure the descriptor is reset to -1, so TearDown and the next openPort do not close it
    // twice.
    fd_ = -1;
    return false;
  }

  void send(const QByteArray& line) {
    const QByteArray bytes = line + "\r\n";
    ASSERT_EQ(::write(fd_, bytes.constData(), bytes.size()), bytes.size());
  }

  // Reads until a line end or the link goes away; `hungUp` tells which.
  QByteArray readLine(bool* hungUp = nullptr) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    if (hungUp) *hungUp = false;
    // Polls in 100 ms steps. Bytes are appended until the buffer ends with CRLF, so several lines
    // that arrive together are returned as one. A read of zero or fewer bytes is taken as the link
    // going away.
    while (!got.endsWith("\r\n") && t.elapsed() < kWaitMs) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buf[512];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) {
        if (hungUp) *hungUp = true;
        break;
      }
      got.append(buf, n);
    }
    return got;
  }

  QTemporaryDir dir_;
  QProcess proc_;
  int fd_ = -1;
};

TEST_F(UnitsimProcess, AnswersOnAPtyLogsWithSecretsMaskedAndCleansUp) {
  const QString link = dir_.path() + "/ttyUNIT";
  const QString log = dir_.path() + "/unit.log";
  // A stale link from an earlier run is replaced.
  ASSERT_TRUE(QFile::link(dir_.path() + "/gone", link));
  ASSERT_EQ(start({"--pty", link, "--log", log, "--profile", "twin"}), "ready " + link.toLocal8Bit());
  ASSERT_TRUE(openPort(link));

  send("VERSION");
  const QByteArray version = readLine();
  ASSERT_TRUE(version.startsWith("OK ")) << version.toStdString();
  const QList<QByteArray> fields = unitsim_test::Fields(version.trimmed());
  // The twin profile's VERSION reply has 12 comma-separated fields, and field 7 is CAMTWIN.
  ASSERT_EQ(fields.size(), 12);
  EXPECT_EQ(fields[0], unitsim_test::AcceptedIdentity());
  EXPECT_EQ(fields[7], "CAMTWIN");

  send("VERIFYPASSWORD hunter2");
  EXPECT_EQ(readLine(), "OK\r\n");
  // A counted reply arrives whole.
  send("CAMMODULESUPPORT 0");
  QByteArray list = readLine();
  while (list.count("\r\n") < 4) list += readLine();
  EXPECT_EQ(list, "OK 3\r\n0B00\r\n0100\r\n0500\r\n");

  ::kill(static_cast<pid_t>(proc_.processId()), SIGTERM);
  ASSERT_TRUE(proc_.waitForFinished(kWaitMs));
  EXPECT_EQ(proc_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(proc_.exitCode(), 0);
  // The symlink is removed on a clean SIGTERM exit.
  EXPECT_FALSE(QFileInfo(link).isSymLink());

  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  // The log has one entry per line: "> " for each line received and "< " for each reply line,
  // including every line of a counted reply.
  EXPECT_TRUE(text.startsWith("> VERSION\n< OK ")) << text.toStdString();
  EXPECT_TRUE(text.contains("\n> VERIFYPASSWORD ***\n< OK\n"));
  EXPECT_TRUE(text.contains("\n> CAMMODULESUPPORT 0\n< OK 3\n< 0B00\n< 0100\n< 0500\n"));
  EXPECT_FALSE(text.contains("hunter2"));
}

TEST_F(UnitsimProcess, ADroppedPtyIsReplacedAtTheSamePath) {
  const QString link = dir_.path() + "/ttyUNIT";
  // "/1" makes only the first GETTUNER drop the link.
  ASSERT_EQ(start({"--pty", link, "--fault", "drop@GETTUNER/1"}), "ready " + link.toLocal8Bit());
  ASSERT_TRUE(openPort(link));
  send("GETTUNER");
  bool hungUp = false;
  const QByteArray half = readLine(&hungUp);
  EXPECT_TRUE(hungUp);
  EXPECT_FALSE(half.endsWith("\r\n"));
  // The link stays in place after the drop, so the peer can reopen the same path.
  EXPECT_TRUE(QFileInfo(link).isSymLink());

  // The peer reopens the path, as after a replugged adapter; until the new pty
  // is linked the old one refuses.
  QElapsedTimer t;
  t.start();
  while (!openPort(link) && t.elapsed() < kWaitMs) QThread::msleep(20);
  ASSERT_GE(fd_, 0);
  send("GETTUNER");
  EXPECT_EQ(readLine(), "OK 1147000, 27500, 999, 1, 1, 1\r\n");
}

TEST_F(UnitsimProcess, RefusesToReplaceAFileThatIsNotALink) {
  const QString path = dir_.path() + "/precious";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("keep me");
  f.close();
  // A regular file at the --pty path makes unitsim exit before the ready line, so the process may
  // already have ended.
  start({"--pty", path});
  if (proc_.state() != QProcess::NotRunning) {
    ASSERT_TRUE(proc_.waitForFinished(kWaitMs));
  }
  EXPECT_EQ(proc_.exitStatus(), QProcess::NormalExit);
  // Exit code 2 and the stderr message mark the refusal, and the file keeps its contents.
  EXPECT_EQ(proc_.exitCode(), 2);
  EXPECT_TRUE(proc_.readAllStandardError().contains("is not a symlink"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "keep me");
}

TEST_F(UnitsimProcess, AnswersOnTcpAtTheSerialPace) {
  // split:7 also cuts GETLISTTUNER into small chunks, so the list arrives in many pieces while
  // still paced by the baud rate.
  const QByteArray ready = start({"--tcp", "0", "--profile", "single", "--baud", "9600", "--fault", "split:7@GETLISTTUNER"});
  ASSERT_TRUE(ready.startsWith("ready tcp ")) << ready.toStdString();
  const quint16 port = static_cast<quint16>(ready.mid(10).toUInt());
  ASSERT_NE(port, 0);

  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(socket.waitForConnected(kWaitMs));
  auto readUntil = [&socket](int lineEnds) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.count("\r\n") < lineEnds && t.elapsed() < kWaitMs) {
      if (socket.bytesAvailable() == 0) socket.waitForReadyRead(100);
      got += socket.readAll();
    }
    return got;
  };

  socket.write("VERSION\r\n");
  const QByteArray version = readUntil(1);
  EXPECT_TRUE(version.startsWith("OK " + unitsim_test::AcceptedIdentity() + ", 5.00, 7.20, SIM00001")) << version.toStdString();

  // 960 bytes a second: the list cannot arrive much sooner than its size allows.
  QElapsedTimer t;
  t.start();
  socket.write("GETLISTTUNER\r\n");
  // "OK 6" plus six tuner lines makes 7 line ends.
  const QByteArray list = readUntil(7);
  const qint64 elapsed = t.elapsed();
  EXPECT_TRUE(list.startsWith("OK 6\r\n101, T, News 24\r\n")) << list.toStdString();
  EXPECT_TRUE(list.endsWith("106, D, Teletext Guide\r\n"));
  // Lower bound with 20% slack. For a 200-byte list: 200*1000/960 = 208 ms, and 208*8/10 = 166 ms
  // at least.
  EXPECT_GE(elapsed, list.size() * 1000 / 960 * 8 / 10) << list.size() << " bytes";
}

}  // namespace
