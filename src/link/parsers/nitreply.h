#pragma once
// The reply to "GETNIT": the NIT values reported for one output channel.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "link/replyfields.h"

// From software 7.2 fills the reported part of NitGenerator(i), before it that
// of Nit(i); the other record is left alone. Returns 0, 1 or 2.
int16_t ParseNitReply(AppState& s, const QString& reply, int16_t i, ReplyArrival arrival = ReplyArrival::Received);
