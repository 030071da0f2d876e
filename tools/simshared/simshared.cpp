/*
 * Turns SIGTERM and SIGINT into a quit of the Qt event loop, prints the failure and ready lines,
 * and splits buffered input into lines. The signal handler and the notifier's slot share the
 * global socket pair, so QuitOnSignals must succeed before either end is used.
 */
#include "simshared.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace simshared {
namespace {
// Index 0 is read on the event loop and index 1 is written by the handler; both stay -1 until
// socketpair succeeds.
int gSignalPipe[2] = {-1, -1};

// Writing one byte is all a handler may safely do; a failed write cannot be reported from here, so
// its result is dropped.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}
}  // namespace

bool QuitOnSignals(QObject* owner) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) return false;
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, owner);
  // Reading the byte drains the socket, so the notifier does not fire again for a signal already
  // handled.
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(gSignalPipe[0], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART lets system calls that the signal interrupts resume instead of failing with EINTR.
  sa.sa_flags = SA_RESTART;
  std::signal(SIGPIPE, SIG_IGN);
  return ::sigaction(SIGTERM, &sa, nullptr) == 0 && ::sigaction(SIGINT, &sa, nullptr) == 0;
}

int Fail(const char* tool, const QString& text) {
  std::fprintf(stderr, "%s: %s\n", tool, qPrintable(text));
  return 2;
}

void Ready(const QString& what) {
  std::printf("ready %s\n", qPrintable(what));
  std::fflush(stdout);
}

// Example: pending "a\r\nb\nc" gives "a" and "b" and leaves "c" for the next call.
QList<QByteArray> TakeLines(QByteArray& pending) {
  QList<QByteArray> lines;
  qsizetype nl;
  while ((nl = pending.indexOf('\n')) >= 0) {
    QByteArray line = pending.left(nl);
    pending.remove(0, nl + 1);
    if (line.endsWith('\r')) line.chop(1);
    lines.append(line);
  }
  return lines;
}

}  // namespace simshared
