// startbench: the configurator's start and its memory, each next to the bare
// Qt program (barewindow) measured in the same run.
//
//   startbench [--runs N] [--bin DIR] [--platform NAME] [--profile NAME]
//              [--memory-profile NAME] [--baud N] [--limit S]
//              [--no-instructions]
//
// 1. Start to a painted main window without ports: both programs started
//    alternately, N times each; the time from the start to the first window
//    flushed to the screen, from the widget painting log. Beside it, when
//    valgrind is installed, the instructions each program runs until that
//    first flush, counted once by callgrind: a figure the machine's load
//    does not move.
// 2. With the simulated unit (--profile, default twin) on COM1: the time from
//    the start to the first STATUS line the unit receives; the port scan and
//    the first read lie inside it.
// 3. Peak memory (VmHWM) once a complete read of --memory-profile (default
//    bench: 2 x 200 services) is over, against the bare window's after the
//    same time.
// The unit paces its replies at --baud (default 57600, the link's speed).
// Exit code 1 when a run does not reach its mark within --limit (60 s), 2 on
// a usage or set-up error.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "benchproc.h"

namespace {

constexpr int kReadQuietMs = 3000;  // only idle polls for this long: the read is over

void Print(const QString& text) {
  std::fputs(qPrintable(text), stdout);
  std::fflush(stdout);
}

int Fail(const QString& text) {
  std::fprintf(stderr, "startbench: %s\n", qPrintable(text));
  return 2;
}

struct Tools {
  QString bin;
  QString platform;
  int limitMs = 60000;
  int baud = 57600;
  QString program(const char* name) const { return QDir(bin).filePath(QString::fromLatin1(name)); }
};

// The simulated unit on a pseudo-terminal, its traffic logged.
class Unit {
 public:
  Unit(const Tools& t, const bench::Scratch& scratch, const QString& profile)
      : link_(scratch.path(QStringLiteral("unit"))), log_(scratch.path(QStringLiteral("unit.log"))) {
    process_.start(t.program("unitsim"), {QStringLiteral("--pty"), link_, QStringLiteral("--profile"), profile,
                                          QStringLiteral("--log"), log_, QStringLiteral("--baud"), QString::number(t.baud)});
    process_.waitForStarted(10000);
    for (int i = 0; i < 500 && !QFileInfo::exists(link_); ++i) bench::Pause(10);
  }
  ~Unit() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
  }
  bool ok() const { return QFileInfo::exists(link_); }
  QString serialMap() const { return QStringLiteral("1=") + link_; }
  // The lines the unit received, in order, without their "> ".
  QList<QByteArray> received() const {
    QFile f(log_);
    QList<QByteArray> lines;
    if (!f.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (l.startsWith("> ")) lines << l.mid(2);
    return lines;
  }

 private:
  QString link_;
  QString log_;
  QProcess process_;
};

bool IsStatus(const QByteArray& line) { return line == "STATUS" || line.startsWith("STATUS "); }
// What a connected configurator keeps asking once the read is over: the
// status poll and the CI menu's poll.
bool IsIdlePoll(const QByteArray& line) { return IsStatus(line) || line.startsWith("CAMMODULEINFO"); }

// Milliseconds from the configurator's start to the first STATUS line at the unit.
std::optional<qint64> FirstStatusMs(const Tools& t, const QString& profile, qint64* paintMs) {
  bench::Scratch scratch;
  Unit unit(t, scratch, profile);
  if (!unit.ok()) return std::nullopt;
  bench::Watched app(t.program("configurator"), {}, scratch.environment(unit.serialMap(), t.platform));
  while (app.running() && app.elapsedMs() < t.limitMs) {
    bench::Pause(1);
    const QList<QByteArray> lines = unit.received();
    if (std::any_of(lines.begin(), lines.end(), IsStatus)) {
      const qint64 ms = app.elapsedMs();
      app.waitForPaint(t.limitMs);
      *paintMs = app.firstPaintMs();
      return ms;
    }
  }
  return std::nullopt;
}

struct Memory {
  qint64 appKiB = -1;
  qint64 bareKiB = -1;
  qint64 readMs = -1;
};

// Both programs run side by side; once the unit has received nothing but
// the idle polls for a while after the lists, both peaks are read.
std::optional<Memory> PeakMemory(const Tools& t, const QString& profile) {
  bench::Scratch scratch;
  Unit unit(t, scratch, profile);
  if (!unit.ok()) return std::nullopt;
  bench::Watched bare(t.program("barewindow"), {}, scratch.environment(QString(), t.platform, false));
  bench::Watched app(t.program("configurator"), {}, scratch.environment(unit.serialMap(), t.platform, false));
  qsizetype seen = 0;
  qint64 lastBusyMs = -1;
  bool listed = false;
  while (app.running() && app.elapsedMs() < t.limitMs) {
    bench::Pause(20);
    const QList<QByteArray> lines = unit.received();
    for (qsizetype i = seen; i < lines.size(); ++i) {
      if (IsIdlePoll(lines[i])) continue;
      lastBusyMs = app.elapsedMs();
      if (lines[i].startsWith("GETLISTTUNER")) listed = true;
    }
    seen = lines.size();
    if (listed && app.elapsedMs() - lastBusyMs >= kReadQuietMs) {
      Memory m;
      m.appKiB = bench::PeakRssKiB(app.pid());
      m.bareKiB = bench::PeakRssKiB(bare.pid());
      m.readMs = lastBusyMs;
      return m;
    }
  }
  return std::nullopt;
}

// Instructions from the start to the end of the first flush of a window,
// counted by callgrind (which follows the configurator's launcher into the
// program proper); nullopt without valgrind or when no flush came in time.
std::optional<double> InstructionsToPaint(const Tools& t, const char* name) {
  const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
  if (valgrind.isEmpty()) return std::nullopt;
  bench::Scratch scratch;
  const QString out = scratch.path(QStringLiteral("callgrind.out"));
  QProcess p;
  p.setProcessEnvironment(scratch.environment(QString(), t.platform, false));
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  // The first dump, "<out>.1", holds what ran up to the first flush.
  p.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--trace-children=yes"),
                     QStringLiteral("--dump-after=QWidgetRepaintManager::flush(QWidget*"),
                     QStringLiteral("--callgrind-out-file=") + out, t.program(name)});
  if (!p.waitForStarted(10000)) return std::nullopt;
  QElapsedTimer clock;
  clock.start();
  std::optional<double> total;
  while (!total && p.state() == QProcess::Running && clock.elapsed() < t.limitMs) {
    p.waitForFinished(100);
    QFile dump(out + QStringLiteral(".1"));
    if (!dump.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : dump.readAll().split('\n'))
      if (line.startsWith("totals:")) total = line.mid(7).trimmed().toDouble();
  }
  p.kill();
  p.waitForFinished(3000);
  return total;
}

QString Ms(double ms) { return QString::number(ms, 'f', 1) + QStringLiteral(" ms"); }
QString MiB(qint64 kib) { return QString::number(static_cast<double>(kib) / 1024.0, 'f', 1) + QStringLiteral(" MiB"); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("startbench"));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Start-up time and peak memory of the configurator next to a bare Qt Widgets program."));
  parser.addHelpOption();
  const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Starts of each program (median)."),
                                QStringLiteral("N"), QStringLiteral("7"));
  const QCommandLineOption bin(QStringLiteral("bin"), QStringLiteral("Folder of configurator, barewindow and unitsim."),
                               QStringLiteral("DIR"));
  const QCommandLineOption platform(QStringLiteral("platform"), QStringLiteral("Qt platform plug-in."),
                                    QStringLiteral("NAME"), QStringLiteral("offscreen"));
  const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("unitsim profile for the first STATUS."),
                                   QStringLiteral("NAME"), QStringLiteral("twin"));
  const QCommandLineOption memoryProfile(QStringLiteral("memory-profile"),
                                         QStringLiteral("unitsim profile read before the peak memory is taken."),
                                         QStringLiteral("NAME"), QStringLiteral("bench"));
  const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("unitsim's reply pace (0: unpaced)."),
                                QStringLiteral("N"), QStringLiteral("57600"));
  const QCommandLineOption limit(QStringLiteral("limit"), QStringLiteral("Seconds a run may take."),
                                 QStringLiteral("S"), QStringLiteral("60"));
  const QCommandLineOption noInstructions(QStringLiteral("no-instructions"),
                                          QStringLiteral("Leave out the instruction counts (callgrind)."));
  parser.addOptions({runs, bin, platform, profile, memoryProfile, baud, limit, noInstructions});
  parser.process(app);

  Tools t;
  t.bin = parser.isSet(bin) ? parser.value(bin) : QCoreApplication::applicationDirPath();
  t.platform = parser.value(platform);
  bool ok = false;
  const int runCount = parser.value(runs).toInt(&ok);
  if (!ok || runCount < 1 || runCount > 1000) return Fail(QStringLiteral("bad --runs"));
  const int limitS = parser.value(limit).toInt(&ok);
  if (!ok || limitS < 1 || limitS > 3600) return Fail(QStringLiteral("bad --limit"));
  t.limitMs = limitS * 1000;
  t.baud = parser.value(baud).toInt(&ok);
  if (!ok || t.baud < 0 || t.baud > 10'000'000) return Fail(QStringLiteral("bad --baud"));
  for (const char* name : {"configurator", "barewindow", "unitsim"})
    if (!QFileInfo(t.program(name)).isExecutable()) return Fail(t.program(name) + QStringLiteral(" is not executable"));

  // 1. Painted main window, no ports; the two programs take turns so that
  // a change in the machine's load falls on both.
  QList<double> bareMs, appMs;
  for (int n = 0; n < runCount; ++n) {
    bench::Scratch scratch;
    if (!scratch.ok()) return Fail(QStringLiteral("no scratch folder"));
    for (const char* name : {"barewindow", "configurator"}) {
      bench::Watched w(t.program(name), {}, scratch.environment(QString(), t.platform));
      if (!w.waitForPaint(t.limitMs)) {
        Print(QStringLiteral("%1 painted no window within %2 s; its output:\n%3").arg(QLatin1String(name)).arg(limitS).arg(w.output()));
        return 1;
      }
      (qstrcmp(name, "barewindow") == 0 ? bareMs : appMs) << static_cast<double>(w.firstPaintMs());
    }
  }
  const double bare = bench::Median(bareMs);
  const double painted = bench::Median(appMs);
  Print(QStringLiteral("start to painted main window, no ports (median of %1): configurator %2, bare %3, ratio %4\n")
            .arg(runCount)
            .arg(Ms(painted), Ms(bare), bench::Ratio(painted, bare)));

  if (!parser.isSet(noInstructions)) {
    const std::optional<double> appIr = InstructionsToPaint(t, "configurator");
    const std::optional<double> bareIr = InstructionsToPaint(t, "barewindow");
    if (appIr && bareIr)
      Print(QStringLiteral("instructions to the painted main window (callgrind): configurator %1 M, bare %2 M, ratio %3\n")
                .arg(*appIr / 1e6, 0, 'f', 1)
                .arg(*bareIr / 1e6, 0, 'f', 1)
                .arg(bench::Ratio(*appIr, *bareIr)));
    else
      Print(QStringLiteral("instructions to the painted main window: not counted (no valgrind, or no paint under it)\n"));
  }

  // 2. First STATUS at the unit.
  QList<double> statusMs, paintWithUnitMs;
  for (int n = 0; n < runCount; ++n) {
    qint64 paintMs = -1;
    const std::optional<qint64> ms = FirstStatusMs(t, parser.value(profile), &paintMs);
    if (!ms) {
      Print(QStringLiteral("no STATUS reached the unit within %1 s\n").arg(limitS));
      return 1;
    }
    statusMs << static_cast<double>(*ms);
    paintWithUnitMs << static_cast<double>(paintMs);
  }
  const double status = bench::Median(statusMs);
  Print(QStringLiteral("with the unit (%1) on COM1 (median of %2): painted %3, first STATUS at the unit %4 (%5 the bare window's paint)\n")
            .arg(parser.value(profile))
            .arg(runCount)
            .arg(Ms(bench::Median(paintWithUnitMs)), Ms(status), bench::Ratio(status, bare)));

  // 3. Peak memory after the complete read.
  const std::optional<Memory> m = PeakMemory(t, parser.value(memoryProfile));
  if (!m || m->appKiB < 0 || m->bareKiB < 0) {
    Print(QStringLiteral("the read of %1 did not end within %2 s\n").arg(parser.value(memoryProfile)).arg(limitS));
    return 1;
  }
  Print(QStringLiteral("peak memory after the read of %1 (lists done at %2): configurator %3, bare window %4, ratio %5\n")
            .arg(parser.value(memoryProfile), Ms(static_cast<double>(m->readMs)), MiB(m->appKiB), MiB(m->bareKiB),
                 bench::Ratio(static_cast<double>(m->appKiB), static_cast<double>(m->bareKiB))));
  return 0;
}
