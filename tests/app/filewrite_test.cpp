// Files replaced whole or not at all: what a disk that refuses the bytes
// leaves of config.ini, an INI file and the key file, and the modes new and
// existing files get.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "app/edition.h"
#include "app/filehelpers.h"
#include "app/filewrite.h"
#include "app/fixtures.h"
#include "app/inifile.h"
#include "app/secretstore.h"
#include "app/settings.h"
#include "state/appstate.h"
#include "state/plankeys.h"
#include "support/filesizelimit.h"

namespace {
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

int modeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

// Sets the umask while it lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t saved_;
};

// How much of the new contents the disk takes before it refuses the rest:
// nothing, or part of it (the short write a nearly full disk gives).
struct FullDiskCase {
  const char* name;
  rlim_t limit;
};
const FullDiskCase kFullDisks[] = {{"nothing", 0}, {"part", 40}};

class FullDisk : public IsolatedFolders {
 protected:
  QString folder() const { return dataDir() + "/files"; }
  void SetUp() override {
    IsolatedFolders::SetUp();
    ASSERT_TRUE(QDir().mkpath(folder()));
  }
};

TEST_F(FullDisk, AFileIsReplacedOnlyByAWholeCopy) {
  const QString path = folder() + "/a.txt";
  const QByteArray before = "the earlier contents\r\n";
  const QByteArray after(1000, 'n');
  for (const FullDiskCase& c : kFullDisks) {
    writeBytes(path, before);
    QString error;
    bool ok = true;
    {
      FileSizeLimit full(c.limit);
      ASSERT_TRUE(full.active());
      ok = filewrite::ReplaceWholeFile(path, after, std::nullopt, &error);
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(error, "File too large") << c.name;
    EXPECT_EQ(readBytes(path), before) << c.name;
    EXPECT_EQ(FolderEntries(folder()), QStringList{"a.txt"}) << c.name;
  }
  // The same write with room for it goes through.
  EXPECT_TRUE(filewrite::ReplaceWholeFile(path, after, std::nullopt, nullptr));
  EXPECT_EQ(readBytes(path), after);
  EXPECT_EQ(FolderEntries(folder()), QStringList{"a.txt"});
}

TEST_F(FullDisk, ANewFileIsNotLeftHalfWritten) {
  for (const FullDiskCase& c : kFullDisks) {
    const QString path = folder() + "/new.ini";
    IniDocument doc;
    doc.setValue("s", "k", QString(500, u'v'));
    IniError error;
    bool ok = true;
    {
      FileSizeLimit full(c.limit);
      ok = inifile::store(path, doc, &error);
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(error.number, 1001) << c.name;
    EXPECT_TRUE(FolderEntries(folder()).isEmpty())
        << c.name << ": " << FolderEntries(folder()).join(", ").toStdString();
  }
}

TEST_F(FullDisk, SaveIniStringKeepsTheFileAndShowsItsBox) {
  const QString path = folder() + "/x.ini";
  const QByteArray before = "; notes\r\n[s]\r\nk=old value kept whole\r\n";
  for (const FullDiskCase& c : kFullDisks) {
    writeBytes(path, before);
    notifier.boxes.clear();
    bool ok = true;
    {
      FileSizeLimit full(c.limit);
      ok = SaveIniString(path, "s", "k", QString(300, u'n'));
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(readBytes(path), before) << c.name;
    EXPECT_EQ(FolderEntries(folder()), QStringList{"x.ini"}) << c.name;
    ASSERT_EQ(notifier.boxes.size(), 1u) << c.name;
    EXPECT_EQ(notifier.boxes[0].kind, "critical");
    EXPECT_EQ(notifier.boxes[0].title, " Errore di scrittura in SaveIniString");
    EXPECT_EQ(notifier.boxes[0].text, "Il Programma ha trovato una condizione inattesa.\r\n\r\nCodice di errore = "
                                      "1001\r\nFile too large");
  }
}

class SettingsOnAFullDisk : public FullDisk {
 protected:
  void SetUp() override {
    FullDisk::SetUp();
    state.ConfigIniPath = folder() + "/config.ini";
    state.DecimalSeparator = ".";
    state.LanguageCode = "enu";
    edition = LoadEdition(1);
  }
  AppState state;
  Edition edition;
  settings::BoundKeys keys = PlanPositionKeys(state);
};

TEST_F(SettingsOnAFullDisk, EveryKeyFailsOnItsOwnAndConfigIniStaysWhole) {
  ASSERT_TRUE(settings::WriteDefaults(state, edition, keys));
  settings::ReadBack(state, edition, keys);
  state.ServerPassword = "changed";
  state.SerialPort = 9;
  const QByteArray before = readBytes(state.ConfigIniPath);
  for (const FullDiskCase& c : kFullDisks) {
    notifier.boxes.clear();
    bool ok = true;
    {
      FileSizeLimit full(c.limit);
      ok = settings::WriteAll(state, keys);
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(readBytes(state.ConfigIniPath), before) << c.name;
    EXPECT_EQ(FolderEntries(folder()), QStringList{"config.ini"}) << c.name;
    EXPECT_EQ(notifier.boxes.size(), 23u) << c.name;  // one box per key, as the profile writes did
  }
  AppState again;
  again.ConfigIniPath = state.ConfigIniPath;
  settings::ReadBack(again, edition, PlanPositionKeys(again));
  EXPECT_EQ(again.ServerPassword, edition.ServerPassword);
}

TEST_F(SettingsOnAFullDisk, NoKeyFileIsLeftThatCouldNotBeWrittenWhole) {
  const QString keyFile = secretstore::keyFilePath();
  ASSERT_FALSE(QFile::exists(keyFile));
  QString sealed = "not tried";
  {
    FileSizeLimit full(10);  // less than the key
    sealed = secretstore::protect("s3cret");
  }
  EXPECT_TRUE(sealed.isEmpty());
  EXPECT_FALSE(QFile::exists(keyFile));
  EXPECT_TRUE(FolderEntries(QFileInfo(keyFile).absolutePath()).isEmpty());
  // With room again the key is made and opens what it sealed.
  sealed = secretstore::protect("s3cret");
  EXPECT_EQ(secretstore::unprotect(sealed), std::optional<QString>("s3cret"));
}

TEST_F(SettingsOnAFullDisk, APasswordThatCannotBeProtectedKeepsTheOneInTheFile) {
  // Written by hand: taken as it stands, and protected at the next end.
  writeBytes(state.ConfigIniPath, "[concentrator]\r\npassword=hand-written\r\n");
  settings::ReadBack(state, edition, keys);
  ASSERT_EQ(state.ServerPassword, "hand-written");
  // The key's folder cannot be made: its parent is a file.
  writeBytes(root() + "/not-a-folder", "x");
  qputenv("XDG_CONFIG_HOME", (root() + "/not-a-folder").toUtf8());
  EXPECT_FALSE(settings::WriteAll(state, keys));
  EXPECT_TRUE(readText(state.ConfigIniPath).contains("\r\npassword=hand-written\r\n"))
      << readText(state.ConfigIniPath).toStdString();
  ASSERT_EQ(notifier.boxes.size(), 1u);
  EXPECT_EQ(notifier.boxes[0].title, " Errore di scrittura in SaveIniString");
  EXPECT_TRUE(notifier.boxes[0].text.contains("Codice di errore = 1001\r\n"));
  EXPECT_TRUE(notifier.boxes[0].text.contains(secretstore::keyFilePath()));
  EXPECT_FALSE(notifier.boxes[0].text.contains("hand-written"));
}

// New files follow the umask unless the caller asks for a mode; an existing
// file keeps the mode it has.
struct ModeCase {
  mode_t umask;
  std::optional<int> asked;
  int newMode;
};

TEST_F(FullDisk, NewFilesFollowTheUmaskAndExistingOnesKeepTheirMode) {
  const ModeCase cases[] = {
      {022, std::nullopt, 0644}, {077, std::nullopt, 0600}, {002, std::nullopt, 0664}, {027, std::nullopt, 0640},
      {022, 0600, 0600},         {000, 0600, 0600},
  };
  IniDocument doc;
  doc.setValue("s", "k", "v");
  int n = 0;
  for (const ModeCase& c : cases) {
    const QString fresh = folder() + QString("/new%1.ini").arg(n);
    const QString kept = folder() + QString("/kept%1.ini").arg(n++);
    writeBytes(kept, "[s]\r\nk=old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    IniError error;
    {
      const Umask mask(c.umask);
      EXPECT_TRUE(inifile::store(fresh, doc, &error, c.asked));
      EXPECT_TRUE(inifile::store(kept, doc, &error, c.asked));
    }
    EXPECT_EQ(modeOf(fresh), c.newMode) << std::oct << "umask " << c.umask;
    EXPECT_EQ(modeOf(kept), 0640) << std::oct << "umask " << c.umask;
    EXPECT_EQ(readBytes(kept), "[s]\r\nk=v\r\n");
  }
}

TEST_F(SettingsOnAFullDisk, ConfigIniIsOwnersOnlyWhateverTheUmask) {
  {
    const Umask mask(0);
    ASSERT_TRUE(settings::WriteDefaults(state, edition, keys));
  }
  EXPECT_EQ(modeOf(state.ConfigIniPath), 0600);
  // A file left readable by others is narrowed before the secret goes in.
  ASSERT_EQ(::chmod(QFile::encodeName(state.ConfigIniPath).constData(), 0644), 0);
  EXPECT_TRUE(settings::WriteAll(state, keys));
  EXPECT_EQ(modeOf(state.ConfigIniPath), 0600);
}
}  // namespace
