#pragma once
// Plan files written for one test, and a fresh state in a chosen locale.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "app/cp1252.h"
#include "state/appstate.h"

namespace tuning_test {

// Writes INI lines as the plan files are kept: Windows-1252, CR LF.
class PlanDir {
 public:
  QString write(const QString& name, const QStringList& lines) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return path;
  }
  QString path(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

inline AppState FreshState(const QString& separator = QStringLiteral(".")) {
  AppState s;
  s.LanguageCode = QStringLiteral("eng");
  s.DecimalSeparator = separator;
  return s;
}

// The sample plans shipped in resources/.
inline QString SamplePlan(const char* name) {
  return QStringLiteral(CONFIGURATOR_SOURCE_DIR "/resources/") + QString::fromLatin1(name);
}

}  // namespace tuning_test
