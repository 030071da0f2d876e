#pragma once
// Replies of the remote-management server and of its concentrators. These
// return 0 for the engine's time-out, 1 parsed, 2 error or unreadable.
#include <QStringList>

#include "state/appstate.h"
#include "link/replyfields.h"

int16_t ParseServerVersionReply(AppState& s, const QString& reply, const QStringList& makerIdentity,
                                ReplyArrival arrival = ReplyArrival::Received);
int16_t ParseConcentratorListReply(AppState& s, const QString& reply, ReplyArrival arrival = ReplyArrival::Received);
int16_t ParseConcentratorVersionReply(AppState& s, const QString& reply, int16_t row, const QStringList& makerIdentity,
                                      ReplyArrival arrival = ReplyArrival::Received);
int16_t ParseUsbDeviceListReply(AppState& s, const QString& reply, ReplyArrival arrival = ReplyArrival::Received);
int16_t ParseUsbDeviceVersionReply(AppState& s, const QString& reply, int16_t port, const QStringList& makerIdentity,
                                   ReplyArrival arrival = ReplyArrival::Received);
