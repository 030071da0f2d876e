#pragma once
// The channel-plan name of a frequency, as the tuning dialogs lay the plan out:
// "name,MHz,...", the entries followed by one empty element.
#include <QString>
#include <QStringList>

// Part 0 of the first entry whose frequency, as a 32-bit float, equals mhz; ""
// when none does. The list's last element is never an entry, and an entry
// whose frequency does not read as a number is passed over: the name is only
// shown, so a bad plan line must not fail a read-back.
QString ChannelPlanName(const QStringList& entries, float mhz);
