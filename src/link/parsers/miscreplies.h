#pragma once
// The password-reset information and free-channel replies.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "link/replyfields.h"

// "GETRESTOREPASSWORD": PasswordAccessFree and SeedCode. Returns 0, 1 or 2.
int16_t ParseRestorePasswordReply(AppState& s, const QString& reply, ReplyArrival arrival = ReplyArrival::Received);

// "GETFREECHANNEL": FreeChannelCount of both outputs. Returns 0, 1 or 2.
int16_t ParseFreeChannelReply(AppState& s, const QString& reply, ReplyArrival arrival = ReplyArrival::Received);
