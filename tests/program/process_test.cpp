// The configurator as a process: the second-instance refusal, the orderly end
// on SIGTERM (also in the first milliseconds) and the settings file's mode.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>

#include "app/fixtures.h"

namespace {
class ConfiguratorProcess : public IsolatedFolders {
 protected:
  void SetUp() override {
    IsolatedFolders::SetUp();
    binary = QStringLiteral(CONFIGURATOR_BIN_DIR) + "/configurator";
    ASSERT_TRUE(QFile::exists(binary)) << binary.toStdString();
  }
  void TearDown() override {
    for (auto& p : procs) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
    IsolatedFolders::TearDown();
  }
  QProcess* start(const QStringList& extraEnv = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CONFIGURATOR_UNATTENDED", "1");
    env.insert("LANG", "en_US.UTF-8");
    env.remove("LC_ALL");
    for (const QString& pair : extraEnv) env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    p->setProcessEnvironment(env);
    p->start(binary, {});
    EXPECT_TRUE(p->waitForStarted(5000));
    procs.push_back(std::move(p));
    return procs.back().get();
  }
  QString configDir() const { return dataDir() + "/Tamsu Configurator/config"; }
  QString configIni() const { return configDir() + "/config.ini"; }
  // Start-up is done once the lock is held, i.e. a file in the runtime folder.
  bool waitForRunning(QProcess* p) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
      if (p->state() != QProcess::Running) return false;
      if (QFile::exists(configIni()) && !QDir(root() + "/runtime").entryList({"configurator-*.lock"}).isEmpty()) {
        QThread::msleep(300);
        return true;
      }
      QThread::msleep(50);
    }
    return false;
  }

  // True once the process holds SIGTERM back or catches it. The launcher's
  // first step holds it; until then (the new program not yet at its first
  // line, which on a loaded machine can take more than 50 ms) the signal ends
  // any program the way the system does.
  static bool takesSigterm(const QProcess* p) {
    QFile status(QStringLiteral("/proc/%1/status").arg(p->processId()));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("SigBlk:") && !line.startsWith("SigCgt:")) continue;
      bool ok = false;
      const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
      if (ok && (mask >> (SIGTERM - 1)) & 1u) return true;
    }
    return false;
  }

  QString binary;
  std::vector<std::unique_ptr<QProcess>> procs;
};

TEST_F(ConfiguratorProcess, SecondInstanceIsRefusedAndSigtermEndsTheFirstInOrder) {
  QProcess* first = start();
  ASSERT_TRUE(waitForRunning(first)) << first->readAllStandardError().toStdString();
  QFile ini(configIni());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray before = ini.readAll();
  ini.close();
  EXPECT_TRUE(before.contains("language=enu\r\n"));

  QProcess* second = start();
  ASSERT_TRUE(second->waitForFinished(15000));
  EXPECT_EQ(second->exitCode(), 1);
  const QString err = QString::fromUtf8(second->readAllStandardError());
  EXPECT_TRUE(err.contains("Tamsu Configurator is already running")) << err.toStdString();
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(ini.readAll(), before);
  ini.close();

  ASSERT_EQ(::kill(static_cast<pid_t>(first->processId()), SIGTERM), 0);
  ASSERT_TRUE(first->waitForFinished(15000));
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first->exitCode(), 0);
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray after = ini.readAll();
  // The shutdown wrote the settings back: the language is now the mapped code.
  EXPECT_TRUE(after.contains("language=eng\r\n")) << after.toStdString();
}
// A signal that comes while the program is still being set up waits for the
// event loop; the run then ends as after Exit: exit code 0 and a whole
// settings file, with no partly written file left beside it.
TEST_F(ConfiguratorProcess, SigtermFiftyMillisecondsAfterStartEndsTheRunInOrder) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QProcess* p = start({"CONFIGURATOR_SERIAL_MAP="});
  while (!takesSigterm(p) && p->state() == QProcess::Running && sinceStart.elapsed() < 10000) QThread::msleep(1);
  ASSERT_TRUE(takesSigterm(p));
  QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 50 - sinceStart.elapsed())));
  ASSERT_EQ(::kill(static_cast<pid_t>(p->processId()), SIGTERM), 0);
  ASSERT_TRUE(p->waitForFinished(15000));
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << p->readAllStandardError().toStdString();
  EXPECT_EQ(p->exitCode(), 0);
  ASSERT_TRUE(QFile::exists(configIni()));
  const QString ini = readText(configIni());
  for (const char* line : {"[serial]\r\n", "language=eng\r\n", "[concentrator]\r\n"})
    EXPECT_TRUE(ini.contains(QLatin1String(line))) << line;
  EXPECT_EQ(QDir(configDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
  EXPECT_FALSE(QFileInfo(configIni()).permissions() &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST_F(ConfiguratorProcess, AConfigIniReadableByOthersIsTheOwnersAloneAfterTheRun) {
  QDir().mkpath(configDir());
  writeBytes(configIni(), "[config]\r\nlanguage=ita\r\nlanguageselect=0\r\nsplash=0\r\n");
  ASSERT_TRUE(QFile::setPermissions(configIni(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                     QFile::ReadOther));
  QProcess* p = start({"CONFIGURATOR_SERIAL_MAP="});
  ASSERT_TRUE(waitForRunning(p)) << p->readAllStandardError().toStdString();
  ASSERT_EQ(::kill(static_cast<pid_t>(p->processId()), SIGTERM), 0);
  ASSERT_TRUE(p->waitForFinished(15000));
  EXPECT_EQ(p->exitCode(), 0);
  const QFile::Permissions perms = QFileInfo(configIni()).permissions();
  EXPECT_TRUE(perms & QFile::ReadOwner);
  EXPECT_TRUE(perms & QFile::WriteOwner);
  EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
  // Written, not only narrowed: the language the run ended with is there.
  EXPECT_TRUE(readText(configIni()).contains("language=ita\r\n"));
}
}  // namespace
