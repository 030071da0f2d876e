/*
 * Reads one channel's GETNIT reply into either the generator record or the plain NIT record,
 * chosen by GeneratesNit. Both readers take fields in order and stop at the first that fails,
 * keeping those already stored.
 */
#include "link/parsers/nitreply.h"

#include "state/capabilities.h"

using namespace reply;

namespace {
// Units above 6.12 add the network name as a seventh field.
constexpr qsizetype kFieldsWithName = 7;

int16_t ReadGenerator(NitGeneratorRecord& nit, const ReplyFields& f) {
  // The generator layout puts the network name at field 4, between the private data and the input
  // ids.
  if (!Take(f.int32(0), nit.OriginalNetworkId) || !Take(f.int32(1), nit.TransportId) ||
      !Take(f.int32(2), nit.NetworkId) || !Take(f.int32(3), nit.PrivateData) || !Take(f.text(4), nit.NetworkName) ||
      !Take(f.int32(5), nit.InputTransportId) || !Take(f.int32(6), nit.InputNetworkId))
    return kFailed;
  return kParsed;
}

int16_t ReadNit(NitRecord& nit, const ReplyFields& f, bool namedUnit) {
  if (!Take(f.byte(0), nit.NetworkIdState) || !Take(f.int32(1), nit.NetworkId) ||
      !Take(f.byte(2), nit.TransportIdState) || !Take(f.int32(3), nit.TransportId) ||
      !Take(f.int32(4), nit.InputNetworkId) || !Take(f.int32(5), nit.InputTransportId))
    return kFailed;
  // The name is read only from a unit flagged by NitCarriesNetworkName whose reply has exactly
  // seven fields. Otherwise the stored NetworkName is kept as it was.
  if (namedUnit && f.size() == kFieldsWithName && !Take(f.text(6), nit.NetworkName)) return kFailed;
  return kParsed;
}
}  // namespace

int16_t ParseNitReply(AppState& s, const QString& reply, int16_t i, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  if (!IsChannel(i)) return kFailed;
  const ReplyFields f = ReplyFields::LayoutB(reply);
  if (GeneratesNit(s)) return ReadGenerator(s.NitGenerator[i], f);
  return ReadNit(s.Nit[i], f, NitCarriesNetworkName(s));
}
