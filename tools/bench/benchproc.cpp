/*
 * Measures the programs the benchmarks start. Processor time and peak memory of a child come from
 * its /proc files, and this process's time comes from getrusage. A Scratch folder holds an
 * unattended config.ini and the paths that environment() puts into a run's environment. Watched
 * starts a program with its output merged and splits that output into lines. The first line
 * holding "Flushing" sets the first-paint time. read() runs from the readyRead signal while an
 * event loop turns, and from waitForPaint's polling.
 */
#include "benchproc.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

namespace {

// Characters of output that read() keeps; older text is cut from the front.
constexpr qsizetype kKeptOutput = 4000;

}  // namespace

double CpuSeconds(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray stat = f.readAll();
  // The command name may hold blanks and parentheses: fields count from the last ")".
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0) return -1;
  // close + 2 skips the ")" and the blank after it, so for "12 (a b) S 1 ..." the fields start at
  // "S".
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  // utime and stime are fields 14 and 15 of the whole line, 12 and 13 after the name.
  if (fields.size() < 13) return -1;
  // Ticks per second, which turns tick counts into seconds: for example, 250 ticks at 100 Hz gives
  // 2.5 s.
  const double hz = static_cast<double>(::sysconf(_SC_CLK_TCK));
  return (fields[11].toDouble() + fields[12].toDouble()) / hz;
}

double OwnCpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  // tv_usec is in microseconds: 1 s and 500000 us give 1.5.
  const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

qint64 PeakRssKiB(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (!line.startsWith("VmHWM:")) continue;
    // From "VmHWM:    12345 kB" the first word after the label is the number in KiB. A line with
    // no number gives 0, not -1.
    return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

// Takes a copy, so the sort leaves the caller's list alone: {3,1,2} gives 2, {4,1,3,2} gives 2.5,
// and an empty list gives 0.
double Median(QList<double> values) {
  if (values.isEmpty()) return 0;
  std::sort(values.begin(), values.end());
  const qsizetype n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString Ratio(double value, double yardstick) {
  if (yardstick <= 0) return QStringLiteral("n/a");
  // For example, 3.0 against a yardstick of 2.0 gives "1.50 x".
  return QString::number(value / yardstick, 'f', 2) + QStringLiteral(" x");
}

Scratch::Scratch() {
  // Without a temporary folder nothing is written, and ok() reports false.
  if (!dir_.isValid()) return;
  // The folder names the configurator looks for under its data folder.
  const QString config = dir_.filePath(QStringLiteral("data/Tamsu Configurator/config"));
  QDir().mkpath(config);
  QDir().mkpath(dir_.filePath(QStringLiteral("xdg")));
  QFile ini(config + QStringLiteral("/config.ini"));
  // Written only when the file opens; a failed write goes unreported.
  if (ini.open(QIODevice::WriteOnly)) ini.write("[config]\r\nlanguageselect=0\r\nsplash=0\r\n");
}

QProcessEnvironment Scratch::environment(const QString& serialMap, const QString& platform, bool paintLog) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  // Watched finds the first paint in this log; without it firstPaintMs stays -1.
  if (paintLog) env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
  env.insert(QStringLiteral("CONFIGURATOR_DATA_DIR"), dir_.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("CONFIGURATOR_SERIAL_MAP"), serialMap);
  env.insert(QStringLiteral("CONFIGURATOR_UNATTENDED"), QStringLiteral("1"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("xdg")));
  return env;
}

Watched::Watched(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
    : process_(std::make_unique<QProcess>()) {
  process_->setProcessEnvironment(env);
  // Qt's logging writes to stderr, so merging brings the painting log onto the channel that read()
  // reads.
  process_->setProcessChannelMode(QProcess::MergedChannels);
  // The connection's context is process_, so it ends with the process that Watched owns.
  QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(), [this] { read(); });
  // Started before the program, so first-paint times include process start-up.
  clock_.start();
  process_->start(program, arguments);
  // Waits up to 10 s; a program that does not start has pid 0, and started() is false.
  process_->waitForStarted(10000);
}

Watched::~Watched() {
  if (process_->state() == QProcess::NotRunning) return;
  process_->terminate();
  if (!process_->waitForFinished(3000)) {
    process_->kill();
    process_->waitForFinished(3000);
  }
}

void Watched::read() {
  pending_ += process_->readAllStandardOutput();
  qsizetype end;
  while ((end = pending_.indexOf('\n')) >= 0) {
    const QByteArray line = pending_.left(end);
    // An unfinished last line stays in pending_ until its newline arrives.
    pending_.remove(0, end + 1);
    // The repaint manager logs each flush of a window's backing store to
    // the screen: the first one is the first window the user could see.
    if (firstPaintMs_ < 0 && line.contains("Flushing")) firstPaintMs_ = clock_.elapsed();
    output_ += QString::fromLocal8Bit(line) + u'\n';
    if (output_.size() > kKeptOutput) output_ = output_.right(kKeptOutput);
  }
}

bool Watched::waitForPaint(int limitMs) {
  // Ends at the first paint, at the program's exit, or when the clock passes limitMs. The clock
  // counts from the program's start, not from this call.
  while (firstPaintMs_ < 0 && running() && clock_.elapsed() < limitMs) {
    // At most 10 ms per wait, so the exit and the limit are checked often.
    process_->waitForReadyRead(10);
    read();
  }
  return firstPaintMs_ >= 0;
}

void Pause(int ms) {
  // A nested loop, so signals such as readyRead are still served during the pause.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace bench
