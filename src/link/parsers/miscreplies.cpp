/*
 * Reads two short single-line replies into AppState. Each screens the reply, then takes fields in
 * order and stops at the first that does not read, keeping the fields already stored.
 */
#include "link/parsers/miscreplies.h"

using namespace reply;

int16_t ParseRestorePasswordReply(AppState& s, const QString& reply, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  const ReplyFields f = ReplyFields::LayoutA(reply);
  // Field 1 carries nothing the configurator uses.
  if (!Take(f.byte(0), s.PasswordAccessFree) || !Take(f.text(2), s.SeedCode)) return kFailed;
  return kParsed;
}

int16_t ParseFreeChannelReply(AppState& s, const QString& reply, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  const ReplyFields f = ReplyFields::LayoutA(reply);
  if (!Take(f.byte(0), s.FreeChannelCount[0]) || !Take(f.byte(1), s.FreeChannelCount[1])) return kFailed;
  return kParsed;
}
