#pragma once
// Running the configurator against the simulated unit: each test gets its own
// folders, a unitsim on a pseudo-terminal and the configurator offscreen.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts unitsim on `ptyPath` with its log at `logPath`; waits for "ready".
  QProcess* startUnit(const QString& ptyPath, const QString& logPath, const QStringList& extra = {});
  // Starts the configurator with COM3 mapped to `ptyPath` (or the given map).
  QProcess* startConfigurator(const QString& serialMap);
  void stop(QProcess* p);

  // Polls `done` (with the event loop running) until it holds or the time is up.
  static bool waitFor(const std::function<bool()>& done, int timeoutMs);
  static QStringList readLines(const QString& path);
  // Lines the unit received ("> WORD ..."), without the marker.
  static QStringList receivedLines(const QString& logPath);

  QString dir() const { return tmp_.path(); }
  QString dataDir() const { return tmp_.path() + "/data"; }

 private:
  QTemporaryDir tmp_;
  std::vector<std::unique_ptr<QProcess>> procs_;
};
