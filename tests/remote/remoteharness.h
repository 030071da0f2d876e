#pragma once
// The remote dialog's machine, the command engine with its command states and
// the simulated server's core in one process on one virtual clock: the
// engine's lines reach the server over a pretend TCP link and the server's
// bytes come back when their delays say.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "link/commands/commandstates.h"
#include "link/engine.h"
#include "support/enginefakes.h"
#include "remote/remoterunner.h"
#include "servercore.h"
#include "services/servicetreelists.h"
#include "services/servicetree.h"
#include "state/appstate.h"

namespace remotetest {

class RemoteHarness;

class VirtualClock final : public WaitClock {
 public:
  uint32_t TickCount() override { return now; }
  void ProcessMessages(int32_t ms) override;
  uint32_t now = 0;
  RemoteHarness* world = nullptr;
};

class HarnessHost final : public FakeEngineHost {
 public:
  explicit HarnessHost(RemoteHarness& h) : h_(h) { serialOpen = false; }
  bool SocketConnected() const override;
  bool SendCommand(const QByteArray& line, int32_t linkType) override;
  void StartReplyTimer(int ms) override;
  void StopReplyTimer() override;

 private:
  RemoteHarness& h_;
};

class FakeRemoteView final : public RemoteView {
 public:
  void ShowForm(const RemoteForm& form) override;
  void HomeGrid(RemoteGrid grid) override { ++homes[static_cast<int>(grid)]; }
  void StartShake() override { ++shakes; }
  bool AskYesNo(const QString& text, const QString& title, bool warning) override {
    questions << title + u'|' + text + (warning ? QStringLiteral("|warning") : QString());
    return answerYes;
  }
  void HideDialog() override { ++hides; }

  RemoteForm last;
  // Runs after each showing, also inside the machine's own waits.
  std::function<void()> onShow;
  QStringList statuses;                 // each new status text, in order
  std::vector<uint32_t> statusTimes;    // when each was shown
  uint32_t* now = nullptr;
  int homes[2] = {0, 0};
  int shakes = 0;
  int hides = 0;
  bool answerYes = true;
  QStringList questions;
};

class HarnessLink final : public RemoteLink {
 public:
  explicit HarnessLink(RemoteHarness& h) : h_(h) {}
  bool ConnectNetwork(const QString& host, int32_t port) override;
  void CloseNetwork() override;
  int connects = 0;
  bool failAtOnce = false;  // the socket reports an error before it tries

 private:
  RemoteHarness& h_;
};

struct HarnessOptions {
  QStringList faults;        // the server's faults
  QByteArray profile;        // server profile text; empty: the built-in default
  int replyTimeoutMs = 2000;
};

class RemoteHarness {
 public:
  struct SentLine {
    uint32_t at;
    QByteArray line;
  };

  explicit RemoteHarness(HarnessOptions options = {});

  // Lets `ms` virtual milliseconds pass: the server answers, the engine
  // ticks every 5 ms, the dialog every 10 ms.
  void Run(uint32_t ms);
  bool RunUntil(const std::function<bool()>& done, uint32_t maxMs = 120000);
  // Connect pressed and run until the machine rests (idle or disconnected).
  bool ConnectAndSettle();
  bool Settle(uint32_t maxMs = 120000);

  QList<QByteArray> Lines(size_t from = 0) const;
  size_t SentCount() const { return sent_.size(); }
  uint32_t Now() const { return clock.now; }
  const std::vector<SentLine>& Sent() const { return sent_; }
  QString Text(int n) const;

  // The world moves one millisecond.
  void StepOneMs();

  HarnessOptions options;
  VirtualClock clock;
  AppState s;
  HarnessHost host{*this};
  ServiceTrees trees;
  ServiceListWindow listWindow;
  ServiceTreeLists lists{s, trees, listWindow};
  CommandStates states;
  CommandEngine engine;
  FakeRemoteView view;
  HarnessLink link{*this};
  RemoteRunner runner;
  std::unique_ptr<remotesim::ServerCore> server;

  bool engineTicking = true;  // false: the engine is held up elsewhere
  bool connected = false;
  uint32_t refuseUntil = 0;

 private:
  friend class HarnessHost;
  friend class HarnessLink;
  void serverStep();

  std::vector<SentLine> sent_;
  std::deque<QByteArray> inbox_;
  remotesim::ServerAnswer answer_;
  size_t nextChunk_ = 0;
  uint32_t chunkDueAt_ = 0;
  bool busy_ = false;
  bool connectPending_ = false;
  uint32_t connectAt_ = 0;
  bool replyTimerOn_ = false;
  uint32_t replyTimerDue_ = 0;
  int replyTimerMs_ = 0;
};

}  // namespace remotetest
