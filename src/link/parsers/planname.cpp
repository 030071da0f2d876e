#include "link/parsers/planname.h"

#include "link/replyfields.h"

QString ChannelPlanName(const QStringList& entries, float mhz) {
  for (qsizetype k = 0; k + 1 < entries.size(); ++k) {
    const QStringList parts = entries[k].split(u',');
    if (parts.size() < 2) continue;
    const auto frequency = reply::ToFloat(parts[1]);
    if (frequency && *frequency == mhz) return parts[0];
  }
  return QString();
}
