#pragma once
// The reply to "STATUS": the live status of one channel.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "link/parsers/parserhooks.h"
#include "link/replyfields.h"

// Fills the live status of Input(i), Selection(i) and Output(i) by the kinds of
// that channel. When the input tab shown (hooks.ShownInputTab) is i and its
// lock differs from LastLockState, raises the tuner and both list reads of i.
// Returns 0 (also for an input of no known kind), 1 or 2.
int16_t ParseStatusReply(AppState& s, const QString& reply, int16_t i, const ParserHooks& hooks,
                         ReplyArrival arrival = ReplyArrival::Received);
