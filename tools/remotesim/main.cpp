// remotesim: a simulated remote-management server for the end-to-end tests
// and the demo run. It answers the server's protocol on TCP and relays plain
// lines to simulated units, until SIGTERM or SIGINT.
//
//   remotesim --tcp PORT [--log FILE] [--profile NAME|FILE] [--fault FAULT]...
//
// --tcp PORT   serves 127.0.0.1:PORT (0 = any free port), one client at a
//              time (a new one takes over), and prints "ready tcp PORT".
// --log FILE   "> line" received and "< line" sent, relayed ones tagged
//              "[ID:PORT]"; the arguments of #LOGIN show as "***".
// --profile    "default" or a profile file (see serverprofile.h).
// --fault F    unitsim's faults (NAME[:ARG][@WORD][/COUNT], WORD as sent:
//              #LOGIN, *GETVERSION, VERSION), plus identity and badport.
//
// The password travels in the clear, as the server's protocol has it; only
// the log hides it.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <map>

#include "servercore.h"
#include "simshared.h"
#include "unitlog.h"

namespace {

int Fail(const QString& text) { return simshared::Fail("remotesim", text); }

constexpr qsizetype kMaxLine = 64 * 1024;

// One client at a time; lines are answered in order, a late reply holding up
// the next line as a single-threaded server would.
class Server : public QObject {
 public:
  Server(remotesim::ServerCore& core, unitsim::UnitLog* log) : core_(core), log_(log) {
    connect(&listener_, &QTcpServer::newConnection, this, &Server::accept);
    chunkTimer_.setSingleShot(true);
    connect(&chunkTimer_, &QTimer::timeout, this, &Server::sendChunk);
  }

  // The sockets' handlers reach into this object: none may run while it goes.
  ~Server() override {
    chunkTimer_.stop();
    for (QTcpSocket* s : listener_.findChildren<QTcpSocket*>()) s->disconnect(this);
    for (auto& [port, unit] : units_) unit->disconnect(this);
  }

  bool listen(quint16 port, QString* error) {
    if (listener_.listen(QHostAddress::LocalHost, port)) {
      port_ = listener_.serverPort();
      return true;
    }
    *error = listener_.errorString();
    return false;
  }
  quint16 port() const { return port_; }

 private:
  void write(const QList<QByteArray>& lines) {
    if (log_) log_->write(lines);
  }

  void accept() {
    while (QTcpSocket* next = listener_.nextPendingConnection()) {
      dropClient();
      client_ = next;
      connect(next, &QTcpSocket::readyRead, this, [this, next] {
        if (client_ == next) received(next->readAll());
      });
      connect(next, &QTcpSocket::disconnected, this, [this, next] {
        next->deleteLater();
        if (client_ == next) {
          client_ = nullptr;
          reset();
        }
      });
      reset();
      write({"! client connected"});
    }
  }

  void reset() {
    rx_.clear();
    lines_.clear();
    chunkTimer_.stop();
    answer_ = {};
    busy_ = false;
    core_.clientConnected();
  }

  void dropClient() {
    if (QTcpSocket* old = client_) {
      client_ = nullptr;
      old->abort();
      old->deleteLater();
      write({"! client dropped"});
    }
    reset();
  }

  void received(const QByteArray& bytes) {
    rx_ += bytes;
    for (QByteArray& line : simshared::TakeLines(rx_)) lines_.push_back(std::move(line));
    if (rx_.size() > kMaxLine) rx_.clear();
    answerNext();
  }

  void answerNext() {
    while (!busy_ && !lines_.empty()) {
      answer_ = core_.handle(lines_.front());
      lines_.pop_front();
      write(answer_.log);
      if (answer_.forward) forward(*answer_.forward);
      if (answer_.delivery.chunks.empty() && !answer_.delivery.dropLink && !answer_.reboot) continue;
      busy_ = true;
      nextChunk_ = 0;
      startChunk();
    }
  }

  void startChunk() {
    if (nextChunk_ < answer_.delivery.chunks.size()) {
      chunkTimer_.start(answer_.delivery.chunks[nextChunk_].delayMs);
      return;
    }
    const bool drop = answer_.delivery.dropLink;
    const bool reboot = answer_.reboot;
    busy_ = false;
    if (reboot) {
      rebootNow();
      return;
    }
    if (drop) {
      write({"! dropping the link"});
      dropClient();
      return;
    }
    answerNext();
  }

  void sendChunk() {
    if (client_ && client_->state() == QAbstractSocket::ConnectedState) {
      client_->write(answer_.delivery.chunks[nextChunk_].bytes);
      client_->flush();
    }
    ++nextChunk_;
    startChunk();
  }

  // The concentrator restarts: the client goes, connections are refused for
  // the reboot time, then the server listens again on the same port.
  void rebootNow() {
    write({"! rebooting"});
    // Refusing first: a client that sees the drop and calls again is refused.
    listener_.close();
    if (client_) client_->flush();
    dropClient();
    QTimer::singleShot(core_.profile().rebootMs, this, [this] {
      QString error;
      if (!listener_.listen(QHostAddress::LocalHost, port_)) std::fprintf(stderr, "remotesim: cannot listen again\n");
      write({"! listening again"});
    });
  }

  // A unit served by a running unitsim: its bytes go back to the client as
  // they come, unchanged.
  void forward(const remotesim::Forward& f) {
    QTcpSocket*& unit = units_[f.tcpPort];
    if (!unit) {
      unit = new QTcpSocket(this);
      const QByteArray tag = f.tag;
      connect(unit, &QTcpSocket::readyRead, this, [this, unit, tag] {
        const QByteArray bytes = unit->readAll();
        if (client_) client_->write(bytes);
        QByteArray& pending = unitRx_[unit];
        pending += bytes;
        for (const QByteArray& l : simshared::TakeLines(pending)) write({"< [" + tag + "] " + unitsim::EscapeForLog(l)});
      });
    }
    if (unit->state() != QAbstractSocket::ConnectedState) {
      unit->abort();
      unit->connectToHost(QHostAddress::LocalHost, f.tcpPort);
      if (!unit->waitForConnected(2000)) {
        write({"! [" + f.tag + "] unit on tcp " + QByteArray::number(f.tcpPort) + " does not answer"});
        return;
      }
    }
    unit->write(f.line);
  }

  remotesim::ServerCore& core_;
  unitsim::UnitLog* log_;
  QTcpServer listener_;
  quint16 port_ = 0;
  QPointer<QTcpSocket> client_;
  QByteArray rx_;
  std::deque<QByteArray> lines_;
  remotesim::ServerAnswer answer_;
  size_t nextChunk_ = 0;
  bool busy_ = false;
  QTimer chunkTimer_;
  std::map<quint16, QTcpSocket*> units_;
  std::map<QTcpSocket*, QByteArray> unitRx_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("remotesim"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A simulated remote-management server on TCP.\n\n") +
                                   remotesim::RemoteFaultHelp() + QStringLiteral("\nBuilt-in profiles: ") +
                                   remotesim::BuiltInServerProfileNames().join(QStringLiteral(", ")));
  parser.addHelpOption();
  const QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Serve 127.0.0.1:PORT (0: any free port)."),
                               QStringLiteral("PORT"));
  const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Write the traffic log to FILE."), QStringLiteral("FILE"));
  const QCommandLineOption profile(QStringLiteral("profile"), QStringLiteral("Built-in profile name or profile file."),
                                   QStringLiteral("NAME|FILE"), QStringLiteral("default"));
  const QCommandLineOption fault(QStringLiteral("fault"), QStringLiteral("Inject a fault: NAME[:ARG][@WORD][/COUNT]."),
                                 QStringLiteral("FAULT"));
  parser.addOptions({tcp, log, profile, fault});
  parser.process(app);

  if (!parser.isSet(tcp)) return Fail(QStringLiteral("give --tcp PORT (see --help)"));
  QString error;
  auto loaded = remotesim::LoadServerProfile(parser.value(profile), &error);
  if (!loaded) return Fail(error);
  remotesim::RemoteFaults faults;
  for (const QString& text : parser.values(fault))
    if (!faults.add(text, &error)) return Fail(error);

  unitsim::UnitLog unitLog;
  if (parser.isSet(log) && !unitLog.open(parser.value(log), &error)) return Fail(QStringLiteral("log: ") + error);
  remotesim::ServerCore core(*loaded, faults);
  if (!core.loadErrors().isEmpty()) return Fail(core.loadErrors().join(u"; "));
  if (!simshared::QuitOnSignals(&app)) return Fail(QStringLiteral("cannot install signal handlers"));

  bool ok = false;
  const uint port = parser.value(tcp).toUInt(&ok);
  if (!ok || port > 65535) return Fail(QStringLiteral("bad --tcp port"));
  Server server(core, parser.isSet(log) ? &unitLog : nullptr);
  if (!server.listen(static_cast<quint16>(port), &error)) return Fail(QStringLiteral("tcp: ") + error);
  simshared::Ready(QStringLiteral("tcp %1").arg(server.port()));
  app.exec();
  return 0;
}
