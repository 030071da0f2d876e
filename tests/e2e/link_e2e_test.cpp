// The configurator finds the simulated unit in its port scan, reads it and
// polls it, and comes back by itself when the unit comes back.
#include <QFile>

#include "e2e/e2e_support.h"

namespace {
bool containsInOrder(const QStringList& lines, const QStringList& wanted) {
  qsizetype at = 0;
  for (const QString& w : wanted) {
    bool found = false;
    for (; at < lines.size() && !found; ++at) found = lines[at].startsWith(w);
    if (!found) return false;
  }
  return true;
}

TEST_F(EndToEnd, FindsTheUnitReadsItPollsItAndReconnects) {
  const QString pty = dir() + "/unit";
  const QString log1 = dir() + "/unit1.log";
  QProcess* unit = startUnit(pty, log1, {"--profile", "twin"});
  QProcess* configurator = startConfigurator("3=" + pty);

  // The probe's VERSION, then the engine's identification and the reload of
  // both inputs, then the periodic status polls.
  ASSERT_TRUE(waitFor(
      [&] {
        const QStringList got = receivedLines(log1);
        return got.count("STATUS 0") + got.count("STATUS 1") >= 4 && got.contains("GETLISTTUNER 1");
      },
      30000))
      << receivedLines(log1).join(" | ").toStdString();
  const QStringList got = receivedLines(log1);
  EXPECT_EQ(got.first(), "VERSION");
  EXPECT_TRUE(containsInOrder(got, {"VERSION", "VERSION", "GETTUNER 0", "GETCHANNEL", "GETLISTCHANNEL 0",
                                    "GETLISTTUNER 0"}))
      << got.join(" | ").toStdString();
  EXPECT_TRUE(got.contains("GETMODE microchip"));
  EXPECT_TRUE(got.contains("GETTUNER 1"));
  ASSERT_EQ(configurator->state(), QProcess::Running);

  // The unit goes away and comes back on the same path.
  stop(unit);
  const QString log2 = dir() + "/unit2.log";
  startUnit(pty, log2, {"--profile", "twin"});
  ASSERT_TRUE(waitFor(
      [&] {
        const QStringList again = receivedLines(log2);
        return again.contains("VERSION") && (again.contains("STATUS 0") || again.contains("STATUS 1"));
      },
      30000))
      << receivedLines(log2).join(" | ").toStdString();
  EXPECT_EQ(configurator->state(), QProcess::Running);
}
}  // namespace
