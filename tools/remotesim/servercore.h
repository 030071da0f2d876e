#pragma once
// The simulated remote-management server without any transport: a line from
// the configurator goes in; the bytes to send back (shaped by the faults),
// the log lines and what the transport must do next come out. "#" lines are
// the server's, "*" lines the selected concentrator's, anything else goes to
// the unit on the selected USB port: a unit run in this process answers at
// once, a unit on TCP is handed to the transport to forward.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "faults.h"
#include "remotefaults.h"
#include "serverprofile.h"
#include "unitcore.h"

namespace remotesim {

struct Forward {
  quint16 tcpPort = 0;
  QByteArray line;  // with its CR LF, as it goes to the unit
  QByteArray tag;   // "42:C", for the log
};

struct ServerAnswer {
  unitsim::Delivery delivery;      // bytes for the client and when
  QList<QByteArray> log;           // "> line", "< line", "! note"
  bool reboot = false;             // once the bytes are out: drop the client, refuse connections
  std::optional<Forward> forward;  // a line for a unit on TCP; its reply comes back unchanged
};

class ServerCore {
 public:
  ServerCore(ServerProfile profile, RemoteFaults faults = {}, uint32_t seed = 1);

  // One line from the client, without its CR LF (a trailing blank is kept).
  ServerAnswer handle(const QByteArray& line);
  // A new client: it must log in again and select again.
  void clientConnected();

  // Unit profiles that did not load; their ports stay empty.
  const QStringList& loadErrors() const { return loadErrors_; }
  const ServerProfile& profile() const { return profile_; }
  RemoteFaults& faults() { return faults_; }
  bool loggedIn() const { return loggedIn_; }
  // The unit run in this process on that concentrator's port, if any.
  unitsim::UnitCore* unit(int32_t concentrator, int port);

 private:
  unitsim::Reply serverCommand(const unitsim::CommandLine& c, const QByteArray& word);
  unitsim::Reply concentratorCommand(const unitsim::CommandLine& c, const QByteArray& word);
  ServerAnswer relay(const QByteArray& line, const QByteArray& word, std::vector<unitsim::FaultSpec> faults);
  void finish(ServerAnswer& out, const unitsim::Reply& reply, const std::vector<unitsim::FaultSpec>& faults,
              const QByteArray& tag);

  ServerProfile profile_;
  RemoteFaults faults_;
  std::mt19937 rng_;
  std::map<std::pair<int32_t, int>, std::unique_ptr<unitsim::UnitCore>> units_;
  bool loggedIn_ = false;
  std::optional<int32_t> concentrator_;           // last accepted #SELECTDEVICE
  std::optional<std::pair<int32_t, int>> port_;   // last accepted *SELECTUSBDEVICE
  QStringList loadErrors_;
};

QByteArray PortTag(int32_t concentrator, int port);

}  // namespace remotesim
