#pragma once
// The channel-plan lookup, as the tuning dialogs lay a region out: entries
// "name,MHz,x,y,band" followed by one empty element. The tuning dialogs, the
// read-back parsers and the configuration files all name a frequency here, so
// a frequency has one name wherever it is shown.
#include <QString>
#include <QStringList>
#include <optional>

// Field 1 of an entry read as MHz ("." as decimal point, 32-bit float), if it
// reads as a number at all.
std::optional<float> PlanEntryFrequency(const QString& entry);

// Position of the first entry whose frequency equals mhz exactly; nothing when
// none does. The list's last element closes it and is never an entry; an entry
// whose frequency does not read as a number (the ", , , " of a missing plan
// key) never matches, so a bad plan line cannot fail a read-back.
std::optional<qsizetype> FindPlanEntry(const QStringList& entries, float mhz);

// Field 0 of the entry FindPlanEntry finds; "" when none.
QString ChannelPlanName(const QStringList& entries, float mhz);
