/*
 * Routes each client line to the server, to the selected concentrator or to the unit on the
 * selected port, and turns the result into a ServerAnswer of shaped bytes, log lines and transport
 * actions. Login, the selected concentrator and the selected port are shared state: handle reads
 * it, serverCommand and concentratorCommand set it, and clientConnected clears it. Unit faults are
 * taken once per line in handle and passed on, so finish or relay can shape the reply. The
 * server's own faults are taken only where an identity reply or a port list is built.
 */
#include "servercore.h"

#include "profile.h"
#include "wire.h"

namespace remotesim {

using unitsim::Reply;

namespace {
const QByteArray kOtherMaker = "OTHER MAKER";

// Field 0 of an identity reply ("OK " identity, ...) replaced.
void ForgeIdentity(QList<QByteArray>& lines) {
  if (lines.isEmpty()) return;
  QByteArray& l = lines[0];
  // "OK X,1234,2.10" becomes "OK OTHER MAKER,1234,2.10"; a line with no comma loses everything
  // after the prefix.
  const qsizetype start = l.startsWith("OK ") ? 3 : 0;
  const qsizetype comma = l.indexOf(',', start);
  l = l.left(start) + kOtherMaker + (comma >= 0 ? l.mid(comma) : QByteArray());
}

// Only the first Error-kind fault counts, and its argument, when given, goes into the error reply.
bool Refused(const std::vector<unitsim::FaultSpec>& faults, Reply* reply) {
  for (const unitsim::FaultSpec& f : faults) {
    if (f.kind != unitsim::FaultKind::Error) continue;
    *reply = f.hasArg ? unitsim::Error(f.arg) : unitsim::Error();
    return true;
  }
  return false;
}
}  // namespace

// Port is 0..7, so concentrator 42, port 2 gives "42:C".
QByteArray PortTag(int32_t concentrator, int port) {
  return QByteArray::number(concentrator) + ':' + static_cast<char>('A' + port);
}

ServerCore::ServerCore(ServerProfile profile, RemoteFaults faults, uint32_t seed)
    : profile_(std::move(profile)), faults_(std::move(faults)), rng_(seed) {
  for (const ConcentratorProfile& c : profile_.concentrators) {
    for (int port = 0; port < 8; ++port) {
      const PortUnit& u = c.ports[static_cast<size_t>(port)];
      // Only in-process ports get a UnitCore. A profile that fails to load is recorded, and that
      // port keeps no unit, so relay answers it with an error.
      if (u.kind != PortUnit::Kind::InProcess) continue;
      QString error;
      auto loaded = unitsim::LoadProfile(u.unitProfile, &error);
      if (!loaded) {
        loadErrors_ << QStringLiteral("[concentrator %1] port %2: %3").arg(c.id).arg(QChar(u'A' + port)).arg(error);
        continue;
      }
      if (!u.serial.isEmpty()) loaded->state.id.serial = u.serial;
      unitsim::FaultSet unitFaults;
      for (const unitsim::FaultSpec& f : loaded->faults) unitFaults.add(f);
      units_[{c.id, port}] = std::make_unique<unitsim::UnitCore>(loaded->state, unitFaults, loaded->seed);
    }
  }
}

unitsim::UnitCore* ServerCore::unit(int32_t concentrator, int port) {
  const auto it = units_.find({concentrator, port});
  return it == units_.end() ? nullptr : it->second.get();
}

void ServerCore::clientConnected() {
  loggedIn_ = false;
  concentrator_.reset();
  port_.reset();
  // Every in-process unit is told its link dropped, as *CYCLEPOWER does.
  for (auto& [key, u] : units_) u->linkDropped();
}

ServerAnswer ServerCore::handle(const QByteArray& received) {
  QByteArray line = received;
  while (line.endsWith('\r') || line.endsWith('\n')) line.chop(1);
  ServerAnswer out;
  // A blank line gets no bytes and no log.
  if (line.isEmpty()) return out;
  const unitsim::CommandLine c = unitsim::SplitCommand(line);
  const QByteArray& word = c.word;
  const bool server = word.startsWith('#');
  const bool concentrator = word.startsWith('*');
  // Taken before routing, so a limited unit fault is spent by this line whichever path answers it.
  std::vector<unitsim::FaultSpec> faults = faults_.takeUnitFaults(word);

  // Plain words go to the unit only when logged in with a port selected. port_ keeps its own
  // concentrator id, so a later #SELECTDEVICE does not move the relay target.
  if (!server && !concentrator && loggedIn_ && port_) {
    if (const ConcentratorProfile* cp = profile_.find(port_->first);
        cp && cp->ports[static_cast<size_t>(port_->second)].kind != PortUnit::Kind::None)
      return relay(line, word, std::move(faults));
  }

  out.log.append("> " + unitsim::EscapeForLog(unitsim::MaskSecrets(line)));
  Reply reply;
  // A refusal fault beats even #LOGIN, which is the one word that runs before login.
  if (Refused(faults, &reply)) {
    out.log.append("! error fault: the command was not run");
  } else if (word == "#LOGIN") {
    reply = serverCommand(c, word);
  } else if (!loggedIn_) {
    reply = unitsim::Error();
  } else if (server) {
    reply = serverCommand(c, word);
  } else if (concentrator) {
    reply = concentratorCommand(c, word);
    // Only an accepted *REBOOT asks the transport to drop the client.
    if (word == "*REBOOT" && reply.lines.value(0) == "OK") out.reboot = true;
  } else {
    reply = unitsim::Error();  // no unit selected
  }
  finish(out, reply, faults, {});
  return out;
}

Reply ServerCore::serverCommand(const unitsim::CommandLine& c, const QByteArray& word) {
  if (word == "#LOGIN") {
    // A refused login ends the one before: the client is whoever logged in last.
    loggedIn_ = c.args.size() == 3 && c.args[0] == "CONFIGURATOR" && c.args[1] == unitsim::Text(profile_.user) &&
                c.args[2] == unitsim::Text(profile_.password);
    return loggedIn_ ? unitsim::Ok() : unitsim::Error();
  }
  // Any text after #GETVERSION makes it an error, unlike *GETVERSION, which allows blanks.
  if (word == "#GETVERSION" && !c.hasRest) {
    QList<QByteArray> fields{unitsim::Text(profile_.identity), unitsim::Text(profile_.serial),
                             unitsim::Text(profile_.version), unitsim::Text(profile_.description)};
    Reply r = unitsim::OkFields(fields);
    if (faults_.take(ServerFaultKind::Identity, word)) ForgeIdentity(r.lines);
    return r;
  }
  if (word == "#LISTDEVICE" && !c.hasRest) {
    // The count comes first, then each id in profile order; the default profile gives 2, 42, 7.
    QList<QByteArray> fields{unitsim::Num(static_cast<int64_t>(profile_.concentrators.size()))};
    for (const ConcentratorProfile& cp : profile_.concentrators) fields.append(unitsim::Num(cp.id));
    return unitsim::OkFields(fields);
  }
  if (word == "#SELECTDEVICE" && c.args.size() == 1) {
    const auto id = unitsim::ToInt(c.args[0], INT32_MIN, INT32_MAX);
    // The id must name a concentrator in the profile, and the selected port is left as it was.
    if (!id || !profile_.find(static_cast<int32_t>(*id))) return unitsim::Error();
    concentrator_ = static_cast<int32_t>(*id);
    return unitsim::Ok();
  }
  return unitsim::Error();
}

Reply ServerCore::concentratorCommand(const unitsim::CommandLine& c, const QByteArray& word) {
  // Every * word needs an accepted #SELECTDEVICE first.
  const ConcentratorProfile* cp = concentrator_ ? profile_.find(*concentrator_) : nullptr;
  if (!cp) return unitsim::Error();
  // The configurator sends "*GETVERSION " with a blank, so an empty rest is allowed.
  const bool noArgs = !c.hasRest || c.rest.trimmed().isEmpty();
  if (word == "*GETVERSION" && noArgs) {
    Reply r = unitsim::OkFields({unitsim::Text(profile_.identity), unitsim::Num(cp->id), unitsim::Text(cp->version),
                                 unitsim::Text(cp->description)});
    if (faults_.take(ServerFaultKind::Identity, word)) ForgeIdentity(r.lines);
    return r;
  }
  if (word == "*LISTUSBDEVICE" && noArgs) {
    QList<QByteArray> ports;
    for (int p = 0; p < 8; ++p)
      if (cp->ports[static_cast<size_t>(p)].kind != PortUnit::Kind::None) ports.append(unitsim::Num(p));
    // The extra 8 is appended before the count is prepended, so it is counted. Concentrator 42 of
    // the default profile gives 2, 0, 2, or 3, 0, 2, 8 with the fault.
    if (faults_.take(ServerFaultKind::BadPort, word)) ports.append("8");
    ports.prepend(unitsim::Num(ports.size()));
    return unitsim::OkFields(ports);
  }
  if (word == "*SELECTUSBDEVICE" && c.args.size() == 1) {
    // Ports outside 0..7, or with no unit configured, are refused.
    const auto port = unitsim::ToInt(c.args[0], 0, 7);
    if (!port || cp->ports[static_cast<size_t>(*port)].kind == PortUnit::Kind::None) return unitsim::Error();
    port_ = std::make_pair(cp->id, static_cast<int>(*port));
    return unitsim::Ok();
  }
  if ((word == "*CYCLEPOWER" || word == "*CYCLEUSBCONNECTION") && noArgs) {
    // The units lose power or their USB link: whoever signed in is signed out.
    for (int p = 0; p < 8; ++p)
      if (unitsim::UnitCore* u = unit(cp->id, p)) u->linkDropped();
    return unitsim::Ok();
  }
  // Answered at once; handle sees the OK and sets reboot.
  if (word == "*REBOOT" && noArgs) return unitsim::Ok();
  return unitsim::Error();
}

ServerAnswer ServerCore::relay(const QByteArray& line, const QByteArray& word, std::vector<unitsim::FaultSpec> faults) {
  ServerAnswer out;
  // relay is only reached with port_ set and its concentrator found in the profile, so both
  // dereferences hold.
  const auto [id, port] = *port_;
  const QByteArray tag = PortTag(id, port);
  const PortUnit& pu = profile_.find(id)->ports[static_cast<size_t>(port)];
  // A TCP unit gets the line with CR LF through the transport, and the faults taken for it are not
  // applied here.
  if (pu.kind == PortUnit::Kind::Tcp) {
    out.log.append("> [" + tag + "] " + unitsim::EscapeForLog(unitsim::MaskSecrets(line)));
    out.forward = Forward{pu.tcpPort, line + "\r\n", tag};
    return out;
  }
  unitsim::UnitCore* u = unit(id, port);
  // A port whose profile failed to load has no unit and answers with an error.
  if (!u) {
    out.log.append("> [" + tag + "] " + unitsim::EscapeForLog(unitsim::MaskSecrets(line)));
    finish(out, unitsim::Error(), faults, tag);
    return out;
  }
  Reply refusal;
  if (Refused(faults, &refusal)) {
    out.log.append("> [" + tag + "] " + unitsim::EscapeForLog(unitsim::MaskSecrets(line)));
    out.log.append("! error fault: the line was not relayed");
    finish(out, refusal, faults, tag);
    return out;
  }
  const unitsim::Exchange ex = u->handle(line);
  for (const QByteArray& l : ex.log) {
    // The unit's own log: "> ", "< " and "! " lines, tagged with where it sits.
    if (l.startsWith("! ")) out.log.append(l);
    else out.log.append(l.left(2) + '[' + tag + "] " + l.mid(2));
  }
  // The word is checked first, so an identity fault is spent only on a relayed VERSION.
  const bool forge = word == "VERSION" && faults_.take(ServerFaultKind::Identity, word);
  // With nothing to change, the unit's own delivery goes out untouched.
  if (faults.empty() && !forge) {
    out.delivery = ex.delivery;
    return out;
  }
  // The server's own faults shape what the unit said, as it goes out.
  Reply reply{ex.replyLines, false};
  // The forged first line then goes through ShapeReply with the unit faults, so both can apply to
  // one reply.
  if (forge) ForgeIdentity(reply.lines);
  const unitsim::ShapedReply shaped = unitsim::ShapeReply(reply, faults, rng_);
  out.delivery = shaped.delivery;
  for (const QByteArray& n : shaped.notes) out.log.append("! " + n);
  if (forge) out.log.append("! identity: field 0 replaced");
  return out;
}

void ServerCore::finish(ServerAnswer& out, const Reply& reply, const std::vector<unitsim::FaultSpec>& faults,
                        const QByteArray& tag) {
  // Every reply the server makes itself passes here. The log shows the shaped lines, tagged when
  // they stand for a unit.
  const unitsim::ShapedReply shaped = unitsim::ShapeReply(reply, faults, rng_);
  out.delivery = shaped.delivery;
  const QByteArray prefix = tag.isEmpty() ? QByteArray("< ") : "< [" + tag + "] ";
  for (const QByteArray& l : shaped.lines) out.log.append(prefix + unitsim::EscapeForLog(l));
  for (const QByteArray& n : shaped.notes) out.log.append("! " + n);
}

}  // namespace remotesim
