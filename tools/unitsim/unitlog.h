#pragma once
// The traffic log: one line per line received or sent, written and flushed
// at once so a test or a person can follow it while the unit runs.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace unitsim {

class UnitLog {
 public:
  // Starts the file afresh.
  bool open(const QString& path, QString* error);
  void write(const QList<QByteArray>& lines);
  void write(const QByteArray& line) { write(QList<QByteArray>{line}); }

 private:
  QFile file_;
};

}  // namespace unitsim
