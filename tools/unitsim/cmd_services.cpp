// Service lists of the inputs and outputs, routing services onto an output,
// and the LCN table. Refusals carry the unit's service error codes:
// 17 out of range, 60 empty list, 61 full list, 62 already there (on add) or
// not there (on remove), 63 no such service, 64 busy (list still loading),
// 99 a malformed command.
#include <algorithm>

#include "handlers.h"

namespace unitsim {

namespace {

constexpr int kOutOfRange = 17, kEmptyList = 60, kFullList = 61, kAlreadyOrAbsent = 62, kNoService = 63, kBusy = 64,
              kBadCommand = 99;
constexpr int kNoTransponder = 12, kNoServiceYet = 16, kCollecting = 40, kStillCollecting = 41;

Reply GetListTuner(UnitContext& ctx, const CommandLine& c) {
  const auto i = IndexOnly(ctx.s, c);
  if (!i) return Error();
  const InputState& in = ctx.s.inputs[*i];
  if (in.type == u"NONE") return Error();
  if (!ctx.s.inputLocked(*i)) return Error(kNoTransponder);
  if (in.downloading) return Error(in.downloadPercent == 0 ? kCollecting : kStillCollecting);
  if (in.services.empty()) return Error(kNoServiceYet);
  QList<QByteArray> items;
  items.reserve(static_cast<qsizetype>(in.services.size()));
  for (const Service& svc : in.services) items.append(JoinFields({Text(svc.id), Text(svc.letter), Text(svc.name)}));
  return Counted(items);
}

// One line of an output list; the fields depend on the working and table mode.
QByteArray OutputLine(const UnitState& s, int output, const Route* r, int position) {
  const bool hotel = s.hotel();
  const int16_t lcn = hotel ? s.positionLcn[output][position] : r->lcn;
  QList<QByteArray> f;
  if (r)
    f << Text(r->sid) << Text(r->letter) << Text(r->name) << Num(lcn) << Num(r->decrypt);
  else
    f << "0" << "x" << "" << Num(lcn) << "0";  // a free hotel position
  if (!s.remux()) {
    const int input = r ? r->input : (s.twin() && position >= s.blockStart(1) ? 1 : 0);
    f << Num(input) << Num(r && r->newId ? 1 : 0) << (r && r->newId ? Text(r->newSid) : QByteArray("0"));
  }
  if (hotel) f << Num(position);
  if (s.parentalOffered()) f << Num(r ? r->parental : 0);
  return JoinFields(f);
}

Reply GetListChannel(UnitContext& ctx, const CommandLine& c) {
  const auto i = IndexOnly(ctx.s, c);
  if (!i) return Error();
  const UnitState& s = ctx.s;
  const int output = s.outputOf(*i);
  const std::vector<const Route*> routes = s.routesOf(output);
  QList<QByteArray> items;
  if (s.hotel()) {
    for (int p = 0; p < s.positionCount(output); ++p) {
      const auto at = std::find_if(routes.begin(), routes.end(), [p](const Route* r) { return r->position == p; });
      items.append(OutputLine(s, output, at == routes.end() ? nullptr : *at, p));
    }
  } else {
    for (const Route* r : routes) items.append(OutputLine(s, output, r, 0));
  }
  if (items.isEmpty()) return Error(kNoServiceYet);
  return Counted(items);
}

struct AddArgs {
  QByteArray sid;
  int16_t lcn = 0, position = 0, parental = 0;
  uint8_t decrypt = 0;
};

// The argument forms the configurator sends, told apart by the unit's own
// CI fitting, table mode and parental feature (the 0 holds the place of the
// descrambling value on a unit without CAM):
//   normal, CAM:     sid, lcn, dec [, par]
//   normal, no CAM:  sid, lcn | sid, lcn, par | sid, lcn, 0, par
//   hotel, CAM:      pos, sid, dec [, par]
//   hotel, no CAM:   pos, sid | pos, sid, 0 | pos, sid, 0, par
std::optional<AddArgs> ReadAddArgs(const UnitState& s, const QList<QByteArray>& a) {
  const bool cam = s.ciSlotCount() > 0, parental = s.parentalOffered();
  const qsizetype n = a.size();
  AddArgs r;
  int k = 0;
  if (s.hotel() && !ReadArg(a, k++, 0, kMaxPositions - 1, r.position)) return std::nullopt;
  if (k >= n || !ToInt(a[k], 1, 65535)) return std::nullopt;
  r.sid = a[k++].trimmed();
  if (!s.hotel() && !ReadArg(a, k++, 0, 9999, r.lcn)) return std::nullopt;
  const qsizetype left = n - k;
  const bool withDecrypt = cam ? left >= 1 : left == 2;
  const bool withParental = cam ? left == 2 : left >= 1 && !(s.hotel() && left == 1);
  if (left > 2 || (cam && left < 1) || (withParental && !parental)) return std::nullopt;
  if (withDecrypt && !ReadArg(a, k++, 0, 255, r.decrypt)) return std::nullopt;
  if (s.hotel() && !cam && left == 1 && !ReadArg(a, k++, 0, 0, r.decrypt)) return std::nullopt;
  if (withParental && !ReadArg(a, k++, 0, 15, r.parental)) return std::nullopt;
  return r;
}

// Outside REMULTIPLEXER mode both inputs share one output: a service id that
// the other input already put there goes out under a new id.
void GiveNewIdIfTaken(const UnitState& s, Route& route) {
  if (s.remux() || !s.twin()) return;
  auto used = [&s](const QString& id, int exceptInput) {
    return std::any_of(s.routes.begin(), s.routes.end(), [&](const Route& o) {
      return o.input != exceptInput && (o.sid == id || (o.newId && o.newSid == id));
    });
  };
  if (!used(route.sid, route.input)) return;
  for (int id = 60000; id < 65536; ++id)
    if (!used(QString::number(id), -1)) {
      route.newId = true;
      route.newSid = QString::number(id);
      return;
    }
}

Reply ServiceAdd(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  QList<QByteArray> args = c.args;
  const auto ch = TakeChannelPrefix(s, args);
  if (!c.hasRest || !ch) return Error(kBadCommand);
  if (s.inputs[*ch].type == u"NONE") return Error(kOutOfRange);
  const auto a = ReadAddArgs(s, args);
  if (!a) return Error(kBadCommand);
  if (!s.inputLocked(*ch) || s.inputs[*ch].downloading) return Error(kBusy);
  const QString sid = QString::fromLatin1(a->sid);
  const Service* svc = s.findService(*ch, sid);
  if (!svc) return Error(kNoService);

  Route route{*ch, sid, svc->letter, svc->name, a->lcn, static_cast<uint8_t>(s.camServes(*ch) ? a->decrypt : 0),
              a->parental, -1, false, {}};
  const int output = s.outputOf(*ch);
  auto same = [&route](const Route& r) { return r.decrypt == route.decrypt && r.parental == route.parental; };
  if (s.hotel()) {
    if (a->position >= s.blockSize(*ch)) return Error(kOutOfRange);
    route.position = static_cast<int16_t>(s.blockStart(*ch) + a->position);
    auto at = std::find_if(s.routes.begin(), s.routes.end(), [&](const Route& r) {
      return s.outputOf(r.input) == output && r.position == route.position;
    });
    if (at != s.routes.end()) {
      if (at->input == route.input && at->sid == sid && same(*at)) return Error(kAlreadyOrAbsent);
      s.routes.erase(at);
    }
  } else {
    auto at = std::find_if(s.routes.begin(), s.routes.end(), [&](const Route& r) { return r.input == *ch && r.sid == sid; });
    if (at != s.routes.end()) {
      // The same service again with other options is an edit.
      if (at->lcn == route.lcn && same(*at)) return Error(kAlreadyOrAbsent);
      at->lcn = route.lcn;
      at->decrypt = route.decrypt;
      at->parental = route.parental;
      return Ok();
    }
    if (static_cast<int>(s.routesOf(output).size()) >= s.maxServices) return Error(kFullList);
  }
  GiveNewIdIfTaken(s, route);
  s.routes.push_back(route);
  return Ok();
}

Reply ServiceRemove(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  QList<QByteArray> args = c.args;
  const auto ch = TakeChannelPrefix(s, args);
  if (!c.hasRest || !ch || args.size() != 1 || !ToInt(args[0], 1, 65535)) return Error(kBadCommand);
  const QString sid = QString::fromLatin1(args[0].trimmed());
  const auto fromChannel = [&](const Route& r) { return r.input == *ch; };
  if (std::none_of(s.routes.begin(), s.routes.end(), fromChannel)) return Error(kEmptyList);
  // In hotel mode a service may hold several positions; all of them go.
  const auto removed = std::erase_if(s.routes, [&](const Route& r) { return r.input == *ch && r.sid == sid; });
  return removed > 0 ? Ok() : Error(kAlreadyOrAbsent);
}

Reply ServiceReset(UnitContext& ctx, const CommandLine& c) {
  const auto ch = IndexOnly(ctx.s, c);
  if (!ch) return Error();
  std::erase_if(ctx.s.routes, [&](const Route& r) { return r.input == *ch; });
  return Ok();
}

// Sixteen LCNs, one per line of the output list (per position in hotel mode).
Reply ServiceAddLcnTable(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  QList<QByteArray> args = c.args;
  const auto ch = TakeChannelPrefix(s, args);
  if (!c.hasRest || !ch || args.size() != kMaxPositions) return Error();
  std::array<int16_t, kMaxPositions> lcns{};
  for (int k = 0; k < kMaxPositions; ++k)
    if (!ReadArg(args, k, 0, 9999, lcns[k])) return Error();
  const int output = s.outputOf(*ch);
  if (s.hotel()) {
    s.positionLcn[output] = lcns;
  } else {
    const std::vector<Route*> lines = s.routesOf(output);
    for (size_t k = 0; k < lines.size() && k < kMaxPositions; ++k) lines[k]->lcn = lcns[k];
  }
  return Ok();
}

Reply ServiceResetLcn(UnitContext& ctx, const CommandLine& c) {
  const auto ch = IndexOnly(ctx.s, c);
  if (!ch) return Error();
  const int output = ctx.s.outputOf(*ch);
  ctx.s.positionLcn[output].fill(0);
  for (Route* r : ctx.s.routesOf(output)) r->lcn = 0;
  return Ok();
}

}  // namespace

void AddServiceCommands(CommandTable& table) {
  table.insert("GETLISTTUNER", &GetListTuner);
  table.insert("GETLISTCHANNEL", &GetListChannel);
  table.insert("SERVICEADD", &ServiceAdd);
  table.insert("SERVICEREMOVE", &ServiceRemove);
  table.insert("SERVICERESET", &ServiceReset);
  table.insert("SERVICEADDLCNTABLE", &ServiceAddLcnTable);
  table.insert("SERVICERESETLCN", &ServiceResetLcn);
}

}  // namespace unitsim
