#pragma once
// The reply to "GETMODE microchip": the unit's working, table and parental modes.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "link/replyfields.h"

// Fills WorkingMatrix and WorkingModulator, TableMode from software 6.0 and
// ParentalMode from 7.0. A single-input unit reporting another matrix than the
// single remultiplexer is put back to it: WorkingMatrix 0 and RequestSetMode
// raised. Returns 0, 1 or 2.
int16_t ParseGetModeReply(AppState& s, const QString& reply, ReplyArrival arrival = ReplyArrival::Received);
