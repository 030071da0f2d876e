// Cost of the two things the configurator does most: framing arriving bytes
// and the idle engine tick that runs every 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "state/appstate.h"
#include "link/engine.h"
#include "link/framer.h"

namespace {
// Reports the serial port open and no socket. It accepts every command and ignores every display
// call, so the benchmarks time the engine alone.
class NullHost final : public EngineHost {
 public:
  bool SerialPortOpen() const override { return true; }
  bool SocketConnected() const override { return false; }
  bool SendCommand(const QByteArray&, int32_t) override { return true; }
  void ReopenSerialPort(int16_t) override {}
  void StartReplyTimer(int) override {}
  void StopReplyTimer() override {}
  void SetStatusMessage(const QString&) override {}
  void ShowStatusPicture(int32_t) override {}
  void SetHourglass(bool) override {}
  void ClearDeviceDisplay() override {}
};

class NullCommands final : public CommandSet {
 public:
  // Every line built is a Send of "X", and every reply ends the command.
  Line BuildLine(int32_t) override { return {Line::Send, "X"}; }
  Outcome HandleReply(int32_t, const QString&, bool) override { return Outcome::Done; }
  void Abandon(int32_t, bool) override {}
  bool WritesApplyResult(int32_t) const override { return false; }
};

void BM_FrameStatusReply(benchmark::State& state) {
  // One framer and one set of globals serve all iterations, so each iteration frames this single
  // line into the same state.
  const QByteArray reply = "OK 1,1,38500000,75,82,1,0,0,0,0,38500000,12,40,0\r\n";
  ReplyFramer framer;
  EngineGlobals g;
  g.CommandState = cmd::Status;
  for (auto _ : state) {
    framer.Receive(reply, g);
    benchmark::DoNotOptimize(g.LastReply);
  }
  // Bytes per iteration times iterations lets the report show throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * reply.size());
}
BENCHMARK(BM_FrameStatusReply);

// A 200-service list arriving in 64-byte pieces, as a serial port hands it over.
void BM_FrameCountedListInPieces(benchmark::State& state) {
  QByteArray list = "OK 200\r\n";
  // Each line has the form "S,1000,Service name 0,1,0\r\n", after an "OK 200" header.
  for (int k = 0; k < 200; ++k) list += "S," + QByteArray::number(1000 + k) + ",Service name " + QByteArray::number(k) + ",1,0\r\n";
  for (auto _ : state) {
    // A fresh framer and fresh globals each iteration, so every pass parses the whole list from
    // its header.
    ReplyFramer framer;
    EngineGlobals g;
    g.CommandState = cmd::GetListTuner;
    // The last piece is shorter when the list's size is not a multiple of 64.
    for (qsizetype at = 0; at < list.size(); at += 64) framer.Receive(QByteArrayView(list).sliced(at, std::min<qsizetype>(64, list.size() - at)), g);
    benchmark::DoNotOptimize(g.ReplyReady);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * list.size());
}
BENCHMARK(BM_FrameCountedListInPieces);

void BM_IdleEngineTick(benchmark::State& state) {
  AppState s;
  s.CommandState = kStateIdle;
  s.StatusIcon = 1;  // no status poll: nothing but the slot scan
  NullHost host;
  NullCommands commands;
  // The engine works on s, host and commands, which all outlive it in this function.
  CommandEngine engine(s, host, commands);
  for (auto _ : state) {
    engine.Tick();
    benchmark::DoNotOptimize(s.PollIndex);
  }
}
BENCHMARK(BM_IdleEngineTick);
}  // namespace

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
