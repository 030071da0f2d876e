#include "readbench_run.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "state/appstate.h"
#include "app/edition.h"
#include "link/commands/commandstates.h"
#include "link/engine.h"
#include "link/linkrouter.h"
#include "link/parsers/versionreply.h"
#include "link/seriallink.h"
#include "link/serialmenu.h"
#include "link/serialops.h"
#include "link/tcplink.h"
#include "ui/display/languagelayout.h"
#include "ui/display/statustick.h"
#include "readbench_complete.h"
#include "readbench_host.h"
#include "readbench_unit.h"
#include "services/servicekeys.h"
#include "services/servicetreelists.h"
#include "services/servicetree.h"

namespace readbench {

namespace {

constexpr int kComPort = 1;
constexpr int kRefreshIntervalMs = 200;  // the window's TimerRefresh

// What config.ini and the edition give the state before the window loads.
void PrepareState(AppState& s, const Edition& edition, const RunOptions& o) {
  UseEdition(s, edition);
  s.LanguageCode = QStringLiteral("eng");
  s.DecimalSeparator = QStringLiteral(".");
  s.PollInterval = static_cast<int16_t>(o.pollIntervalMs);
  s.ReplyTimeout = static_cast<int16_t>(o.replyTimeoutMs);
  s.LinkType = 0;
}

// The window's status display tick, without its widgets: the flags it
// consumes and the requests it raises.
void DisplayTick(AppState& s, const SerialLink& serial, const TcpLink& tcp, const ServiceTrees& trees,
                 BenchHost& host) {
  display::TickContext ctx;
  ctx.inputTabShown = host.ShownInputTab();
  ctx.link.serialPortOpen = serial.isOpen();
  ctx.link.socketConnected = tcp.state() == 7;
  for (int c = 0; c < 2; ++c) {
    const ServiceTree& tree = trees.TreeViewInput[c];
    display::InputTreeFacts& f = ctx.inputTrees[c];
    f.hasRoot = FindNodeByKey(tree, kRootKey) != 0;
    f.hasPlaceholder = FindNodeByKey(tree, kNoTransponderKey) != 0 || FindNodeByKey(tree, kWaitingServiceKey) != 0;
    f.nodeCount = tree.Count();
  }
  display::TakeStatusTick(s, ctx);
}

void CountTick(TickCounts& t, int32_t stateBefore, Flag phaseBefore, bool sent, const AppState& s) {
  ++t.total;
  const bool wasCommand = stateBefore >= 1 && stateBefore <= 41;
  const bool ended = wasCommand && phaseBefore == kTrue &&
                     (sent || s.CommandState != stateBefore || s.CommandPhase == kFalse);
  if (ended) ++t.handled;
  if (sent) ++t.starts;
  if (!ended && !sent) {
    if (stateBefore == kStateIdle) ++t.idle;
    else if (wasCommand) ++t.waits;
  }
}

// The main window's link side, headless: its members in its order, wired as
// its constructor wires them.
class Harness {
 public:
  Harness(const RunOptions& o, const Edition& edition, RunResult& result)
      : o_(o),
        edition_(edition),
        result_(result),
        router_(s_.LinkType, serial_, tcp_),
        host_(serial_, tcp_, router_, timerReset_, trees_),
        states_(s_, host_, lists_, edition.UnitIdentities),
        log_(states_, s_, clock_),
        engine_(s_, host_, log_) {
    PrepareState(s_, edition, o);
    states_.SetEngine(&engine_);
    host_.SetShownInputTab(static_cast<int16_t>(o.shownInputTab));
    host_.onSent = [this](const QByteArray& line) { log_.Sent(line); };
    host_.onRefreshLanguage = [this] {
      if (o_.languageRequests)
        display::ApplyLanguageRequests(s_, display::ComputeLanguageLayout(s_, engine_.UnitReachable()).requests);
    };
    timerSerial_.setTimerType(Qt::PreciseTimer);
    timerRefresh_.setInterval(kRefreshIntervalMs);
    QObject::connect(&timerSerial_, &QTimer::timeout, &loop_, [this] { TimerSerial(); });
    QObject::connect(&timerReset_, &QTimer::timeout, &loop_, [this] {
      engine_.OnReplyTimeout();
      log_.TimedOut();
    });
    if (o.display)
      QObject::connect(&timerRefresh_, &QTimer::timeout, &loop_, [this] { DisplayTick(s_, serial_, tcp_, trees_, host_); });
    QObject::connect(&router_, &LinkRouter::received, &loop_, [this](const QByteArray& bytes) {
      // Told first: a reply the bytes complete is handled inside the engine's
      // call, which may send the next line at once.
      if (clock_.isValid()) {
        result_.bytesReceived += bytes.size();
        log_.Arrived(bytes.size());
      }
      engine_.OnDataArrived(bytes);
    });
    QObject::connect(&router_, &LinkRouter::linkChanged, &loop_, [this] { engine_.OnLinkChanged(); });
    // A port that went away and came back on its own is a fresh connection.
    QObject::connect(&serial_, &SerialLink::restored, &loop_, [this] {
      if (s_.LinkType == 0) RaiseReconnectRequests(s_);
    });
  }

  // Start-up's order: the refresh and link timers, the port scan, then the
  // first activation's choice of the port found. False with the result's
  // error set when the port is not had.
  bool StartUp() {
    timerRefresh_.start();
    timerSerial_.start(s_.PollInterval);
    if (o_.scan) {
      ProbeHooks probe;
      probe.parseVersion = [this](const QString& reply) {
        ParserHooks hooks;
        hooks.RefreshLanguage = [this] { host_.RefreshLanguage(); };
        hooks.ShownInputTab = [this] { return host_.ShownInputTab(); };
        return ParseVersionReply(s_, reply, edition_.UnitIdentities, hooks);
      };
      probe.exitOnUnsupported = [this] { host_.ExitOnUnsupportedDevice(); };
      ScanSerialPorts(s_, serial_, probe);
      if (host_.UnsupportedUnit()) {
        result_.error = QStringLiteral("the unit reports itself unsupported");
        return false;
      }
      if (s_.SerialPort != kComPort) {
        result_.error = QStringLiteral("the port scan found no unit on COM%1").arg(kComPort);
        return false;
      }
    } else {
      s_.SerialPort = kComPort;
    }
    clock_.start();
    SelectSerialPort(s_, serial_, tcp_, host_, s_.SerialPort);
    if (!serial_.isOpen()) {
      result_.error = QStringLiteral("COM%1 did not open").arg(kComPort);
      return false;
    }
    // The end of the first activation.
    host_.RefreshLanguage();
    return true;
  }

  // Runs until the read is complete, fails, or the limit is reached.
  void Measure() {
    QTimer::singleShot(o_.limitMs, &loop_, &QEventLoop::quit);
    loop_.exec();
    timerSerial_.stop();
    timerReset_.stop();
    timerRefresh_.stop();
    if (!result_.complete) {
      result_.readNs = clock_.nsecsElapsed();
      result_.missing = MissingFromRead(s_, trees_, log_);
    }
    result_.bytesSent = host_.BytesSent();
    result_.strayBytes = log_.StrayBytes();
    result_.reopens = host_.Reopens();
    result_.commands = log_.Records();
    for (int c = 0; c < 2; ++c) {
      result_.inputNodes[c] = trees_.TreeViewInput[c].Count();
      result_.outputNodes[c] = trees_.TreeViewOutput[c].Count();
    }
    serial_.close();
  }

 private:
  void TimerSerial() {
    // A tick already queued when the loop was told to quit changes nothing.
    if (result_.complete || !result_.error.isEmpty()) return;
    const int32_t stateBefore = s_.CommandState;
    const Flag phaseBefore = s_.CommandPhase;
    const qsizetype linesBefore = log_.Records().size();
    engine_.Tick();
    if (!clock_.isValid()) return;
    CountTick(result_.ticks, stateBefore, phaseBefore, log_.Records().size() > linesBefore, s_);
    if (host_.UnsupportedUnit()) {
      result_.error = QStringLiteral("the unit reports itself unsupported");
      loop_.quit();
      return;
    }
    // The cheap half of the criterion first: most ticks end here.
    if (s_.CommandState != kStateIdle || AnyRequestPending(s_)) return;
    if (!MissingFromRead(s_, trees_, log_).isEmpty()) return;
    result_.readNs = clock_.nsecsElapsed();
    result_.complete = true;
    loop_.quit();
  }

  const RunOptions& o_;
  const Edition& edition_;
  RunResult& result_;
  AppState s_;
  SerialLink serial_;
  TcpLink tcp_;
  LinkRouter router_;
  ServiceTrees trees_;
  QTimer timerSerial_;
  QTimer timerReset_;
  QTimer timerRefresh_;
  BenchHost host_;
  ServiceTreeLists lists_{s_, trees_, host_};
  CommandStates states_;
  QElapsedTimer clock_;  // from the port's opening
  CommandLog log_;
  CommandEngine engine_;
  QEventLoop loop_;
};

}  // namespace

RunResult RunOnce(const RunOptions& o) {
  RunResult result;
  QTemporaryDir dir;
  if (!dir.isValid()) {
    result.error = QStringLiteral("no temporary folder: ") + dir.errorString();
    return result;
  }
  const QString ptyPath = dir.filePath(QStringLiteral("unit"));
  QStringList extra{QStringLiteral("--profile"), o.profile};
  if (o.baud > 0) extra << QStringLiteral("--baud") << QString::number(o.baud);
  UnitProcess unit;
  if (!unit.Start(o.unitsim, ptyPath, dir.filePath(QStringLiteral("log")), extra, &result.error)) return result;
  // The serial-port map reads this when it first numbers the ports.
  qputenv("CONFIGURATOR_SERIAL_MAP", QStringLiteral("%1=%2").arg(kComPort).arg(ptyPath).toLocal8Bit());

  const Edition edition = LoadEdition(BuildBrandRow());
  Harness harness(o, edition, result);
  if (harness.StartUp()) harness.Measure();
  return result;
}

}  // namespace readbench
