// readbench: how long the configurator takes to read a whole unit, from the
// serial port's opening to the last record it shows, next to the least time
// the bytes exchanged need on the wire.
//
//   readbench [--runs N] [--profile NAME] [--baud N] [--unitsim PATH]
//             [--poll-interval MS] [--no-scan] [--no-display]
//             [--no-language-requests] [--shown-tab N] [--limit S]
//             [--breakdown] [--trace] [--bare PATH] [--no-bare]
//
// Each run starts a fresh simulated unit on a pseudo-terminal, maps COM1 to
// it and drives the real link, engine and command states with real timers,
// headless. Beside each run the bare Qt program (barewindow: a main window
// with a 5 ms timer) runs offscreen, and the processor time of the read is
// set against the bare program's over the same time. Exit code 1 when a read does not complete within --limit (120 s),
// 2 on a usage or set-up error.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "benchproc.h"
#include "readbench_report.h"
#include "readbench_run.h"

namespace {

int Fail(const QString& text) {
  std::fprintf(stderr, "readbench: %s\n", qPrintable(text));
  return 2;
}

void Print(const QString& text) {
  std::fputs(qPrintable(text), stdout);
  std::fflush(stdout);
}

bool ReadInt(const QCommandLineParser& p, const QCommandLineOption& o, int min, int max, int* value) {
  if (!p.isSet(o)) return true;
  bool ok = false;
  const int v = p.value(o).toInt(&ok);
  if (!ok || v < min || v > max) return false;
  *value = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("readbench"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Times a complete read of a simulated unit over a pseudo-terminal against the wire-time bound."));
  parser.addHelpOption();
  const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Repeat N times; prints min and median."),
                                QStringLiteral("N"), QStringLiteral("1"));
  const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("unitsim profile."), QStringLiteral("NAME"),
                                   QStringLiteral("bench"));
  const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("unitsim's reply pace (0: unpaced)."),
                                QStringLiteral("N"), QStringLiteral("57600"));
  const QCommandLineOption unitsim(QStringLiteral("unitsim"), QStringLiteral("The unitsim executable."),
                                   QStringLiteral("PATH"));
  const QCommandLineOption poll(QStringLiteral("poll-interval"), QStringLiteral("Link tick in ms (config.ini: 5)."),
                                QStringLiteral("MS"), QStringLiteral("5"));
  const QCommandLineOption noScan(QStringLiteral("no-scan"),
                                  QStringLiteral("Skip the start-up port scan: the unit is unknown when the port opens."));
  const QCommandLineOption noDisplay(QStringLiteral("no-display"),
                                     QStringLiteral("Leave out the window's 200 ms status display tick."));
  const QCommandLineOption noLanguageRequests(
      QStringLiteral("no-language-requests"),
      QStringLiteral("Leave out the re-reads the window's language refresh asks for after each VERSION."));
  const QCommandLineOption shownTab(QStringLiteral("shown-tab"),
                                    QStringLiteral("Input tab in front: 0 (A, as the window starts) or 1 (B)."),
                                    QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption limit(QStringLiteral("limit"), QStringLiteral("Seconds a read may take (default 120)."),
                                 QStringLiteral("S"), QStringLiteral("120"));
  const QCommandLineOption breakdown(QStringLiteral("breakdown"), QStringLiteral("Show where the time of each run went."));
  const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("List every command of each run."));
  const QCommandLineOption bare(QStringLiteral("bare"), QStringLiteral("The barewindow executable."),
                               QStringLiteral("PATH"));
  const QCommandLineOption noBare(QStringLiteral("no-bare"), QStringLiteral("Run without the bare program beside."));
  parser.addOptions(
      {runs, profile, baud, unitsim, poll, noScan, noDisplay, noLanguageRequests, shownTab, limit, breakdown, trace, bare, noBare});
  parser.process(app);

  readbench::RunOptions options;
  int runCount = 1;
  if (!ReadInt(parser, runs, 1, 1000, &runCount)) return Fail(QStringLiteral("bad --runs"));
  if (!ReadInt(parser, baud, 0, 10'000'000, &options.baud)) return Fail(QStringLiteral("bad --baud"));
  if (!ReadInt(parser, poll, 1, 1000, &options.pollIntervalMs)) return Fail(QStringLiteral("bad --poll-interval"));
  if (!ReadInt(parser, shownTab, 0, 1, &options.shownInputTab)) return Fail(QStringLiteral("bad --shown-tab"));
  int limitSeconds = options.limitMs / 1000;
  if (!ReadInt(parser, limit, 1, 3600, &limitSeconds)) return Fail(QStringLiteral("bad --limit"));
  options.limitMs = limitSeconds * 1000;
  options.profile = parser.value(profile);
  options.scan = !parser.isSet(noScan);
  options.display = !parser.isSet(noDisplay);
  options.languageRequests = !parser.isSet(noLanguageRequests);
  options.unitsim = parser.isSet(unitsim) ? parser.value(unitsim)
                                          : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("unitsim"));
  if (!QFileInfo(options.unitsim).isExecutable()) return Fail(options.unitsim + QStringLiteral(" is not executable"));
  const QString barePath = parser.isSet(bare) ? parser.value(bare)
                                               : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("barewindow"));
  const bool withBare = !parser.isSet(noBare);
  if (withBare && !QFileInfo(barePath).isExecutable()) return Fail(barePath + QStringLiteral(" is not executable"));
  QTemporaryDir bareHome;
  const QProcessEnvironment bareEnv = [&] {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), bareHome.path());
    return env;
  }();
  QList<double> cpuRatios;

  QList<readbench::RunResult> results;
  bool allComplete = true;
  for (int n = 1; n <= runCount; ++n) {
    std::unique_ptr<bench::Watched> yardstick;
    if (withBare) {
      yardstick = std::make_unique<bench::Watched>(barePath, QStringList(), bareEnv);
      if (!yardstick->waitForPaint(30000)) return Fail(QStringLiteral("the bare program showed no window"));
    }
    const double ownBefore = bench::OwnCpuSeconds();
    const double bareBefore = yardstick ? bench::CpuSeconds(yardstick->pid()) : 0;
    readbench::RunResult r = readbench::RunOnce(options);
    const double ownCpu = bench::OwnCpuSeconds() - ownBefore;
    const double bareCpu = yardstick ? bench::CpuSeconds(yardstick->pid()) - bareBefore : 0;
    yardstick.reset();
    if (!r.error.isEmpty()) return Fail(QStringLiteral("run %1: %2").arg(n).arg(r.error));
    const QString prefix = runCount > 1 ? QStringLiteral("run %1  ").arg(n, 2) : QString();
    if (r.complete) {
      Print(prefix + readbench::SummaryLine(r, options.baud) + u'\n');
      if (withBare) {
        // The run's own time covers the unit's start and the probe too; the
        // bare program is measured over exactly the same span.
        Print(prefix + QStringLiteral("processor time of the run: %1 s, bare program beside it: %2 s, ratio %3\n")
                           .arg(QString::number(ownCpu, 'f', 3), QString::number(bareCpu, 'f', 3),
                                bench::Ratio(ownCpu, bareCpu)));
        if (bareCpu > 0) cpuRatios << ownCpu / bareCpu;
      }
    } else {
      allComplete = false;
      Print(prefix + QStringLiteral("read not complete after %1 s; missing: %2\n")
                         .arg(QString::number(static_cast<double>(r.readNs) / 1e9, 'f', 3), r.missing.join(QStringLiteral(", "))));
    }
    if (parser.isSet(breakdown)) Print(readbench::Breakdown(r, options.baud));
    if (parser.isSet(trace)) Print(readbench::Trace(r));
    results.append(std::move(r));
  }
  if (runCount > 1) Print(readbench::StatisticsLines(results, options.baud));
  if (runCount > 1 && !cpuRatios.isEmpty())
    Print(QStringLiteral("median processor-time ratio to the bare program: %1\n").arg(bench::Median(cpuRatios), 0, 'f', 2));
  return allComplete ? 0 : 1;
}
