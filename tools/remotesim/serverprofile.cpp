/*
 * Turns a profile text into a ServerProfile. [server] keys fall back to the edition's account and
 * identity or to fixed defaults. Each [concentrator ID] header, found by scanning the raw text,
 * gives one ConcentratorProfile whose port_X keys pick a TCP relay or an in-process unit.
 * LoadServerProfile serves the built-in default or reads a file, and every failure returns nullopt
 * with a message naming where.
 */
#include "serverprofile.h"

#include <QFile>
#include <QRegularExpression>

#include "app/edition.h"
#include "app/inifile.h"

namespace remotesim {

namespace {

// Concentrator 42 carries the single-input unit on A and the two-input unit
// on C, both with numeric serials so that they can be chosen; concentrator 7
// has a unit on B whose serial is not a number.
const char kDefaultProfile[] =
    "[server]\r\n"
    "serial=900001\r\n"
    "version=1.00\r\n"
    "description=Simulated server\r\n"
    "reboot_ms=0\r\n"
    "[concentrator 42]\r\n"
    "version=2.10\r\n"
    "description=Roof cabinet\r\n"
    "port_a=single\r\n"
    "serial_a=10001\r\n"
    "port_c=twin\r\n"
    "serial_c=10002\r\n"
    "[concentrator 7]\r\n"
    "version=2.00\r\n"
    "description=Basement\r\n"
    "port_b=single\r\n";

// Index 0..7 gives the key letter a..h, matching the port letters A..H of PortTag.
const char* const kPortKeys = "abcdefgh";

// The INI class answers by section name; the concentrators' names come from
// the headers themselves, in file order.
QList<int32_t> ConcentratorIds(const QByteArray& text, QString* bad) {
  // A header such as "[ Concentrator 42 ]" matches whatever its case, and the capture is
  // everything up to ']'.
  static const QRegularExpression header(QStringLiteral("^\\s*\\[\\s*concentrator\\s+([^\\]]*)\\]"),
                                         QRegularExpression::CaseInsensitiveOption);
  QList<int32_t> ids;
  for (const QByteArray& raw : text.split('\n')) {
    const auto m = header.match(QString::fromLatin1(raw));
    if (!m.hasMatch()) continue;
    bool ok = false;
    const int32_t id = m.captured(1).trimmed().toInt(&ok);
    // A capture that is not a non-negative number stops the scan; it is returned in bad, with no
    // ids.
    if (!ok || id < 0) {
      *bad = m.captured(1).trimmed();
      return {};
    }
    // A repeated header gives one concentrator, which keeps its first position.
    if (!ids.contains(id)) ids.append(id);
  }
  return ids;
}

std::optional<ServerProfile> Fail(QString* error, const QString& text) {
  if (error) *error = text;
  return std::nullopt;
}

}  // namespace

const ConcentratorProfile* ServerProfile::find(int32_t id) const {
  // Linear search that returns the first concentrator with that id, or null.
  for (const ConcentratorProfile& c : concentrators)
    if (c.id == id) return &c;
  return nullptr;
}

QStringList BuiltInServerProfileNames() { return {QStringLiteral("default")}; }

std::optional<ServerProfile> LoadServerProfile(const QString& nameOrFile, QString* error) {
  // Only the exact name "default" is built in; any other text is opened as a path.
  if (nameOrFile == u"default") return ParseServerProfile(kDefaultProfile, nameOrFile, error);
  QFile file(nameOrFile);
  if (!file.open(QIODevice::ReadOnly))
    return Fail(error, QStringLiteral("cannot read profile '%1' (built-in: %2)")
                           .arg(nameOrFile, BuiltInServerProfileNames().join(u", ")));
  return ParseServerProfile(file.readAll(), nameOrFile, error);
}

std::optional<ServerProfile> ParseServerProfile(const QByteArray& text, const QString& where, QString* error) {
  const IniDocument doc = IniDocument::parse(text);
  const Edition edition = LoadEdition(BuildBrandRow());
  const QString server = QStringLiteral("server");
  const auto get = [&doc](const QString& section, const char* key, const QString& fallback) {
    return doc.value(section, QLatin1String(key)).value_or(fallback);
  };

  ServerProfile p;
  p.identity = get(server, "identity", edition.UnitIdentities.value(0));
  p.user = get(server, "user", edition.ServerUser);
  p.password = get(server, "password", edition.ServerPassword);
  p.serial = get(server, "serial", QStringLiteral("900001"));
  p.version = get(server, "version", QStringLiteral("1.00"));
  p.description = get(server, "description", QStringLiteral("Simulated server"));
  bool ok = true;
  // " 250 " reads as 250. Anything that is not a whole number of ms, or is negative, fails the
  // whole profile.
  p.rebootMs = get(server, "reboot_ms", QStringLiteral("0")).trimmed().toInt(&ok);
  if (!ok || p.rebootMs < 0) return Fail(error, where + QStringLiteral(": [server] reboot_ms: expected a number of ms"));

  QString bad;
  const QList<int32_t> ids = ConcentratorIds(text, &bad);
  if (!bad.isEmpty()) return Fail(error, where + QStringLiteral(": [concentrator %1]: expected a number").arg(bad));
  for (const int32_t id : ids) {
    ConcentratorProfile c;
    c.id = id;
    const QString section = QStringLiteral("concentrator %1").arg(id);
    c.version = get(section, "version", QStringLiteral("1.00"));
    c.description = get(section, "description", QString());
    for (int port = 0; port < 8; ++port) {
      const QString letter = QString(QChar(kPortKeys[port]));
      // An absent or blank port_X key leaves the port as Kind::None.
      const QString unit = get(section, qPrintable(QStringLiteral("port_") + letter), QString()).trimmed();
      if (unit.isEmpty()) continue;
      PortUnit& u = c.ports[static_cast<size_t>(port)];
      if (unit.startsWith(QLatin1String("tcp:"))) {
        // "tcp:5000" gives port 5000; 0, values over 65535 and non-numbers fail.
        const uint n = unit.mid(4).toUInt(&ok);
        if (!ok || n == 0 || n > 65535)
          return Fail(error, where + QStringLiteral(": [%1] port_%2: expected tcp:PORT").arg(section, letter));
        u.kind = PortUnit::Kind::Tcp;
        u.tcpPort = static_cast<quint16>(n);
      } else {
        // Any other value is taken as a unitsim profile name or file for ServerCore to load.
        // serial_X is read only for these ports.
        u.kind = PortUnit::Kind::InProcess;
        u.unitProfile = unit;
        u.serial = get(section, qPrintable(QStringLiteral("serial_") + letter), QString()).trimmed();
      }
    }
    p.concentrators.push_back(c);
  }
  return p;
}

}  // namespace remotesim
