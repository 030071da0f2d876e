// CI slots, NIT, working modes, CAM audio masks and the free-channel count.
#include <algorithm>

#include "app/cp1252.h"
#include "app/utility.h"
#include "handlers.h"

namespace unitsim {

namespace {

constexpr int kNoAudioList = 16, kFullList = 61, kNoService = 63, kBusy = 64;

// Accepts the one-index form only when the index names a fitted CI slot, so on a unit without
// slots every slot command fails.
std::optional<int> SlotOnly(const UnitState& s, const CommandLine& c) {
  const auto i = IndexOnly(s, c);
  if (!i || *i >= s.ciSlotCount()) return std::nullopt;
  return i;
}

Reply CamModuleInfo(UnitContext& ctx, const CommandLine& c) {
  const auto i = SlotOnly(ctx.s, c);
  if (!i) return Error();
  const CiSlotState& m = ctx.s.ci[*i];
  // An empty slot still answers nine fields, eight zeros and an empty name, matching the count of
  // a fitted module.
  if (!m.module) return OkFields({"0", "0", "0", "0", "0", "0", "0", "0", ""});
  return OkFields({Num(m.moduleState), Num(m.moduleKind), Num(m.linkBufferSize), Num(m.manufacturerId), Num(m.deviceId), "0",
                   Num(m.application), Num(m.manufacturer), Text(m.moduleName)});
}

Reply CamModuleSupport(UnitContext& ctx, const CommandLine& c) {
  const auto i = SlotOnly(ctx.s, c);
  if (!i) return Error();
  const CiSlotState& m = ctx.s.ci[*i];
  // CA ids are listed only for a module in state 2 and of kind 1; any other module is refused.
  if (!m.module || m.moduleState != 2 || m.moduleKind != 1) return Error();
  QList<QByteArray> ids;
  // Each id becomes at least four upper-case hex digits; for example 256 gives "0100".
  for (int32_t id : m.caIds) ids.append(QByteArray::number(id, 16).toUpper().rightJustified(4, '0'));
  return Counted(ids);
}

Reply GetCamWorkingMode(UnitContext& ctx, const CommandLine& c) {
  const auto i = SlotOnly(ctx.s, c);
  if (!i) return Error();
  const CiSlotState& m = ctx.s.ci[*i];
  return OkFields({Num(m.camMode), Num(m.camMonitor), Num(m.timeoutTimer), Num(m.pollingTimer), Num(m.pmtDelay),
                   Num(m.capmtDelay)});
}

Reply SetCamWorkingMode(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  QList<QByteArray> a = c.args;
  // Units before 6.0 took no slot number, even with two slots.
  const bool prefixed = s.twin() && VersionAtLeast(s.id.software, 6.0f);
  // Without the prefix the command always addresses slot 0.
  const auto i = prefixed ? TakeChannelPrefix(s, a) : std::optional<int>(0);
  if (!c.hasRest || !i || *i >= s.ciSlotCount() || a.size() != 6) return Error();
  // Works on a copy, because ReadArg may already have written earlier fields when a later one
  // fails; only a fully valid command reaches the slot.
  CiSlotState m = s.ci[*i];
  if (!ReadArg(a, 0, 0, 255, m.camMode) || !ReadArg(a, 1, 0, 1, m.camMonitor) || !ReadArg(a, 2, 0, 600000, m.timeoutTimer) ||
      !ReadArg(a, 3, 0, 600000, m.pollingTimer) || !ReadArg(a, 4, 0, 600000, m.pmtDelay) ||
      !ReadArg(a, 5, 0, 600000, m.capmtDelay))
    return Error();
  s.ci[*i] = m;
  return Ok();
}

// From 7.2 the unit generates its NIT from its own ids; before, it could only
// overwrite or pass the incoming ones, and names came with 6.13.
bool NitGenerator(const UnitState& s) { return VersionAtLeast(s.id.software, 7.2f); }
bool NitWithName(const UnitState& s) { return VersionAbove(s.id.software, 6.12f); }

Reply GetNit(UnitContext& ctx, const CommandLine& c) {
  const auto i = IndexOnly(ctx.s, c);
  if (!i) return Error();
  const NitState& n = ctx.s.nit[*i];
  const bool locked = ctx.s.inputLocked(*i);
  // Incoming ids are reported only while the input is locked, otherwise as 0.
  const int32_t inNetwork = locked ? ctx.s.inputs[*i].networkId : 0;
  const int32_t inTransport = locked ? ctx.s.inputs[*i].transportId : 0;
  // Generator form: the unit's own four ids and name, then the incoming transport id before the
  // network id, the reverse of the older form below.
  if (NitGenerator(ctx.s))
    return OkFields({Num(n.originalNetworkId), Num(n.transportId), Num(n.networkId), Num(n.privateData), Text(n.networkName),
                     Num(inTransport), Num(inNetwork)});
  QList<QByteArray> f = {Num(n.networkIdState), Num(n.networkId), Num(n.transportIdState), Num(n.transportId),
                         Num(inNetwork),        Num(inTransport)};
  if (NitWithName(ctx.s)) f.append(Text(n.networkName));
  return OkFields(f);
}

Reply SetNit(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  QList<QByteArray> a = c.args;
  const auto i = TakeChannelPrefix(s, a);
  if (!c.hasRest || !i) return Error();
  NitState n = s.nit[*i];
  bool ok = false;
  if (NitGenerator(s)) {
    ok = a.size() == 5 && ReadArg(a, 0, 0, 65535, n.originalNetworkId) && ReadArg(a, 1, 0, 65535, n.transportId) &&
         ReadArg(a, 2, 0, 65535, n.networkId) && ReadArg(a, 3, 0, INT32_MAX, n.privateData);
  } else {
    // Older form: two state flags of 0 or 1 with their ids, plus a fifth value, the name, from
    // 6.13 on.
    ok = a.size() == (NitWithName(s) ? 5 : 4) && ReadArg(a, 0, 0, 1, n.networkIdState) &&
         ReadArg(a, 1, 0, 65535, n.networkId) && ReadArg(a, 2, 0, 1, n.transportIdState) &&
         ReadArg(a, 3, 0, 65535, n.transportId);
  }
  if (!ok) return Error();
  // In the generator form five values are required, so the name is replaced on every successful
  // command.
  if (a.size() == 5) n.networkName = cp1252::decode(a[4]);
  s.nit[*i] = n;
  return Ok();
}

// The mode values the software knows: table mode came with 6.0, parental with 7.0.
int ModeValueCount(const UnitState& s) {
  // Examples: software 5.x gives 2 values, 6.x gives 3, 7.0 and later give 4.
  if (!VersionAtLeast(s.id.software, 6.0f)) return 2;
  return VersionAtLeast(s.id.software, 7.0f) ? 4 : 3;
}

Reply SetMode(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  const QList<QByteArray>& a = c.args;
  const int n = ModeValueCount(s);
  Modes m = s.modes;
  // The literal "microchip" comes first, then exactly ModeValueCount values; matrix may be 1 only
  // on a twin unit, and the modulator, 0 to 2, indexes kRfOutputs.
  if (a.size() != n + 1 || a[0] != "microchip" || !ReadArg(a, 1, 0, s.twin() ? 1 : 0, m.matrix) ||
      !ReadArg(a, 2, 0, 2, m.modulator) || (n >= 3 && !ReadArg(a, 3, 0, 1, m.table)) || (n >= 4 && !ReadArg(a, 4, 0, 1, m.parental)))
    return Error();
  s.modes = m;
  // The modulator decides the output kind of a unit with an RF output.
  static const QString kRfOutputs[] = {QStringLiteral("DVB-T"), QStringLiteral("DVB-C"), QStringLiteral("DVB-S")};
  // Only an empty or RF output kind is replaced, so a unit with another output kind, such as
  // DVB-ETH, keeps it.
  if (s.id.output.isEmpty() || std::find(std::begin(kRfOutputs), std::end(kRfOutputs), s.id.output) != std::end(kRfOutputs))
    s.id.output = kRfOutputs[m.modulator];
  // The modes were just changed, so the routes are normalised to match them.
  s.normalizeRoutes();
  return Ok();
}

Reply GetMode(UnitContext& ctx, const CommandLine& c) {
  if (c.args.size() != 1 || c.args[0] != "microchip") return Error();
  const Modes& m = ctx.s.modes;
  const QList<QByteArray> all = {Num(m.matrix), Num(m.modulator), Num(m.table), Num(m.parental)};
  // Returns as many values as SetMode takes for this software, so a 6.x unit leaves out the
  // parental flag.
  return OkFields(all.mid(0, ModeValueCount(ctx.s)));
}

Reply GetListChannelAudio(UnitContext& ctx, const CommandLine& c) {
  const auto i = SlotOnly(ctx.s, c);
  if (!i) return Error();
  const std::vector<AudioEntry>& audio = ctx.s.ci[*i].audio;
  if (audio.empty()) return Error(kNoAudioList);
  QList<QByteArray> lines;
  // Entries are numbered from 0 in list order.
  for (size_t k = 0; k < audio.size(); ++k) lines.append(JoinFields({Num(static_cast<int64_t>(k)), Text(audio[k].sid), Num(audio[k].mask)}));
  return Counted(lines);
}

// A mask of 255 (every track) is the default, so it takes the entry away.
Reply ServiceAddAudio(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  QList<QByteArray> a = c.args;
  const auto i = TakeChannelPrefix(s, a);
  int32_t mask = 0;
  // The prefix must name a CI slot, since masks are kept per slot; the same index picks the input
  // whose download and services are checked.
  if (!c.hasRest || !i || *i >= s.ciSlotCount() || a.size() != 2 || !ToInt(a[0], 1, 65535) || !ReadArg(a, 1, 0, 65535, mask))
    return Error();
  if (s.inputs[*i].downloading) return Error(kBusy);
  const QString sid = QString::fromLatin1(a[0].trimmed());
  if (!s.findService(*i, sid)) return Error(kNoService);
  std::vector<AudioEntry>& audio = s.ci[*i].audio;
  auto at = std::find_if(audio.begin(), audio.end(), [&sid](const AudioEntry& e) { return e.sid == sid; });
  // A full list refuses only new entries; changing or removing an existing mask still works.
  if (mask == 255) {
    if (at != audio.end()) audio.erase(at);
  } else if (at != audio.end()) {
    at->mask = mask;
  } else if (static_cast<int>(audio.size()) >= kMaxAudioEntries) {
    return Error(kFullList);
  } else {
    audio.push_back({sid, mask});
  }
  return Ok();
}

Reply SetFreeChannel(UnitContext& ctx, const CommandLine& c) {
  UnitState& s = ctx.s;
  std::array<uint8_t, 2> v{};
  // Outside REMULTIPLEXER mode the first value counts the positions of each input's block.
  const int maxFirst = s.remux() || !s.twin() ? kMaxPositions : kMaxPositions / 2;
  if (c.args.size() != 2 || !ReadArg(c.args, 0, 1, maxFirst, v[0]) || !ReadArg(c.args, 1, 0, kMaxPositions, v[1]))
    return Error();
  s.freeChannels = v;
  // The new counts change the positions available, so the routes are normalised against them.
  s.normalizeRoutes();
  return Ok();
}

Reply GetFreeChannel(UnitContext& ctx, const CommandLine& c) {
  // Takes no arguments at all.
  if (c.hasRest) return Error();
  return OkFields({Num(ctx.s.freeChannels[0]), Num(ctx.s.freeChannels[1])});
}

}  // namespace

void AddSettingsCommands(CommandTable& table) {
  table.insert("CAMMODULEINFO", &CamModuleInfo);
  table.insert("CAMMODULESUPPORT", &CamModuleSupport);
  table.insert("GETCAMWORKINGMODE", &GetCamWorkingMode);
  table.insert("SETCAMWORKINGMODE", &SetCamWorkingMode);
  table.insert("GETNIT", &GetNit);
  table.insert("SETNIT", &SetNit);
  table.insert("SETMODE", &SetMode);
  table.insert("GETMODE", &GetMode);
  table.insert("GETLISTCHANNELAUDIO", &GetListChannelAudio);
  table.insert("SERVICEADDAUDIO", &ServiceAddAudio);
  table.insert("SETFREECHANNEL", &SetFreeChannel);
  table.insert("GETFREECHANNEL", &GetFreeChannel);
}

}  // namespace unitsim
