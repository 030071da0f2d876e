#pragma once
// What the benchmarks that compare the configurator with the bare Qt program
// (barewindow) share: a scratch settings folder for an unattended run, the
// two programs started the same way, and their processor time and peak
// memory read from /proc.
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bench {

// Processor time (user + system) of a process in seconds; -1 when unknown.
double CpuSeconds(qint64 pid);
// Processor time of this process in seconds.
double OwnCpuSeconds();
// Peak resident memory (VmHWM) of a process in KiB; -1 when unknown.
qint64 PeakRssKiB(qint64 pid);
double Median(QList<double> values);
// "1.23 x", or "n/a" when the yardstick is not positive.
QString Ratio(double value, double yardstick);

// A settings folder for one configurator run: no language question, no
// splash, no message boxes.
class Scratch {
 public:
  Scratch();
  bool ok() const { return dir_.isValid(); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  // The environment of a run: offscreen unless `platform` says otherwise,
  // the COM ports of `serialMap` only ("" = none), the widget painting log
  // on when asked for (it costs a few lines of output per repaint).
  QProcessEnvironment environment(const QString& serialMap, const QString& platform, bool paintLog = true) const;

 private:
  QTemporaryDir dir_;
};

// One program started with the painting log on; it notes the time of its
// first flushed window, counted from the start.
class Watched {
 public:
  Watched(const QString& program, const QStringList& arguments, const QProcessEnvironment& env);
  ~Watched();
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  bool started() const { return pid() > 0; }
  qint64 pid() const { return process_->processId(); }
  qint64 elapsedMs() const { return clock_.elapsed(); }
  // Milliseconds from the start to the first window on screen; -1 not yet.
  qint64 firstPaintMs() const { return firstPaintMs_; }
  // Runs the event loop until the first paint or `limitMs` from the start.
  bool waitForPaint(int limitMs);
  bool running() const { return process_->state() == QProcess::Running; }
  QString output() const { return output_; }  // the last lines it wrote, for a failure report

 private:
  void read();

  std::unique_ptr<QProcess> process_;
  QElapsedTimer clock_;
  QByteArray pending_;
  QString output_;
  qint64 firstPaintMs_ = -1;
};

// Runs the event loop for `ms` milliseconds.
void Pause(int ms);

}  // namespace bench
