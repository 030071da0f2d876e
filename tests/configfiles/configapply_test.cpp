// Applying a loaded configuration: the run against the engine and the
// simulated unit on virtual time, the lines it makes the engine send and what
// it shows, and the result waits on their own.
#include <gtest/gtest.h>

#include <QByteArrayList>
#include <map>

#include "app/filehelpers.h"
#include "configfiles/configapply.h"
#include "configfiles/configwriter.h"
#include "link/devicereset.h"
#include "configfiles/configload.h"
#include "qtprinters.h"
#include "state/pictures.h"
#include "support/engineharness.h"

using enginetest::EngineHarness;
using enginetest::HarnessOptions;

namespace {

class RecordingView final : public ConfigApplyView {
 public:
  void SetStatus(const QString& text) override {
    status = text;
    statuses << text;
  }
  void AppendStatus(const QString& text) override {
    status += text;
    statuses.last() = status;
  }
  void SetInputPicture(int16_t p) override { inputPicture = p; }
  void SetOutputPicture(int16_t p) override {
    outputPicture = p;
    outputPictures.push_back(p);
  }
  void MarkService(int row, ServiceMark mark, const QString& text) override { marks[row] = {mark, text}; }
  void ScrollToRow(int row) override { topRow = row; }
  void SetApplyEnabled(bool enabled) override { applyEnabled = enabled; }
  bool RestoreTicked() const override { return ticked; }

  QString status;
  QStringList statuses;  // each step's line as it ended
  int16_t inputPicture = 0;
  int16_t outputPicture = 0;
  std::vector<int16_t> outputPictures;
  std::map<int, std::pair<ServiceMark, QString>> marks;
  int topRow = 0;
  bool applyEnabled = true;
  bool ticked = false;
};

HarnessOptions Options(const char* profile, const char* overrides = "", QStringList faults = {}) {
  HarnessOptions o;
  o.profile = QString::fromLatin1(profile);
  o.overrides = overrides;
  o.faults = std::move(faults);
  return o;
}

// A connected unit whose own values are the loaded configuration, with the
// services given.
struct Bench {
  explicit Bench(HarnessOptions o, int16_t channel = 0) : h(std::move(o)), channel(channel) {
    h.Connect();
    EXPECT_TRUE(h.Settle());
    configload::LoadConfigFile(h.s, IniDocument{}, channel, channel);
  }
  void Services(std::vector<LoadedService> list) { h.s.LoadedConfig.Services = std::move(list); }
  ConfigApply::Outcome Run() {
    ConfigApply run(h.s, h.clock, view, [this] { return h.host.serialOpen; });
    started = h.Now();
    mark = h.Sent().size();
    active = &run;
    const ConfigApply::Outcome o = run.Run(channel);
    active = nullptr;
    return o;
  }
  // The command words the run made the engine send, in order (the engine's
  // own polls and reads left out).
  QByteArrayList Words() const {
    static const QByteArrayList kRun = {"TUNER",          "CHANNEL",         "SERVICERESET",       "GETLISTTUNER",
                                        "SERVICEADD",     "SERVICEADDLCNTABLE", "SERVICEADDAUDIO", "SETNIT",
                                        "SETCAMWORKINGMODE"};
    QByteArrayList out;
    for (const QByteArray& line : h.Lines(mark)) {
      const QByteArray word = line.split(' ').value(0);
      if (kRun.contains(word)) out << word;
    }
    return out;
  }
  // The same without the list reads, which the engine also makes on its own
  // after every TUNER.
  QByteArrayList SetWords() const {
    QByteArrayList words = Words();
    words.removeAll("GETLISTTUNER");
    return words;
  }
  int Count(const QByteArray& word) const { return static_cast<int>(Words().count(word)); }
  QString Text(int n) const { return GetLangString(QStringLiteral("eng"), n); }

  EngineHarness h;
  int16_t channel;
  RecordingView view;
  uint32_t started = 0;
  size_t mark = 0;
  ConfigApply* active = nullptr;
};

LoadedService Service(int32_t id, int16_t lcn, int16_t position = 0) {
  return LoadedService{position, id, lcn, 0, 0, QStringLiteral(" S") + QString::number(id)};
}

}  // namespace

TEST(ConfigApply, AGoodRunSendsEachStepInOrderAndEndsWithSuccess) {
  Bench b(Options("single"));
  b.Services({Service(101, 1), Service(102, 2), Service(101, 1)});
  EXPECT_EQ(b.Run(), ConfigApply::Outcome::Success);

  QByteArrayList words = b.Words();
  words.removeAll("GETLISTTUNER");  // also read by the engine on its own after TUNER
  EXPECT_EQ(words, (QByteArrayList{"TUNER", "CHANNEL", "SERVICERESET", "SERVICEADD", "SERVICEADD", "SERVICEADD",
                                   "SETNIT"}));
  EXPECT_EQ(b.view.status, b.Text(86) + u'.');
  EXPECT_TRUE(b.view.applyEnabled);
  EXPECT_EQ(b.view.inputPicture, picture::kStepDone);
  EXPECT_EQ(b.view.outputPicture, picture::kStepDone);
  EXPECT_EQ(b.view.statuses.value(0), b.Text(80) + QStringLiteral(" ...  OK."));
  EXPECT_EQ(b.view.statuses.value(1), b.Text(81) + QStringLiteral(" ...  OK."));
  EXPECT_EQ(b.view.statuses.value(2), b.Text(82) + u'.');
  EXPECT_EQ(b.view.statuses.value(3), b.Text(83) + QStringLiteral(" ...  OK."));
  EXPECT_EQ(b.view.statuses.value(4), b.Text(88) + QStringLiteral(" : 101 ...  OK."));
  // The same service twice: the unit has it already, marked at once in blue.
  EXPECT_EQ(b.view.marks[1], std::make_pair(ServiceMark::Added, QStringLiteral("OK")));
  EXPECT_EQ(b.view.marks[2], std::make_pair(ServiceMark::Added, QStringLiteral("OK")));
  EXPECT_EQ(b.view.marks[3], std::make_pair(ServiceMark::Already, b.Text(84)));
  EXPECT_EQ(b.view.statuses.value(6), b.Text(88) + QStringLiteral(" : 101 ... ") + b.Text(84) + u'.');
  EXPECT_EQ(b.view.statuses.value(7), b.Text(223) + QStringLiteral(" ... OK"));
  EXPECT_EQ(b.view.topRow, 3);
  // About 13 s and 2 s a service with prompt answers, the NIT 2 s more.
  const uint32_t took = b.h.Now() - b.started;
  EXPECT_GE(took, 13000u + 3 * 2000u + 2000u);
  EXPECT_LT(took, 13000u + 3 * 2000u + 2000u + 6000u);
}

TEST(ConfigApply, AnInputThatNeverLocksFailsAfterOneTuner) {
  Bench b(Options("single"));
  b.h.s.LoadedConfig.InFrequency = 30000;  // far beyond the LNB's band
  EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure);
  EXPECT_EQ(b.SetWords(), QByteArrayList{"TUNER"});
  EXPECT_EQ(b.view.inputPicture, picture::kStepFailed);
  EXPECT_EQ(b.view.statuses.value(0), b.Text(80) + QStringLiteral(" ... ") + b.Text(85) + u'.');
  EXPECT_EQ(b.view.status, b.Text(87) + QStringLiteral(" !!!"));
  // 2 s for the answer, 2 s more, then the verdict's second.
  EXPECT_NEAR(static_cast<double>(b.h.Now() - b.started), 5000.0, 100.0);
}

TEST(ConfigApply, FiveUnansweredTunersFailTheInput) {
  Bench b(Options("single", "", {QStringLiteral("noreply@TUNER")}));
  EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure);
  EXPECT_EQ(b.SetWords(), QByteArrayList(5, "TUNER"));
  EXPECT_EQ(b.view.inputPicture, picture::kStepFailed);
  // Five tries 2 s apart and one more wait: F1 after 12 s, the verdict a second later.
  EXPECT_NEAR(static_cast<double>(b.h.Now() - b.started), 13000.0, 100.0);
}

TEST(ConfigApply, AValueTheRecordCannotHoldFailsItsStepUnsent) {
  {
    Bench b(Options("single"));
    b.h.s.LoadedConfig.InFrequency = 1e20f;
    EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure);
    EXPECT_TRUE(b.Words().isEmpty());
    EXPECT_EQ(b.view.inputPicture, picture::kStepFailed);
  }
  {
    Bench b(Options("single", "[unit]\noutput=DVB-S\n"));
    b.h.s.LoadedConfig.OutSymbolRate = 40000;  // the output record keeps 16 bits
    EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure);
    EXPECT_EQ(b.SetWords(), QByteArrayList{"TUNER"});
    EXPECT_EQ(b.view.outputPicture, picture::kStepFailed);
  }
  {
    Bench b(Options("single"));
    LoadedService tooBig = Service(102, 2);
    tooBig.Decrypt = 300;
    b.Services({Service(101, 1), tooBig});
    EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure);
    EXPECT_EQ(b.Count("SERVICEADD"), 1);
    EXPECT_EQ(b.view.marks[2], std::make_pair(ServiceMark::Refused, b.Text(85)));
  }
}

TEST(ConfigApply, ARefusedServiceIsTriedSixTimesMarkedRedAndTheVerdictIsAnError) {
  Bench b(Options("single"));
  b.Services({Service(999, 5), Service(102, 2)});  // 999 is not on the input
  EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure);
  EXPECT_EQ(b.Count("SERVICEADD"), 7);
  EXPECT_EQ(b.view.marks[1], std::make_pair(ServiceMark::Refused, b.Text(85)));
  EXPECT_EQ(b.view.marks[2], std::make_pair(ServiceMark::Added, QStringLiteral("OK")));
  EXPECT_TRUE(b.view.statuses.contains(b.Text(88) + QStringLiteral(" : 999 ... ") + b.Text(85) + QStringLiteral(" !!!")));
  // The run went on to the NIT; only the verdict shows the refusal.
  EXPECT_EQ(b.Count("SETNIT"), 1);
  EXPECT_EQ(b.view.status, b.Text(87) + QStringLiteral(" !!!"));
}

TEST(ConfigApply, HotelModeSendsTheOutputAndLcnTableOnlyWithTheBoxTicked) {
  for (bool ticked : {false, true}) {
    Bench b(Options("hotel", "[unit]\nsoftware=7.10\n"));
    b.view.ticked = ticked;
    // The third service's position is beyond the unit's block: refused, and
    // left out of the LCN table.
    b.Services({Service(201, 11, 0), Service(202, 12, 2), Service(203, 13, 20)});
    EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure) << ticked;
    EXPECT_EQ(b.Count("CHANNEL"), ticked ? 1 : 0) << ticked;
    EXPECT_EQ(b.Count("SERVICERESET"), 1) << ticked;
    EXPECT_EQ(b.Count("SERVICEADD"), 2 + 6) << ticked;
    EXPECT_EQ(b.view.marks[1].first, ServiceMark::Added) << ticked;
    EXPECT_EQ(b.view.marks[2].first, ServiceMark::Added) << ticked;
    EXPECT_EQ(b.view.marks[3].first, ServiceMark::Refused) << ticked;
    EXPECT_EQ(b.Count("SERVICEADDLCNTABLE"), ticked ? 1 : 0) << ticked;
    // Below 7.2 the NIT goes only with the box ticked.
    EXPECT_EQ(b.Count("SETNIT"), ticked ? 1 : 0) << ticked;
    EXPECT_EQ(b.view.outputPicture, ticked ? picture::kStepDone : picture::kStepRunning) << ticked;
    if (ticked) {
      std::array<int16_t, 16> want{};
      want[0] = 11;
      want[2] = 12;
      EXPECT_EQ(b.h.s.LcnTable[0], want);
    }
  }
}

TEST(ConfigApply, NoNitBelowSoftware72OutsideHotelMode) {
  Bench b(Options("single", "[unit]\nsoftware=7.10\n"));
  b.Services({Service(101, 1)});
  EXPECT_EQ(b.Run(), ConfigApply::Outcome::Success);
  EXPECT_EQ(b.Count("SETNIT"), 0);
  EXPECT_EQ(b.Count("SERVICEADD"), 1);
}

TEST(ConfigApply, TheCamStepsRunOnlyForAChannelACamServes) {
  struct Case {
    const char* cam;
    int16_t channel;
    bool sent;
  } cases[] = {{"CAM", 1, false}, {"CAMTWIN", 1, true}, {"CAM", 0, true}};
  for (const Case& c : cases) {
    Bench b(Options("twin", (QByteArray("[unit]\ncam=") + c.cam + "\n").constData()), c.channel);
    b.h.s.LoadedConfig.CamAudio = {{c.channel == 0 ? 201 : 301, 255}};
    b.Services({LoadedService{}});
    EXPECT_EQ(b.Run(), ConfigApply::Outcome::Success) << c.cam << c.channel;
    EXPECT_EQ(b.Count("SERVICEADDAUDIO"), c.sent ? 1 : 0) << c.cam << c.channel;
    EXPECT_EQ(b.Count("SETCAMWORKINGMODE"), c.sent ? 1 : 0) << c.cam << c.channel;
    EXPECT_EQ(b.Count("SERVICEADD"), 0) << "an empty list adds nothing";
  }
}

TEST(ConfigApply, ExitMidRunSendsNothingMore) {
  Bench b(Options("single"));
  b.Services({Service(101, 1), Service(102, 2), Service(104, 3)});
  uint32_t exitAt = 0;
  auto world = b.h.clock.world;
  b.h.clock.world = [&](uint32_t ms) {
    world(ms);
    // Exit while the first service is awaited.
    if (!exitAt && b.active && b.h.s.RequestServiceAdd[0] != 0) {
      exitAt = b.h.Now();
      b.active->PressExit();
    }
  };
  EXPECT_EQ(b.Run(), ConfigApply::Outcome::Exited);
  ASSERT_NE(exitAt, 0u);
  EXPECT_LE(b.h.Now() - exitAt, 2u);
  // No verdict and the button stays off until the next showing.
  EXPECT_EQ(b.view.status, b.Text(88) + QStringLiteral(" : 101 ... "));
  EXPECT_FALSE(b.view.applyEnabled);
  const size_t sentAtExit = b.h.Sent().size();
  b.h.Run(20000);
  for (size_t k = sentAtExit; k < b.h.Sent().size(); ++k) {
    const QByteArray word = b.h.Sent()[k].line.split(' ').value(0);
    EXPECT_NE(word, "SERVICEADD");
    EXPECT_NE(word, "SETNIT");
  }
  EXPECT_EQ(b.h.s.RequestServiceAdd[0], kFalse);
}

TEST(ConfigApply, ADroppedLinkEndsTheRunWithAnError) {
  Bench b(Options("single"));
  b.Services({Service(101, 1), Service(102, 2)});
  auto world = b.h.clock.world;
  bool dropped = false;
  b.h.clock.world = [&](uint32_t ms) {
    world(ms);
    if (!dropped && b.h.s.RequestServiceReset[0] != 0) {
      dropped = true;
      b.h.host.serialOpen = false;
    }
  };
  EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure);
  EXPECT_EQ(b.view.status, b.Text(87) + QStringLiteral(" !!!"));
  EXPECT_TRUE(b.view.applyEnabled);
  EXPECT_EQ(b.Count("SERVICEADD"), 0);
}

TEST(ConfigApply, TheServiceListWaitGivesUp) {
  struct Case {
    const char* fault;
    double endsAfterMs;  // from the list request to the verdict
  } cases[] = {
      {"error:16@GETLISTTUNER", 5000.0 + 1000.0},  // five answers of no service yet
      {"error:12@GETLISTTUNER", 60000.0 + 1000.0},  // no transponder for ever: the limit
  };
  for (const Case& c : cases) {
    Bench b(Options("single", "", {QString::fromLatin1(c.fault)}));
    b.Services({Service(101, 1)});
    uint32_t listAsked = 0;
    auto world = b.h.clock.world;
    b.h.clock.world = [&](uint32_t ms) {
      world(ms);
      if (!listAsked && b.view.status.startsWith(b.Text(83))) listAsked = b.h.Now();
    };
    EXPECT_EQ(b.Run(), ConfigApply::Outcome::Failure) << c.fault;
    EXPECT_EQ(b.view.statuses.value(3), b.Text(83) + QStringLiteral(" ... ") + b.Text(85) + u'.') << c.fault;
    EXPECT_EQ(b.Count("SERVICEADD"), 0) << c.fault;
    EXPECT_NEAR(static_cast<double>(b.h.Now() - listAsked), c.endsAfterMs, 50.0) << c.fault;
  }
}

// The result waits without an engine: a request taken and never answered.
TEST(ConfigApplyWaits, ATakenRequestThatIsNeverAnsweredCountsAsRefused) {
  enginetest::VirtualClock clock;
  AppState s;
  s.LanguageCode = QStringLiteral("eng");
  s.ReplyTimeout = 2000;
  s.HotelMode = kTrue;
  s.WorkingMode = QStringLiteral("MULTIPLEXER");
  s.Input[0].SatLocked = 1;
  s.Output[0].DvbtLocked = 1;
  s.LoadedConfig.Services = {Service(7, 1)};
  s.LoadedConfig.CamAudio = {LoadedCamAudio{}};
  RecordingView view;
  // An engine that takes every request at once and answers only the waits
  // with a fixed period: the tuner, the output, the clearing and the list.
  clock.world = [&](uint32_t ms) {
    clock.now += ms;
    for (size_t c = 0; c < 2; ++c) {
      if (s.RequestSetTuner[c]) s.RequestSetTuner[c] = 0, s.ApplyResult = 1, s.Input[0].SatLocked = 1;
      if (s.RequestServiceReset[c]) s.RequestServiceReset[c] = 0, s.ApplyResult = 1;
      if (s.RequestListTuner[c]) s.RequestListTuner[c] = 0, s.ListTunerResult = 1;
      if (s.RequestServiceAdd[c]) s.RequestServiceAdd[c] = 0;  // taken, never answered
      if (s.RequestSetNit[c]) s.RequestSetNit[c] = 0, s.ApplyResult = 1;
    }
  };
  ConfigApply run(s, clock, view, [] { return true; });
  const uint32_t start = clock.now;
  EXPECT_EQ(run.Run(0), ConfigApply::Outcome::Failure);
  EXPECT_EQ(view.marks[1], std::make_pair(ServiceMark::Refused, GetLangString(QStringLiteral("eng"), 85)));
  // Six tries of a 2 s wait and a 4 s result wait each, after the tuner's
  // 4 s, the output's 1 s (its check only), the clearing's 3 s and the list's
  // second; then the verdict's second (no NIT below 7.2 without the box).
  const double took = clock.now - start;
  EXPECT_NEAR(took, 4000.0 + 1000.0 + 3000.0 + 1000.0 + 6 * (2000.0 + 4000.0) + 1000.0, 50.0);
}

// A file saved from one unit, loaded and applied to a second unit with other
// values, then saved from the second, equals the first; the second unit gets
// the set commands in the order of the steps.
TEST(ConfigApply, RoundTripBetweenTwoUnits) {
  Bench first(Options("single"));
  const QByteArray saved = ConfigFileBytes(first.h.s, first.h.trees, 0);
  ASSERT_TRUE(saved.contains("[service]"));

  Bench second(Options("single",
                       "[unit]\nserial=SIM00009\n"
                       "[input_a]\nif_khz=1200000\nsymbol_rate=22000\ntone=0\npolarization=0\n"
                       "[output]\ndvbt_khz=474000\ndvbt_fec=3\ndvbt_guard=2\n"
                       "[channel_a]\nnit_network_id=99\nnit_original_network_id=77\nnit_network_name=Other Net\n"
                       "[routes]\n1=A, 105, 9, 0, 0\n"));
  ASSERT_NE(ConfigFileBytes(second.h.s, second.h.trees, 0), saved);
  configload::LoadConfigFile(second.h.s, IniDocument::parse(saved), 0, 0);
  EXPECT_EQ(second.Run(), ConfigApply::Outcome::Success);
  QByteArrayList words = second.Words();
  words.removeAll("GETLISTTUNER");
  EXPECT_EQ(words, (QByteArrayList{"TUNER", "CHANNEL", "SERVICERESET", "SERVICEADD", "SERVICEADD", "SETNIT"}));

  // Everything read back from the second unit.
  RaiseReconnectRequests(second.h.s);
  ASSERT_TRUE(second.h.Settle());
  EXPECT_EQ(QString::fromLatin1(ConfigFileBytes(second.h.s, second.h.trees, 0)), QString::fromLatin1(saved));
}
