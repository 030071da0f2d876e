/*
 * Names a frequency by comparing the second comma field of each entry with the given MHz as exact
 * floats. The first match wins, so a repeated frequency always yields the earlier entry's name.
 */
#include "link/parsers/planname.h"

#include "link/replyfields.h"

std::optional<float> PlanEntryFrequency(const QString& entry) {
  const qsizetype first = entry.indexOf(u',');
  if (first < 0) return std::nullopt;
  const qsizetype second = entry.indexOf(u',', first + 1);
  // Without a second comma, the field runs to the end of the entry.
  const QStringView field = QStringView(entry).mid(first + 1, second < 0 ? -1 : second - first - 1);
  return reply::ToFloat(field);
}

std::optional<qsizetype> FindPlanEntry(const QStringList& entries, float mhz) {
  for (qsizetype k = 0; k + 1 < entries.size(); ++k) {
    const auto frequency = PlanEntryFrequency(entries[k]);
    if (frequency && *frequency == mhz) return k;
  }
  return std::nullopt;
}

QString ChannelPlanName(const QStringList& entries, float mhz) {
  const auto at = FindPlanEntry(entries, mhz);
  if (!at) return QString();
  return entries[*at].section(u',', 0, 0);
}
