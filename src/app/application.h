#pragma once
// Start-up and the one orderly way out of the configurator.
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/appglobals.h"
#include "app/edition.h"
#include "app/settings.h"

class QLockFile;

// A window as the application sees it: loaded once at start-up, unloaded once
// at shutdown, shown when start-up is done.
class AppWindow {
 public:
  virtual ~AppWindow() = default;
  virtual void Load() = 0;
  virtual void Unload() = 0;
  virtual void Show() = 0;
  virtual bool IsLoaded() const = 0;
};

class Application {
 public:
  // What became of the claim on the second-instance lock.
  struct InstanceClaim {
    enum Outcome { Claimed, HeldByAnother, Failed } outcome = Claimed;
    QString folder;  // when Failed: where the lock was to be made,
    QString error;   // and why it could not be
  };

  // What start-up needs of the machine; each has a real default.
  struct Environment {
    std::function<QSize()> screenSize;                    // primary screen in pixels
    std::function<QString(uint32_t item)> localeString;   // system default locale items
    std::function<InstanceClaim(const QString& lockPath)> claimInstance;
    std::function<void(int intervalMs)> startLinkTimer;
    std::function<void()> scanSerialPorts;
    std::function<void()> stopLinks;                      // before the windows go
    std::function<void()> runSplash;                      // show and fade in
    std::function<void()> hideSplash;
  };

  static const QStringList& LoadOrder();
  static const QStringList& UnloadOrder();

  // `recordKeys`: the config.ini keys kept in records beyond the foundation's
  // own, bound by their owner; read at start-up and written back at the end
  // with the rest.
  Application(AppGlobals& globals, settings::BoundKeys recordKeys);
  ~Application();

  Environment& environment() { return env_; }
  void RegisterWindow(const QString& name, AppWindow* window);
  // A step of start-up of no window's own, run in the load order right before
  // the window `name` loads (made or not), so its effects keep their place.
  void AddLoadStep(const QString& name, std::function<void()> step);
  // Every registered window loaded once in the load order, each load step
  // before its window: what start-up does between the splash and the scan.
  void LoadWindows();

  void Main();
  // Writes the settings back, unloads every window and ends the run; a call
  // made while that is under way returns at once.
  void SaveSettingsAndExit();
  void ExitOnUnsupportedDevice();

  bool ShuttingDown() const { return shuttingDown_; }
  const Edition& edition() const { return edition_; }
  // Where the second-instance lock lives for this data folder.
  QString InstanceLockPath() const;

 private:
  void BuildFolders();
  void WarnSmallScreen();

  AppGlobals& s_;
  settings::BoundKeys recordKeys_;
  Edition edition_;
  Environment env_;
  QHash<QString, AppWindow*> windows_;
  QHash<QString, std::function<void()>> loadSteps_;
  std::unique_ptr<QLockFile> lock_;
  bool shuttingDown_ = false;
};
