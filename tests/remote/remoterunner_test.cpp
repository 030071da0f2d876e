// The remote dialog's machine with the real engine and command states against
// the simulated server, on virtual time.
#include <gtest/gtest.h>

#include <optional>

#include "app/edition.h"
#include "qtprinters.h"
#include "remoteharness.h"

namespace {

using remotetest::HarnessOptions;
using remotetest::RemoteHarness;
using RC = RemoteControl;

// Joins a row's cells with '|' so that a whole row compares as one string.
QString Row(const std::array<QString, 3>& r) { return r[0] + u'|' + r[1] + u'|' + r[2]; }
QString Row(const std::array<QString, 4>& r) { return r[0] + u'|' + r[1] + u'|' + r[2] + u'|' + r[3]; }

// Clicks a grid row and lets the machine finish what it starts.
void ClickConcentrator(RemoteHarness& h, int row) {
  h.runner.gridClient_RowColChange(row);
  // The 20 ms let the runner's ticks pick up the click before Settle starts checking for rest.
  h.Run(20);
  ASSERT_TRUE(h.Settle());
}
void ClickUnit(RemoteHarness& h, int row) {
  h.runner.gridDevice_RowColChange(row);
  h.Run(20);
  ASSERT_TRUE(h.Settle());
}

// The whole walk against the default profile: login with the edition's account, the server version
// and the concentrator list, then a select and a version request for each concentrator in list
// order (42, then 7). Selecting a unit then sets RemoteDeviceSelected, hides the dialog and stops
// the runner's ticks.
TEST(RemoteRunner, LogsInListsConcentratorsAndTheirUnitsAndSelectsOne) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  ASSERT_EQ(h.runner.RemoteState(), RemoteStep::Ready);
  const Edition e = LoadEdition(BuildBrandRow());
  // "*GETVERSION " keeps its trailing space because the harness strips only CR and LF.
  EXPECT_EQ(h.Lines(), (QList<QByteArray>{"#LOGIN CONFIGURATOR, " + e.ServerUser.toLatin1() + ", " +
                                              e.ServerPassword.toLatin1(),
                                          "#GETVERSION", "#LISTDEVICE", "#SELECTDEVICE 42", "*GETVERSION ",
                                          "#SELECTDEVICE 7", "*GETVERSION "}));
  const RemoteForm& f = h.runner.Form();
  EXPECT_EQ(f.serialValue, "900001");
  EXPECT_EQ(f.descriptionValue, "Simulated server");
  ASSERT_EQ(f.clientRows.size(), 2);
  EXPECT_EQ(Row(f.clientRows[0]), "00042|2.10|Roof cabinet");
  EXPECT_EQ(Row(f.clientRows[1]), "00007|2.00|Basement");
  EXPECT_TRUE(f.isEnabled(RC::gridClient));
  EXPECT_TRUE(f.isEnabled(RC::cmdRefresh));
  EXPECT_FALSE(f.isEnabled(RC::cmdCyclePower));
  EXPECT_TRUE(f.status.isEmpty());
  EXPECT_FALSE(f.hourglass);
  EXPECT_TRUE(h.view.statuses.contains(h.Text(299) + " [2]"));
  // The password left memory once sent; the stored one is what was typed.
  EXPECT_TRUE(h.s.PendingPassword.isEmpty());
  EXPECT_EQ(h.s.ServerPassword, e.ServerPassword);

  // Grid row 1 is the first data row, concentrator 42. Its unit rows show port letters, and the
  // empty port B shows dashes.
  ClickConcentrator(h, 1);
  EXPECT_TRUE(h.view.statuses.contains(h.Text(301) + " [42]"));
  EXPECT_EQ(Row(h.runner.Form().deviceRows[0]), "A|10001|5.00|7.20");
  EXPECT_EQ(Row(h.runner.Form().deviceRows[1]), "B|-|-|-");
  EXPECT_EQ(Row(h.runner.Form().deviceRows[2]), "C|10002|5.00|7.20");
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::cmdReboot));
  EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdSelect));

  const size_t before = h.SentCount();
  // Grid row 3 is port C, and the runner asks for USB row 2, the zero-based data row.
  ClickUnit(h, 3);
  EXPECT_EQ(h.Lines(before), (QList<QByteArray>{"*SELECTUSBDEVICE 2"}));
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::cmdSelect));
  EXPECT_EQ(h.runner.ChosenUsbRow(), 2);
  h.runner.cmdSelect_Click();
  EXPECT_EQ(h.s.RemoteDeviceSelected, kTrue);
  EXPECT_EQ(h.view.hides, 1);
  EXPECT_FALSE(h.runner.Ticking());
  // From here plain lines reach the unit on C.
  EXPECT_TRUE(h.server->handle("VERSION").delivery.bytes().contains("10002"));
}

// A wrong typed password sends only the login line. The runner ends Idle after one shake with the
// link closed, and s.ServerPassword keeps its earlier value.
TEST(RemoteRunner, ARefusedLoginShakesBackToDisconnectedAndKeepsTheStoredAccount) {
  RemoteHarness h;
  const QString stored = h.s.ServerPassword;
  h.runner.SetPasswordText(QStringLiteral("wrong"));
  ASSERT_TRUE(h.ConnectAndSettle());
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Idle);
  EXPECT_EQ(h.view.shakes, 1);
  EXPECT_EQ(h.Lines(), (QList<QByteArray>{"#LOGIN CONFIGURATOR, user, wrong"}));
  const RemoteForm& f = h.runner.Form();
  for (RC c : {RC::txtUser, RC::txtPassword, RC::cmdConnect}) EXPECT_TRUE(f.isEnabled(c));
  for (RC c : {RC::cmdDisconnect, RC::cmdRefresh, RC::cmdSelect, RC::gridClient, RC::gridDevice})
    EXPECT_FALSE(f.isEnabled(c));
  EXPECT_EQ(f.serialValue, "-");
  EXPECT_FALSE(h.connected);
  EXPECT_EQ(h.s.NetworkConnected, kFalse);
  EXPECT_EQ(h.s.ServerPassword, stored);
  EXPECT_FALSE(f.hourglass);
}

TEST(RemoteRunner, ALinkThatNeverComesUpShakes) {
  RemoteHarness h;
  // With refuseUntil far ahead, StepOneMs drops every connect, so no line is ever sent.
  h.refuseUntil = 1000000;
  ASSERT_TRUE(h.ConnectAndSettle());
  EXPECT_EQ(h.view.shakes, 1);
  EXPECT_TRUE(h.Lines().isEmpty());
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Idle);
  // The link's wait is 3 s, not the longer wait of a request.
  EXPECT_GE(h.Now(), 3000u);
  EXPECT_LT(h.Now(), 3200u);
}

TEST(RemoteRunner, ASocketThatFailsAtOnceDisconnectsWithoutShaking) {
  RemoteHarness h;
  // ConnectNetwork returns false at once, so the runner falls back to Idle without the wait that
  // ends in a shake.
  h.link.failAtOnce = true;
  ASSERT_TRUE(h.ConnectAndSettle());
  EXPECT_EQ(h.view.shakes, 0);
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Idle);
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::cmdConnect));
}

// The error answer to concentrator 42's version request fills both of its value cells with
// ErrorMark, while 7 keeps its own values. An unanswered unit VERSION shows TimeoutMark in all
// three cells of port A, while port C is untouched.
TEST(RemoteRunner, ErrorAndTimeoutMarksInTheirRowsWhileTheWalkGoesOn) {
  HarnessOptions o;
  o.faults = {"error@*GETVERSION/1", "noreply@VERSION/1"};
  RemoteHarness h(o);
  ASSERT_TRUE(h.ConnectAndSettle());
  EXPECT_EQ(Row(h.runner.Form().clientRows[0]), "00042|" + h.runner.ErrorMark() + u'|' + h.runner.ErrorMark());
  EXPECT_EQ(Row(h.runner.Form().clientRows[1]), "00007|2.00|Basement");
  ClickConcentrator(h, 1);
  const QString t = h.runner.TimeoutMark();
  EXPECT_EQ(Row(h.runner.Form().deviceRows[0]), "A|" + t + u'|' + t + u'|' + t);
  EXPECT_EQ(Row(h.runner.Form().deviceRows[2]), "C|10002|5.00|7.20");
  EXPECT_EQ(h.runner.ErrorMark(), h.Text(313) + " !!!");
  EXPECT_EQ(h.runner.TimeoutMark(), h.Text(314) + " !!!");
}

// An error on the unit list puts ErrorMark in the second cell of every unit row, yet power cycling
// and the unit grid stay enabled.
TEST(RemoteRunner, ARefusedConcentratorMarksEveryUnitRowButOffersItsButtons) {
  HarnessOptions o;
  o.faults = {"error@*LISTUSBDEVICE/1"};
  RemoteHarness h(o);
  ASSERT_TRUE(h.ConnectAndSettle());
  ClickConcentrator(h, 1);
  for (const auto& row : h.runner.Form().deviceRows) EXPECT_EQ(row[1], h.runner.ErrorMark());
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::cmdCyclePower));
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::gridDevice));
}

TEST(RemoteRunner, AUnitWithoutANumericSerialCannotBeSelected) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  // Grid row 2 is concentrator 7, whose port B reports a serial that is not numeric.
  ClickConcentrator(h, 2);
  EXPECT_EQ(Row(h.runner.Form().deviceRows[1]), "B|SIM00001|5.00|7.20");
  const size_t before = h.SentCount();
  for (int row : {2, 1, 0}) {  // the text serial, an empty port, the header
    ClickUnit(h, row);
    EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdSelect));
    EXPECT_EQ(h.s.RemoteDeviceSelected, kFalse);
  }
  // None of the three clicks sent a selection line.
  EXPECT_TRUE(h.Lines(before).isEmpty());
}

// Faults are added to the running server after the walk. An error answer, and later a missing
// answer, each leave Select off with status Text(305) and the port letter followed by the error
// mark, while the unit grid stays usable.
TEST(RemoteRunner, ARefusedPortSelectionIsReportedAndLeavesSelectOff) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  ClickConcentrator(h, 1);
  QString error;
  ASSERT_TRUE(h.server->faults().add(QStringLiteral("error@*SELECTUSBDEVICE/1"), &error));
  ClickUnit(h, 3);
  EXPECT_EQ(h.runner.Form().status, h.Text(305) + " [C] ... " + h.Text(313) + " !!!");
  EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdSelect));
  EXPECT_EQ(h.s.RemoteDeviceSelected, kFalse);
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::gridDevice));
  // Not answered: the engine's time-out reads as a refusal.
  ASSERT_TRUE(h.server->faults().add(QStringLiteral("noreply@*SELECTUSBDEVICE/1"), &error));
  ClickUnit(h, 1);
  EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdSelect));
  EXPECT_EQ(h.runner.Form().status, h.Text(305) + " [A] ... " + h.Text(313) + " !!!");
  // Answered at last: Select is offered.
  ClickUnit(h, 1);
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::cmdSelect));
  // Grid row 1 maps to USB row 0.
  EXPECT_EQ(h.runner.ChosenUsbRow(), 0);
}

// click is the runner's button handler. The four numbers are language texts for the question's
// title and body, the action status and the count-down status, and line is what the click must
// send first.
struct CycleCase {
  const char* name;
  void (RemoteRunner::*click)();
  int title, question, actionText, waitText;
  QByteArray line;
};

class RemoteCycles : public ::testing::TestWithParam<CycleCase> {};

// A first click answered No leaves nothing pending. After a Yes, the wait status counts 5 to 0 one
// second apart with the hourglass on, the cycle line is sent first and #LISTDEVICE at least 9000
// ms later, and afterwards the unit rows are reset to dashes with cycling and reboot off.
TEST_P(RemoteCycles, CountDownThenListAgain) {
  const CycleCase& c = GetParam();
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  ClickConcentrator(h, 1);
  h.view.answerYes = false;
  (h.runner.*c.click)();
  EXPECT_FALSE(h.runner.PowerCyclePending || h.runner.UsbCyclePending);
  h.view.answerYes = true;
  (h.runner.*c.click)();
  EXPECT_EQ(h.view.questions.last(), h.Text(c.title) + u'|' + h.Text(c.question));
  const size_t before = h.SentCount();
  const qsizetype statusesBefore = h.view.statuses.size();
  bool hourglassDuringWait = false;
  // onShow runs on every showing, including those inside the count-down wait, so it catches the
  // hourglass while it is on.
  h.view.onShow = [&h, &hourglassDuringWait] { hourglassDuringWait |= h.view.last.hourglass; };
  h.Run(20);
  ASSERT_TRUE(h.Settle());
  QStringList counts;
  std::vector<uint32_t> times;
  // Only statuses beginning with the wait text count, and the suffix is the count, such as " (3)".
  // statusTimes lines up with statuses because ShowForm appends both together.
  for (qsizetype k = statusesBefore; k < h.view.statuses.size(); ++k)
    if (h.view.statuses[k].startsWith(h.Text(c.waitText))) {
      counts << h.view.statuses[k].mid(h.Text(c.waitText).size());
      times.push_back(h.view.statusTimes[static_cast<size_t>(k)]);
    }
  EXPECT_EQ(counts, (QStringList{" (5)", " (4)", " (3)", " (2)", " (1)", " (0)"}));
  ASSERT_EQ(times.size(), 6u);
  for (size_t k = 1; k < times.size(); ++k) EXPECT_EQ(times[k] - times[k - 1], 1000u);
  const QList<QByteArray> lines = h.Lines(before);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], c.line);
  EXPECT_EQ(lines[1], "#LISTDEVICE");
  // 3 s of settling and 6 s of count-down before the list is asked for again.
  EXPECT_GE(h.Sent()[before + 1].at - h.Sent()[before].at, 9000u);
  EXPECT_TRUE(h.view.statuses.mid(statusesBefore).contains(h.Text(c.actionText)));
  EXPECT_TRUE(hourglassDuringWait);
  EXPECT_FALSE(h.runner.Form().hourglass);
  EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdCyclePower));
  EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdReboot));
  EXPECT_EQ(Row(h.runner.Form().deviceRows[0]), "A|-|-|-");
  EXPECT_EQ(h.runner.Form().clientRows.size(), 2);
}

// An error answer to the cycle line sends nothing after it and shows only the action text, with no
// count-down and the cycle button enabled again.
TEST_P(RemoteCycles, ARefusedCycleEndsIdleWithoutCountDown) {
  const CycleCase& c = GetParam();
  HarnessOptions o;
  o.faults = {QString::fromLatin1("error@" + c.line)};
  RemoteHarness h(o);
  ASSERT_TRUE(h.ConnectAndSettle());
  ClickConcentrator(h, 1);
  (h.runner.*c.click)();
  const size_t before = h.SentCount();
  h.Run(20);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Lines(before), (QList<QByteArray>{c.line}));
  EXPECT_EQ(h.runner.Form().status, h.Text(c.actionText));
  EXPECT_FALSE(h.runner.Form().hourglass);
  EXPECT_TRUE(h.runner.Form().isEnabled(RC::cmdCyclePower));
}

// Each case's name becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Cycles, RemoteCycles,
                         ::testing::Values(CycleCase{"Power", &RemoteRunner::cmdCyclePower_Click, 290, 289, 306, 307,
                                                     "*CYCLEPOWER"},
                                           CycleCase{"Usb", &RemoteRunner::cmdCycleUSB_Click, 292, 291, 308, 309,
                                                     "*CYCLEUSBCONNECTION"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reboot question is flagged as a warning. Only *REBOOT is sent, the server closes the link,
// and the status counts from 60 down to 0, giving 61 entries. Disconnect and Connect, pressed
// midway, take effect once the count-down is over.
TEST(RemoteRunner, RebootCountsDownAMinuteThenLogsInAgain) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  ClickConcentrator(h, 1);
  h.runner.cmdReboot_Click();
  EXPECT_TRUE(h.view.questions.last().endsWith("|warning"));
  const size_t before = h.SentCount();
  const qsizetype statusesBefore = h.view.statuses.size();
  // The count-down runs inside one tick: the machine takes no step meanwhile,
  // and buttons pressed then wait for it.
  std::optional<RemoteStep> stateMidway;
  h.view.onShow = [&h, &stateMidway] {
    // Once stateMidway is set, later showings of the same status do nothing, so the buttons are
    // pressed only once.
    if (h.view.last.status != h.Text(311) + " (30)" || stateMidway) return;
    stateMidway = h.runner.RemoteState();
    h.runner.cmdDisconnect_Click();
    h.runner.cmdConnect_Click();
  };
  h.Run(20);
  ASSERT_TRUE(h.RunUntil([&h] { return h.view.statuses.last() == h.Text(311) + " (0)"; }));
  EXPECT_EQ(stateMidway, RemoteStep::RebootSettle);
  EXPECT_EQ(h.Lines(before).value(0), "*REBOOT");
  EXPECT_EQ(h.Lines(before).size(), 1);
  EXPECT_FALSE(h.connected);
  h.Run(30);
  // Disconnect came first, then Connect runs the whole login again.
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Ready);
  const QList<QByteArray> lines = h.Lines(before);
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[1].startsWith("#LOGIN CONFIGURATOR, "));
  QStringList counts;
  for (qsizetype k = statusesBefore; k < h.view.statuses.size(); ++k)
    if (h.view.statuses[k].startsWith(h.Text(311))) counts << h.view.statuses[k];
  EXPECT_EQ(counts.size(), 61);
  EXPECT_EQ(counts.first(), h.Text(311) + " (60)");
  EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdSelect));
  EXPECT_FALSE(h.runner.Form().isEnabled(RC::cmdReboot));
}

// Left alone after a reboot, the runner reaches WaitConnected within 70 s and then logs in and
// lists both concentrators again.
TEST(RemoteRunner, RebootReconnectsByItselfWhenNobodyIntervenes) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  ClickConcentrator(h, 1);
  h.runner.cmdReboot_Click();
  const size_t before = h.SentCount();
  h.Run(20);
  ASSERT_TRUE(h.RunUntil([&h] { return h.runner.RemoteState() == RemoteStep::WaitConnected; }, 70000));
  ASSERT_TRUE(h.Settle());
  const QList<QByteArray> lines = h.Lines(before);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], "*REBOOT");
  EXPECT_TRUE(lines[1].startsWith("#LOGIN "));
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Ready);
  EXPECT_EQ(h.runner.Form().clientRows.size(), 2);
}

// Every late answer (3500 to 4500 ms) arrives inside the 5000 ms reply timeout, so each value
// lands in its own row.
TEST(RemoteRunner, LateRepliesWithALongReplyTimeoutStayWithTheirOwnStep) {
  HarnessOptions o;
  o.replyTimeoutMs = 5000;
  o.faults = {"late:4000@*GETVERSION/1", "late:4500@VERSION/1", "late:3500@*SELECTUSBDEVICE/1"};
  RemoteHarness h(o);
  ASSERT_TRUE(h.ConnectAndSettle());
  EXPECT_EQ(Row(h.runner.Form().clientRows[0]), "00042|2.10|Roof cabinet");
  EXPECT_EQ(Row(h.runner.Form().clientRows[1]), "00007|2.00|Basement");
  ClickConcentrator(h, 1);
  EXPECT_EQ(Row(h.runner.Form().deviceRows[0]), "A|10001|5.00|7.20");
  EXPECT_EQ(Row(h.runner.Form().deviceRows[2]), "C|10002|5.00|7.20");
  // Each line went out only once the one before had its answer.
  const auto& sent = h.Sent();
  // Only an adjacent pair of these two lines is checked; if there is none, the loop expects
  // nothing.
  for (size_t k = 1; k < sent.size(); ++k)
    if (sent[k - 1].line == "*GETVERSION " && sent[k].line == "#SELECTDEVICE 7") {
      EXPECT_GE(sent[k].at - sent[k - 1].at, 4000u);
    }
}

// Concentrator 42's version never arrives, so its cell shows TimeoutMark and concentrator 7 shows
// its own values.
TEST(RemoteRunner, ATimedOutStepNeverTakesTheNextStepsResult) {
  HarnessOptions o;
  o.replyTimeoutMs = 5000;
  o.faults = {"noreply@*GETVERSION/1"};
  RemoteHarness h(o);
  ASSERT_TRUE(h.ConnectAndSettle());
  // The first concentrator's version never came: its row shows the time-out
  // and the next one shows its own values.
  EXPECT_EQ(h.runner.Form().clientRows[0][1], h.runner.TimeoutMark());
  EXPECT_EQ(Row(h.runner.Form().clientRows[1]), "00007|2.00|Basement");
  // The step outwaited the engine's own time-out by half a second.
  const auto& sent = h.Sent();
  for (size_t k = 1; k < sent.size(); ++k)
    if (sent[k - 1].line == "*GETVERSION " && sent[k].line == "#SELECTDEVICE 7") {
      // 5500 is the 5000 ms reply timeout plus half a second.
      EXPECT_GE(sent[k].at - sent[k - 1].at, 5500u);
    }
}

// The engine is stopped at the moment the runner raises RequestConcentratorVersion.
TEST(RemoteRunner, AResultWrittenBeforeTheEngineTookTheFlagIsNotTheSteps) {
  RemoteHarness h;
  h.engineTicking = false;
  h.runner.cmdConnect_Click();
  ASSERT_TRUE(h.RunUntil([&h] {
    // Runs before each step: the engine keeps ticking until the flag appears, then it is held.
    h.engineTicking = h.s.RequestConcentratorVersion != kTrue;
    return h.s.RequestConcentratorVersion == kTrue;
  }));
  // An earlier command's outcome lands while the flag still waits.
  h.s.RemoteResult = 1;
  h.Run(100);
  // After 100 ms the runner is still waiting, so the RemoteResult written earlier was not taken as
  // this step's answer.
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::WaitConcentratorVersion);
  h.engineTicking = true;
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(Row(h.runner.Form().clientRows[0]), "00042|2.10|Roof cabinet");
}

// With the engine held, RequestConcentratorList is never taken. The runner reaches Refused, resets
// the flag to kFalse and ends Idle with one shake, so a later restart of the engine sends nothing.
TEST(RemoteRunner, AFlagTheEngineNeverTookIsWithdrawnAtTheTimeOut) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  h.engineTicking = false;
  h.runner.cmdRefresh_Click();
  ASSERT_TRUE(h.RunUntil([&h] { return h.s.RequestConcentratorList == kTrue; }));
  // The step gives up on its own time-out, before the disconnected state.
  ASSERT_TRUE(h.RunUntil([&h] { return h.runner.RemoteState() == RemoteStep::Refused; }));
  EXPECT_EQ(h.s.RequestConcentratorList, kFalse);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Idle);
  EXPECT_EQ(h.view.shakes, 1);
  const size_t before = h.SentCount();
  h.engineTicking = true;
  h.Run(1000);
  EXPECT_TRUE(h.Lines(before).isEmpty());
}

// Disconnect, while RequestSelectConcentrator is still raised, clears it and the login request, so
// the next connect starts again with #LOGIN.
TEST(RemoteRunner, AfterDisconnectTheLoginGoesFirst) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  // The engine is held up elsewhere while the walk raises its next request.
  h.engineTicking = false;
  h.runner.gridClient_RowColChange(1);
  ASSERT_TRUE(h.RunUntil([&h] { return h.s.RequestSelectConcentrator == kTrue; }));
  h.runner.cmdDisconnect_Click();
  h.Run(20);
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Idle);
  EXPECT_EQ(h.s.RequestSelectConcentrator, kFalse);
  EXPECT_EQ(h.s.RequestRemoteLogin, kFalse);
  h.engineTicking = true;
  const size_t before = h.SentCount();
  ASSERT_TRUE(h.ConnectAndSettle());
  ASSERT_FALSE(h.Lines(before).isEmpty());
  EXPECT_TRUE(h.Lines(before)[0].startsWith("#LOGIN "));
  EXPECT_EQ(h.runner.RemoteState(), RemoteStep::Ready);
}

TEST(RemoteRunner, AServerWithoutConcentratorsShowsOneEmptyRow) {
  HarnessOptions o;
  // A profile with only a server section lists no concentrators.
  o.profile = "[server]\r\nserial=1\r\n";
  RemoteHarness h(o);
  ASSERT_TRUE(h.ConnectAndSettle());
  const RemoteForm& f = h.runner.Form();
  ASSERT_EQ(f.clientRows.size(), 1);
  EXPECT_EQ(Row(f.clientRows[0]), "-|-|-");
  EXPECT_TRUE(f.isEnabled(RC::gridClient));
  const size_t before = h.SentCount();
  ClickConcentrator(h, 1);
  // The placeholder row is enabled, but clicking it sends nothing.
  EXPECT_TRUE(h.Lines(before).isEmpty());
}

// Ids shorter than five digits are zero-padded in the grid (5 becomes 00005), longer ones are kept
// as they are (123456), and the status line shows the plain id [5].
TEST(RemoteRunner, IdsArePaddedInTheGridAndPlainOnTheStatusLine) {
  HarnessOptions o;
  o.profile = "[concentrator 123456]\r\nport_a=single\r\n[concentrator 5]\r\n";
  RemoteHarness h(o);
  ASSERT_TRUE(h.ConnectAndSettle());
  EXPECT_EQ(h.runner.Form().clientRows[0][0], "123456");
  EXPECT_EQ(h.runner.Form().clientRows[1][0], "00005");
  ClickConcentrator(h, 2);
  EXPECT_TRUE(h.view.statuses.contains(h.Text(301) + " [5]"));
}

// Cancel hides the dialog, and a Refresh pressed while hidden sends nothing for 200 ms. Activate
// resumes, and the refresh's #LISTDEVICE is the first line sent.
TEST(RemoteRunner, HiddenTheMachineRestsAndResumesWhereItStood) {
  RemoteHarness h;
  ASSERT_TRUE(h.ConnectAndSettle());
  h.runner.cmdCancel_Click();
  EXPECT_EQ(h.view.hides, 1);
  h.runner.cmdRefresh_Click();
  const size_t before = h.SentCount();
  h.Run(200);
  EXPECT_TRUE(h.Lines(before).isEmpty());
  h.runner.Activate();
  h.Run(20);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Lines(before).value(0), "#LISTDEVICE");
  EXPECT_EQ(h.runner.Form().clientRows.size(), 2);
}

}  // namespace
