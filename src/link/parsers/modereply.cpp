/*
 * Reads the GETMODE reply. Fields 2 and 3 are read only when the capability checks say the unit
 * sends them, and their positions stay fixed either way.
 */
#include "link/parsers/modereply.h"

#include "state/capabilities.h"
#include "state/engineglobals.h"

using namespace reply;

int16_t ParseGetModeReply(AppState& s, const QString& reply, ReplyArrival arrival) {
  if (const auto code = Screen(reply, arrival)) return *code;
  const ReplyFields f = ReplyFields::LayoutA(reply);
  if (!Take(f.byte(0), s.WorkingMatrix) || !Take(f.byte(1), s.WorkingModulator)) return kFailed;
  if (ModeCarriesTableMode(s) && !Take(f.byte(2), s.TableMode)) return kFailed;
  if (HasParentalMode(s) && !Take(f.byte(3), s.ParentalMode)) return kFailed;
  // The correction runs only after every field has read, so a reply that fails part way never
  // raises RequestSetMode.
  if (s.HasTwinInput == kFalse && s.WorkingMatrix != 0) {
    s.WorkingMatrix = 0;
    s.RequestSetMode = kTrue;
  }
  return kParsed;
}
