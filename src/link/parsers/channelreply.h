#pragma once
// The reply to "GETCHANNEL": the output channel settings.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "link/replyfields.h"

// Fills Output(0) by OutputType(0) and, on a two-input unit, the twin settings
// of Output(1); an output of no known kind is left alone (code 0). Returns 0,
// 1 (time-out or unreadable, fields read before the fault kept) or 2 (error or
// empty reply).
int16_t ParseChannelReply(AppState& s, const QString& reply, ReplyArrival arrival = ReplyArrival::Received);
