#pragma once
// The unit's identity reply to "VERSION".
#include <QString>
#include <QStringList>
#include <cstdint>

#include "state/appstate.h"
#include "link/parsers/parserhooks.h"
#include "link/replyfields.h"

// Fills the device identity and modes. makerIdentity holds the texts that field
// 0 must equal exactly. Returns 0 same unit, 3 another unit (DeviceSerial now
// holds its serial), 4 unsupported unit, 1 time-out or unreadable (an
// out-of-range version reads "0.00"), 2 error reply, empty reply or foreign
// identity. Calls hooks.RefreshLanguage on 0 and 3 only.
int16_t ParseVersionReply(AppState& s, const QString& reply, const QStringList& makerIdentity,
                          const ParserHooks& hooks, ReplyArrival arrival = ReplyArrival::Received);
