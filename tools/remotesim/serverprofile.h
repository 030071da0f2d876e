#pragma once
// What a simulated remote-management server is: its account and identity,
// and its concentrators with the units on their eight USB ports. A profile is
// an INI file:
//
//   [server]            identity, user, password, serial, version,
//                       description, reboot_ms (how long *REBOOT refuses
//                       connections; 0 by default)
//   [concentrator ID]   version, description, port_a .. port_h, serial_a .. serial_h
//
// port_X is a unitsim profile (a built-in name or a file) run in this process,
// serial_X replacing its serial, or tcp:PORT to relay to a unitsim already
// serving 127.0.0.1:PORT. Unnamed server keys take the edition's values.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace remotesim {

struct PortUnit {
  enum class Kind { None, InProcess, Tcp };
  Kind kind = Kind::None;
  QString unitProfile;  // InProcess: unitsim profile name or file
  QString serial;       // InProcess: replaces the profile's serial when not empty
  quint16 tcpPort = 0;  // Tcp
};

struct ConcentratorProfile {
  int32_t id = 0;
  QString version;
  QString description;
  std::array<PortUnit, 8> ports{};  // index = USB port 0..7 (A..H)
};

struct ServerProfile {
  QString identity;
  QString user;
  QString password;
  QString serial;
  QString version;
  QString description;
  int rebootMs = 0;
  std::vector<ConcentratorProfile> concentrators;  // in file order

  const ConcentratorProfile* find(int32_t id) const;
};

QStringList BuiltInServerProfileNames();
// A built-in name ("default") or the path of a profile file.
std::optional<ServerProfile> LoadServerProfile(const QString& nameOrFile, QString* error);
// The profile text itself, for tests and for profiles built in code.
std::optional<ServerProfile> ParseServerProfile(const QByteArray& text, const QString& where, QString* error);

}  // namespace remotesim
