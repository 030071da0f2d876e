// The order in which the engine asks a unit for things is part of its
// behaviour: a complete read of a two-input unit with two CI slots and 200
// services on each input, line by line, against a reviewed transcript. The
// window's language refresh and its 200 ms status display run beside the
// engine, as they do in the program, since both raise requests of their own.
// Regenerate the transcript only on purpose (ENGINE_UPDATE_GOLDEN=1) and read
// the diff.
#include <gtest/gtest.h>

#include <QFile>

#include "ui/display/languagelayout.h"
#include "qtprinters.h"
#include "support/displaytick.h"

namespace {
using enginetest::EngineHarness;
using enginetest::HarnessOptions;

constexpr uint32_t kRefreshIntervalMs = 200;  // the window's TimerRefresh
// The read takes 43 commands; the rest are the periodic polls that follow.
constexpr qsizetype kLinesCompared = 64;

// The main window's share of the traffic: its language refresh after each
// accepted VERSION, and its status display tick.
void RunWindowBeside(EngineHarness& h) {
  h.host.onRefreshLanguage = [&h] {
    display::ApplyLanguageRequests(h.s, display::ComputeLanguageLayout(h.s, h.engine.UnitReachable()).requests);
  };
  h.Every(kRefreshIntervalMs, [&h] {
    display::TakeStatusTick(h.s, enginetest::WindowTickContext(h));
  });
}

::testing::AssertionResult MatchesTranscript(const QString& name, const QList<QByteArray>& lines) {
  const QString path = QStringLiteral(CONFIGURATOR_SOURCE_DIR "/tests/link/golden/") + name;
  const QByteArray written = lines.join('\n') + '\n';
  if (!qEnvironmentVariableIsEmpty("ENGINE_UPDATE_GOLDEN")) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(written) != written.size())
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "no transcript " << path.toStdString();
  const QList<QByteArray> want = in.readAll().chopped(1).split('\n');
  for (qsizetype i = 0; i < std::max(want.size(), lines.size()); ++i) {
    const QByteArray a = i < want.size() ? want[i] : QByteArray("<none>");
    const QByteArray b = i < lines.size() ? lines[i] : QByteArray("<none>");
    if (a != b)
      return ::testing::AssertionFailure() << name.toStdString() << " line " << i + 1 << ": recorded \""
                                           << a.toStdString() << "\", sent \"" << b.toStdString() << '"';
  }
  return ::testing::AssertionSuccess();
}

// A complete read of the two-input unit, 200 services an input, with the
// periodic polls that follow it.
class EngineSequence : public ::testing::Test {
 protected:
  static HarnessOptions Options() {
    HarnessOptions o;
    o.profile = QStringLiteral("bench");  // the two-input unit, 200 services an input
    return o;
  }
  void SetUp() override {
    RunWindowBeside(h);
    h.Connect();
    ASSERT_TRUE(h.RunUntil([&] { return h.Sent().size() >= static_cast<size_t>(kLinesCompared); }, 120000));
    // The lines cover a whole read: identity, both inputs' lists.
    EXPECT_EQ(h.s.DeviceSerial, h.Unit().state().id.serial);
    EXPECT_EQ(h.trees.TreeViewInput[0].Count(), 201);
    EXPECT_EQ(h.trees.TreeViewInput[1].Count(), 201);
    EXPECT_TRUE(h.host.reopened.empty());
  }

  EngineHarness h{Options()};
};

TEST_F(EngineSequence, ACompleteReadOfATwoInputUnitSendsTheRecordedLinesInTheirOrder) {
  EXPECT_TRUE(MatchesTranscript(QStringLiteral("twin_read.txt"), h.Lines().mid(0, kLinesCompared)));
}

TEST_F(EngineSequence, NoTickPassesBetweenACommandAndTheNextButTheStatusPollKeepsItsPace) {
  const uint32_t pass = CommandEngine::kSlotCount * h.options.pollIntervalMs;
  const auto& sent = h.Sent();
  const auto& ended = h.handled.Entries();
  ASSERT_GE(ended.size(), static_cast<size_t>(kLinesCompared - 1));
  int64_t lastStatusAt = -1;
  int statusPolls = 0;
  for (qsizetype k = 0; k < kLinesCompared; ++k) {
    SCOPED_TRACE(sent[k].line.constData());
    if (sent[k].line.startsWith("STATUS")) {
      if (lastStatusAt >= 0) EXPECT_GE(sent[k].at - lastStatusAt, pass);
      lastStatusAt = sent[k].at;
      ++statusPolls;
    } else if (k > 0) {
      // Sent in the millisecond the command before it ended.
      EXPECT_EQ(sent[k].at, ended[k - 1].at);
    }
  }
  EXPECT_GE(statusPolls, 10);
}
}  // namespace
