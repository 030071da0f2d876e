/*
 * Application runs the configurator's start-up and its single shutdown path over the AppGlobals it
 * is given. Main copies the edition's brand, fills in the locale and folders, writes or reads
 * config.ini, claims the per-folder instance lock, then loads the registered windows in LoadOrder,
 * running each load step before its window. After that it starts the link hooks and shows the
 * first window. SaveSettingsAndExit writes the settings back, stops the links, unloads the windows
 * in UnloadOrder and exits. The shuttingDown_ flag is shared by both paths, so whichever ends the
 * run first turns every later exit call into a no-op. The Environment hooks let the machine-facing
 * steps be swapped out; Main skips any optional hook that is unset.
 */
#include "app/application.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "app/filehelpers.h"
#include "app/languages.h"
#include "app/platform.h"
#include "app/settings.h"
#include "app/toolkitlanguage.h"
#include "app/utility.h"

namespace {
// On success the lock moves into `holder`, so it stays held for as long as the holder lives. The
// default-built claim it returns has outcome Claimed and empty folder and error.
Application::InstanceClaim claimWithLockFile(const QString& path, std::unique_ptr<QLockFile>& holder) {
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);  // only a live process holds it
  if (lock->tryLock(0)) {
    holder = std::move(lock);
    return {};
  }
  // LockFailedError means another live process holds the lock; any other error means the lock
  // could not be made at all.
  if (lock->error() == QLockFile::LockFailedError) return {Application::InstanceClaim::HeldByAnother, {}, {}};
  // QLockFile keeps the system's reason to itself; a file made the same way
  // in the same folder fails for the same one.
  const QString folder = QFileInfo(path).absolutePath();
  QTemporaryFile probe(folder + QStringLiteral("/.configurator-XXXXXX"));
  // If the probe file can be opened, the folder is writable and the real reason is unknown, so a
  // generic text is given instead. The probe file is removed again when it goes out of scope.
  const QString error = probe.open() ? QStringLiteral("the lock file %1 could not be made").arg(path)
                                     : probe.errorString();
  return {Application::InstanceClaim::Failed, folder, error};
}
}  // namespace

// Names with no registered window are skipped by LoadWindows, and frmMain is loaded last.
const QStringList& Application::LoadOrder() {
  static const QStringList order = {
      "frmRemote",       "frmLogin",          "frmConfigPassword", "frmResetPassword", "frmAbout",
      "frmWorkingMode",  "frmTableMode",      "frmParentalMode",   "frmCommonInterface", "frmCamConfig",
      "frmSintoniaSAT",  "frmSintoniaDTT",    "frmSintoniaTV",     "frmSintoniaCable", "frmLanguage",
      "frmNIT",          "frmNITgenerator",   "frmFreeChannel",    "frmChannel",       "frmChannelHotel",
      "frmInfoConfig",   "frmConfig",         "frmResetSerialPort", "frmSintoniaETHout", "frmSintoniaSATout",
      "frmListLcn",      "frmMain"};
  return order;
}

// This list also names frmSplash, which LoadOrder lacks; each entry is unloaded only if it is
// registered and reports itself loaded.
const QStringList& Application::UnloadOrder() {
  static const QStringList order = {
      "frmRemote",       "frmSplash",         "frmResetPassword",  "frmConfigPassword", "frmLogin",
      "frmAbout",        "frmWorkingMode",    "frmTableMode",      "frmParentalMode",   "frmCamConfig",
      "frmCommonInterface", "frmSintoniaSAT", "frmSintoniaDTT",    "frmSintoniaTV",     "frmSintoniaCable",
      "frmLanguage",     "frmChannel",        "frmChannelHotel",   "frmFreeChannel",    "frmNITgenerator",
      "frmNIT",          "frmInfoConfig",     "frmConfig",         "frmResetSerialPort", "frmSintoniaETHout",
      "frmSintoniaSATout", "frmListLcn",      "frmMain"};
  return order;
}

// Members are initialised in declaration order, so edition_ is already loaded before the body
// runs. claimInstance writes lock_ through `this`, so the claimed lock lasts as long as the
// Application.
Application::Application(AppGlobals& globals, settings::BoundKeys recordKeys)
    : s_(globals), recordKeys_(std::move(recordKeys)), edition_(LoadEdition(BuildBrandRow())) {
  env_.screenSize = [] { return QSize(1280, 1024); };
  env_.localeString = [](uint32_t item) { return GetLocaleString(LOCALE_SYSTEM_DEFAULT, item); };
  env_.claimInstance = [this](const QString& path) { return claimWithLockFile(path, lock_); };
}

Application::~Application() = default;

void Application::RegisterWindow(const QString& name, AppWindow* window) { windows_.insert(name, window); }

void Application::LoadWindows() {
  for (const QString& name : LoadOrder()) {
    // A step runs even when no window is registered under its name; value() gives a null pointer
    // for an unregistered name, so only registered windows load.
    if (const auto step = loadSteps_.constFind(name); step != loadSteps_.cend()) (*step)();
    if (AppWindow* w = windows_.value(name)) w->Load();
  }
}

void Application::AddLoadStep(const QString& name, std::function<void()> step) {
  loadSteps_.insert(name, std::move(step));
}

// The key is made from AppDataFolder, so this must run after BuildFolders. Main keeps that order.
QString Application::InstanceLockPath() const {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  // One configurator per data folder: two would share config.ini.
  const QByteArray key = QCryptographicHash::hash(s_.AppDataFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  return dir + QStringLiteral("/configurator-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

void Application::BuildFolders() {
  // For example, a data root of "/srv/data" and ProductName "P" give "/srv/data/P/". With an empty
  // ProductName the result already ends in "/", so no second slash is added.
  s_.AppDataFolder = GetCommonAppDataFolder() + u'/' + edition_.ProductName;
  if (!s_.AppDataFolder.endsWith(u'/')) s_.AppDataFolder += u'/';
  s_.ConfigFolder = s_.AppDataFolder + QStringLiteral("config/");
  // Only these two levels are made; the parent must already be there.
  if (!DirExists(s_.AppDataFolder)) QDir().mkdir(s_.AppDataFolder);
  if (!DirExists(s_.ConfigFolder)) QDir().mkdir(s_.AppDataFolder + QStringLiteral("config"));
  s_.ConfigIniPath = s_.ConfigFolder + QStringLiteral("config.ini");
  s_.TransponderIniPath = s_.ConfigFolder + QStringLiteral("transponder.ini");
  s_.TerrestrialIniPath = s_.ConfigFolder + QStringLiteral("terrestrial.ini");
  // All entries are cleared first, so a missing help folder leaves every language without a help
  // file.
  for (QString& path : s_.HelpPdfPath) path.clear();
  const QString help = s_.AppDataFolder + QStringLiteral("help");
  if (DirExists(help)) {
    for (int i = 0; i < kLanguageCount; ++i) {
      const QString p = help + u'/' + HelpDocumentName(i);
      s_.HelpPdfPath[i] = FileExists(p) ? p : QString();
    }
  }
}

void Application::WarnSmallScreen() {
  const QSize sz = env_.screenSize();
  // The warning appears only when a side is too small. For example, 1280 x 720 warns, because its
  // height is below 768.
  if (sz.width() >= 1024 && sz.height() >= 768) return;
  const QString& lc = s_.LanguageCode;
  platform::notifier().information(
      GetLangString(lc, 174), GetLangString(lc, 171) + u' ' + QString::number(sz.width()) + QStringLiteral(" x ") +
                                  QString::number(sz.height()) + QStringLiteral(" Pixels.\r\n\r\n") +
                                  GetLangString(lc, 172) + QStringLiteral("\r\n") + GetLangString(lc, 173));
}

void Application::Main() {
  UseEdition(s_, edition_);

  // The system language is only a first guess; ReadBack may replace it with the stored setting.
  s_.LanguageCode = env_.localeString(LOCALE_SABBREVLANGNAME).toLower();
  s_.DecimalSeparator = env_.localeString(LOCALE_SDECIMAL);

  BuildFolders();

  // Defaults are written only when config.ini is missing, but the file is always read back, so the
  // globals always hold what is on disk.
  if (!FileExists(s_.ConfigIniPath)) settings::WriteDefaults(s_, edition_, recordKeys_);
  settings::ReadBack(s_, edition_, recordKeys_);
  // The boxes from here on already speak the language read back.
  UseToolkitLanguage(s_.LanguageCode);

  // The claim comes after the settings are read, so the box about a second copy speaks the
  // configured language.
  const InstanceClaim claim = env_.claimInstance(InstanceLockPath());
  if (claim.outcome == InstanceClaim::Failed) {
    // Not another instance: the check itself could not be made, and the run
    // cannot know whether it would share config.ini.
    platform::notifier().critical(
        s_.AppTitle, QStringLiteral("The lock file that keeps a second copy from starting cannot be made in the "
                                    "folder %1:\r\n%2")
                         .arg(claim.folder, claim.error));
    // The return after exit keeps the rest of Main from running should the exit call come back.
    shuttingDown_ = true;  // nothing is written back
    platform::processExit().exit(1);
    return;
  }
  if (claim.outcome == InstanceClaim::HeldByAnother) {
    const QString& lc = s_.LanguageCode;
    platform::notifier().information(
        GetLangString(lc, 170), s_.AppTitle + u' ' + GetLangString(lc, 167) + QStringLiteral("\r\n\r\n") +
                                    GetLangString(lc, 168) + QStringLiteral("\r\n") + GetLangString(lc, 169));
    shuttingDown_ = true;  // nothing is written back
    platform::processExit().exit(1);
    return;
  }

  WarnSmallScreen();

  if (s_.ShowSplash != 0 && env_.runSplash) env_.runSplash();
  // Both this check and the one after the scan rely on SaveSettingsAndExit setting shuttingDown_
  // before it exits.
  if (shuttingDown_) return;  // a signal ended the run during the fade

  LoadWindows();

  if (env_.startLinkTimer) env_.startLinkTimer(s_.PollInterval);
  if (env_.scanSerialPorts) env_.scanSerialPorts();
  if (shuttingDown_) return;  // the scan found an unsupported unit

  if (s_.ShowSplash != 0 && env_.hideSplash) env_.hideSplash();

  // The wizard opens only when ShowLanguageWizard is exactly 1 and frmLanguage is registered. If
  // the chosen window is not registered, nothing is shown.
  const QString first = s_.ShowLanguageWizard == 1 && windows_.contains(QStringLiteral("frmLanguage"))
                            ? QStringLiteral("frmLanguage")
                            : QStringLiteral("frmMain");
  if (AppWindow* w = windows_.value(first)) w->Show();
}

void Application::SaveSettingsAndExit() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  // A run whose settings could not be kept does not end as a success.
  const bool saved = settings::WriteAll(s_, recordKeys_);
  if (env_.stopLinks) env_.stopLinks();
  for (const QString& name : UnloadOrder()) {
    AppWindow* w = windows_.value(name);
    if (w && w->IsLoaded()) w->Unload();
  }
  platform::processExit().exit(saved ? 0 : 1);
}

// The box is shown even during a shutdown already under way, but the SaveSettingsAndExit call then
// returns at once.
void Application::ExitOnUnsupportedDevice() {
  const QString& lc = s_.LanguageCode;
  platform::notifier().critical(GetLangString(lc, 354), GetLangString(lc, 355) + QStringLiteral("\r\n") +
                                                            GetLangString(lc, 356) + QStringLiteral("\r\n\r\n") +
                                                            GetLangString(lc, 357) + u' ' + s_.AppTitle + u' ' +
                                                            GetLangString(lc, 358));
  SaveSettingsAndExit();
}
