// barewindow: the yardstick for the configurator's benchmarks. A plain Qt
// Widgets main window of the configurator's size with one 5 ms timer, the
// rate of the configurator's link tick, and nothing else: what any Qt
// program of this kind costs in start-up time, processor time and memory.
//
//   barewindow [--quit-after MS]
//
// It runs until killed, or for MS milliseconds after its window first
// painted. The benchmarks see its first paint the way they see the
// configurator's: from the widget painting log (qt.widgets.painting).
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("barewindow"));
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption quitAfter(QStringLiteral("quit-after"),
                                     QStringLiteral("End MS milliseconds after the window is shown."),
                                     QStringLiteral("MS"));
  parser.addOption(quitAfter);
  parser.process(app);

  QMainWindow window;
  window.setObjectName(QStringLiteral("barewindow"));
  window.setWindowTitle(QStringLiteral("barewindow"));
  auto* label = new QLabel(QStringLiteral("0"), &window);
  window.setCentralWidget(label);
  window.statusBar()->showMessage(QStringLiteral("ready"));
  window.resize(848, 727);  // the configurator's main window

  // The tick does no more than the least a link tick does: look at a value.
  QTimer tick;
  tick.setInterval(5);
  quint64 ticks = 0;
  QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
  tick.start();

  window.show();
  if (parser.isSet(quitAfter)) {
    bool ok = false;
    const int ms = parser.value(quitAfter).toInt(&ok);
    if (!ok || ms < 0) return 2;
    QTimer::singleShot(ms, &app, &QApplication::quit);
  }
  return QApplication::exec();
}
