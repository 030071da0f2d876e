/*
 * Gives each test its own temporary root with data, config and runtime folders, points the
 * environment variables the program reads at them, and installs the fixture's fakes as the
 * platform hooks. TearDown clears the hooks and the data-folder variable; the XDG variables stay
 * set until the next SetUp.
 */
#include "app/fixtures.h"

#include <QDir>
#include <QFile>

void IsolatedFolders::SetUp() {
  ASSERT_TRUE(root_.isValid());
  QDir().mkpath(dataDir());
  QDir().mkpath(root() + "/xdgconfig");
  QDir().mkpath(root() + "/runtime");
  // The XDG base directory spec expects the runtime directory to be owner-only, mode 0700.
  QFile::setPermissions(root() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("CONFIGURATOR_DATA_DIR", dataDir().toUtf8());
  qputenv("XDG_CONFIG_HOME", (root() + "/xdgconfig").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (root() + "/runtime").toUtf8());
  platform::setNotifier(&notifier);
  platform::setProcessExit(&exitHook);
  platform::setLauncher(&launcher);
  platform::setFilePicker(&filePicker);
}

void IsolatedFolders::TearDown() {
  platform::setNotifier(nullptr);
  platform::setProcessExit(nullptr);
  platform::setLauncher(nullptr);
  platform::setFilePicker(nullptr);
  qunsetenv("CONFIGURATOR_DATA_DIR");
}

QString readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  // Latin-1 maps each byte to one character, so raw bytes, CR LF included, compare exactly.
  return QString::fromLatin1(f.readAll());
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
