/*
 * Test fixture for end-to-end runs. SetUp builds a private folder tree inside a temporary
 * directory and writes a config.ini so the configurator opens straight to its main window.
 * startUnit and startConfigurator launch unitsim and the configurator as child processes, which
 * procs_ owns. TearDown stops every one of them. waitFor polls a condition while pumping Qt
 * events, and receivedLines pulls the commands the unit logged.
 */
#include "e2e/e2e_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

void EndToEnd::SetUp() {
  ASSERT_TRUE(tmp_.isValid());
  QDir().mkpath(dataDir() + "/Tamsu Configurator/config");
  QDir().mkpath(dir() + "/runtime");
  // The runtime folder gets owner-only permissions, as Qt expects of an XDG_RUNTIME_DIR; with
  // other permissions Qt complains about it.
  QFile::setPermissions(dir() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // No wizard and no splash: straight to the main window.
  QFile ini(dataDir() + "/Tamsu Configurator/config/config.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // The keys go under a [config] section with CRLF line ends. Language is fixed to "eng" and the
  // language selection and splash screen are turned off.
  ini.write("[config]\r\nlanguage=eng\r\nlanguageselect=0\r\nsplash=0\r\n");
}

void EndToEnd::TearDown() {
  // stop returns at once for a process that is no longer running, so a unit a test already stopped
  // is passed over.
  for (auto& p : procs_) stop(p.get());
}

// Sends terminate and waits up to 5 s. If the process is still alive, it is killed and awaited
// another 5 s. A null pointer or a finished process returns immediately, so calling stop twice is
// harmless.
void EndToEnd::stop(QProcess* p) {
  if (!p || p->state() == QProcess::NotRunning) return;
  p->terminate();
  if (!p->waitForFinished(5000)) {
    p->kill();
    p->waitForFinished(5000);
  }
}

QProcess* EndToEnd::startUnit(const QString& ptyPath, const QString& logPath, const QStringList& extra) {
  auto p = std::make_unique<QProcess>();
  p->setProcessChannelMode(QProcess::SeparateChannels);
  p->start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/unitsim",
           QStringList{"--pty", ptyPath, "--log", logPath} + extra);
  EXPECT_TRUE(p->waitForStarted(5000));
  QProcess* raw = p.get();
  // Moving the process into procs_ hands its ownership to the fixture, so TearDown stops it even
  // when a check below fails. The raw pointer stays valid for the rest of the test.
  procs_.push_back(std::move(p));
  // Also ends the wait when the process leaves Running, so a unitsim that dies early does not hold
  // the test for the full 10 s. Its empty readLine then fails the "ready" check.
  EXPECT_TRUE(waitFor([raw] { return raw->canReadLine() || raw->state() != QProcess::Running; }, 10000));
  const QByteArray ready = raw->readLine();
  EXPECT_TRUE(ready.startsWith("ready")) << ready.toStdString();
  return raw;
}

QProcess* EndToEnd::startConfigurator(const QString& serialMap) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("CONFIGURATOR_DATA_DIR", dataDir());
  env.insert("CONFIGURATOR_SERIAL_MAP", serialMap);
  env.insert("CONFIGURATOR_UNATTENDED", "1");
  env.insert("XDG_CONFIG_HOME", dir() + "/xdgconfig");
  env.insert("XDG_RUNTIME_DIR", dir() + "/runtime");
  // LANG is fixed and LC_ALL removed, because LC_ALL would override LANG and let the host's locale
  // reach the configurator.
  env.insert("LANG", "en_US.UTF-8");
  env.remove("LC_ALL");
  p->setProcessEnvironment(env);
  // The configurator's stderr goes to the test's own stderr, while its stdout stays in the pipe.
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p->start(QStringLiteral(CONFIGURATOR_BIN_DIR) + "/configurator", {});
  EXPECT_TRUE(p->waitForStarted(5000));
  procs_.push_back(std::move(p));
  return procs_.back().get();
}

// Checks done about every 40 ms: 20 ms of event processing plus a 20 ms sleep. One last check
// after the deadline counts a condition that became true during the final interval.
bool EndToEnd::waitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  return done();
}

QStringList EndToEnd::readLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // A missing file gives an empty list. Blank lines are dropped, but a CRLF line keeps its '\r',
  // which receivedLines trims off.
  return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList EndToEnd::receivedLines(const QString& logPath) {
  QStringList out;
  for (const QString& l : readLines(logPath))
    if (l.startsWith("> ")) out << l.mid(2).trimmed();
  return out;
}
