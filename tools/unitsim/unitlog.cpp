/*
 * Writes each batch of log lines as newline-ended text and flushes after every batch; writes made
 * before a successful open are dropped.
 */
#include "unitlog.h"

namespace unitsim {

bool UnitLog::open(const QString& path, QString* error) {
  file_.setFileName(path);
  if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return true;
  if (error) *error = file_.errorString();
  return false;
}

void UnitLog::write(const QList<QByteArray>& lines) {
  if (!file_.isOpen() || lines.isEmpty()) return;
  QByteArray out;
  for (const QByteArray& l : lines) out += l + '\n';
  file_.write(out);
  file_.flush();
}

}  // namespace unitsim
