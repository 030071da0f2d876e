// unitsim: a simulated unit for the end-to-end tests, the benchmarks and the
// demo run. It answers the unit's line protocol on a pseudo-terminal, on TCP,
// or both, until SIGTERM or SIGINT.
//
//   unitsim --pty PATH [--tcp PORT] [--log FILE] [--profile NAME|FILE]
//           [--baud N] [--fault FAULT]...
//
// --pty PATH   makes a pty in raw mode, links PATH to its slave (a stale
//              symlink there is replaced) and prints "ready PATH".
// --tcp PORT   serves 127.0.0.1:PORT (0 = any free port), one client at a
//              time, and prints "ready tcp PORT" with the real port.
// --log FILE   one line per line received ("> VERSION") and sent ("< OK ..."),
//              "!" lines for faults; secrets show as "***".
// --profile    a built-in profile (single, twin, old, unsupported, hotel,
//              bench) or a profile file; default single.
// --baud N     paces replies at N/10 bytes per second.
// --fault F    F = NAME[:ARG][@WORD][/COUNT], repeatable:
//              noreply, late:MS, split:N, double, garbage, wrongcount[:D],
//              error[:CODE], drop. @WORD limits it to one command word,
//              /COUNT to its first COUNT hits. Example: --fault noreply@STATUS/1
//              drop: on the pty the master is closed and a new pty made, the
//              PATH symlink re-pointed to it (the peer sees a hang-up and must
//              reopen PATH); on TCP the client is disconnected. unitsim itself
//              keeps running.
//
// On SIGTERM or SIGINT the symlink is removed and the exit code is 0.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <memory>

#include "faults.h"
#include "profile.h"
#include "ptylink.h"
#include "session.h"
#include "simshared.h"
#include "tcplink.h"
#include "unitcore.h"
#include "unitlog.h"

namespace {
int Fail(const QString& text) { return simshared::Fail("unitsim", text); }
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("unitsim"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("A simulated unit speaking the unit's line protocol on a pty and/or TCP.\n\n") + unitsim::FaultHelp() +
      QStringLiteral("\nBuilt-in profiles: ") + unitsim::BuiltInProfileNames().join(QStringLiteral(", ")));
  parser.addHelpOption();
  const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Link PATH to a new pseudo-terminal."), QStringLiteral("PATH"));
  const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Serve 127.0.0.1:PORT (0: any free port)."), QStringLiteral("PORT"));
  const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Write the traffic log to FILE."), QStringLiteral("FILE"));
  const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("Built-in profile name or profile file."),
                                   QStringLiteral("NAME|FILE"), QStringLiteral("single"));
  const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("Pace replies at N/10 bytes per second."), QStringLiteral("N"));
  const QCommandLineOption fault(QStringLiteral("fault"), QStringLiteral("Inject a fault: NAME[:ARG][@WORD][/COUNT]."),
                                 QStringLiteral("FAULT"));
  parser.addOptions({pty, tcp, log, profile, baud, fault});
  parser.process(app);

  if (!parser.isSet(pty) && !parser.isSet(tcp)) return Fail(QStringLiteral("give --pty PATH and/or --tcp PORT (see --help)"));

  QString error;
  auto loaded = unitsim::LoadProfile(parser.value(profile), &error);
  if (!loaded) return Fail(error);
  unitsim::FaultSet faults;
  for (const unitsim::FaultSpec& f : loaded->faults) faults.add(f);
  for (const QString& text : parser.values(fault)) {
    const auto f = unitsim::ParseFault(text, &error);
    if (!f) return Fail(error);
    faults.add(*f);
  }
  bool ok = true;
  const int baudRate = parser.isSet(baud) ? parser.value(baud).toInt(&ok) : 0;
  if (!ok || baudRate < 0) return Fail(QStringLiteral("bad --baud value"));

  unitsim::UnitLog unitLog;
  if (parser.isSet(log) && !unitLog.open(parser.value(log), &error)) return Fail(QStringLiteral("log: ") + error);
  unitsim::UnitLog* logPtr = parser.isSet(log) ? &unitLog : nullptr;
  unitsim::UnitCore core(loaded->state, faults, loaded->seed);

  if (!simshared::QuitOnSignals(&app)) return Fail(QStringLiteral("cannot install signal handlers"));

  std::unique_ptr<unitsim::PtyLink> ptyLink;
  std::unique_ptr<unitsim::TcpLink> tcpLink;
  std::vector<std::unique_ptr<unitsim::Session>> sessions;
  if (parser.isSet(pty)) {
    ptyLink = std::make_unique<unitsim::PtyLink>();
    if (!ptyLink->open(parser.value(pty), &error)) return Fail(error);
    sessions.push_back(std::make_unique<unitsim::Session>(core, *ptyLink, logPtr, baudRate));
    simshared::Ready(parser.value(pty));
  }
  if (parser.isSet(tcp)) {
    const uint port = parser.value(tcp).toUInt(&ok);
    if (!ok || port > 65535) return Fail(QStringLiteral("bad --tcp port"));
    tcpLink = std::make_unique<unitsim::TcpLink>();
    if (!tcpLink->listen(static_cast<quint16>(port), &error)) return Fail(QStringLiteral("tcp: ") + error);
    sessions.push_back(std::make_unique<unitsim::Session>(core, *tcpLink, logPtr, baudRate));
    simshared::Ready(QStringLiteral("tcp %1").arg(tcpLink->port()));
  }

  app.exec();
  sessions.clear();
  if (ptyLink) ptyLink->close();
  return 0;
}
