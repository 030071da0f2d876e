#pragma once
// The main window: the hub every other window is opened from. It owns the two
// links, the command engine and its timers, the service trees and the status
// display; the engine, parsers and link handlers reach it only through the
// small interfaces it implements.
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/commondialog.h"
#include "link/commands/commandhost.h"
#include "link/commands/commandstates.h"
#include "link/engine.h"
#include "link/linkrouter.h"
#include "link/linkviews.h"
#include "link/networkevents.h"
#include "link/seriallink.h"
#include "link/serialops.h"
#include "link/tcplink.h"
#include "mainwindow/mainpanels.h"
#include "services/servicetreelists.h"
#include "services/servicetree.h"
#include "ui/mainwindowhost.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class ChannelTabs;
class KeyedStatusBar;
class TreeWidgetAdapter;
namespace display {
struct LanguageLayout;
struct StatusFrame;
}

class frmMain : public QMainWindow,
                public AppWindow,
                public CommandHost,
                public SerialMenuView,
                public ServiceListWindow,
                public MainWindowHost {
  Q_OBJECT
 public:
  frmMain(AppState& state, Application& app);
  ~frmMain() override;

  // AppWindow
  void Load() override { Form_Load(); }
  void Unload() override { Form_Unload(); }
  void Show() override;
  bool IsLoaded() const override { return loaded_; }

  void Form_Load();
  void Form_Unload();
  // The window became the active one: first shown, or a modal dialog over it closed.
  void Activate() override;
  void RefreshLanguage() override;

  // Start-up's part of the link: the port scan and the link timer.
  void ScanSerialPorts();
  // The link timer ticks every intervalMs while a link is up. With none up it
  // rests, ticking every kRestingLinkIntervalMs: each tick would only forget
  // the unit again.
  void StartLinkTimer(int intervalMs);
  void StopLinks();
  static constexpr int kRestingLinkIntervalMs = 200;
  const QTimer& LinkTimer() const { return timerSerial_; }

  // Commands of the window.
  void cmdCOM_Click(int index) override;
  void cmdRefresh_Click();
  void cmdReset_Click();
  void cmdExit_Click();
  void cmdHelp_Click();
  void cmdLanguageSelect_Click();
  void cmdSplash_Click();
  void cmdAdvanced_Click();
  void cmdLanguage_Click(int index);
  void TableInput_Click();
  void TableOutput_Click();
  void TimerRefresh_Timer();
  void TimerSerial_Timer();
  void TimerReset_Timer();
  void TimerCam_Timer();
  // Load Config and Save Config pause the CI menu while their file dialog is open.
  QTimer& TimerCam() override { return timerCam_; }
  // The one file dialog of the file commands; its settings outlive each use.
  CommonDialog& Dialog() override { return dialog_; }

  // Builds the rest of a channel's input and output panels, once; until then
  // only their pages and buttons exist. The second channel's are built
  // when its tab is first shown, when a control of theirs is asked for by
  // name, or by the first status refresh, whichever comes first.
  void BuildPanels(int channel);
  bool PanelsBuilt(int channel) const { return panelsBuilt_[channel & 1]; }
  ChannelTabs& TableInput() { return *tableInput_; }
  ChannelTabs& TableOutput() { return *tableOutput_; }
  KeyedStatusBar& StatusBar() { return *statusBar_; }
  QAction* Action(const QString& name) const;
  QMenu* Menu(const QString& name) const;
  // The control, action or menu of that name (cached: names never change);
  // the commands of the other windows are connected to them by name.
  QObject* Named(const QString& name);
  ServiceTrees& Trees() { return trees_; }
  CommandEngine& Engine() { return engine_; }
  SerialLink& RS232() { return rs232_; }
  // Input trees 0..1, output trees 2..3, as the main window mirrors them.
  TreeWidgetAdapter& InputTreeAdapter(int channel) { return *treeAdapters_[channel & 1]; }
  TreeWidgetAdapter& OutputTreeAdapter(int channel) { return *treeAdapters_[2 + (channel & 1)]; }
  // The socket to the remote-management server (Rete).
  TcpLink& Rete() { return rete_; }
  bool FirstActivationDone() const { return firstActivationDone_; }

  // EngineHost / CommandHost
  bool SerialPortOpen() const override { return rs232_.isOpen(); }
  bool SocketConnected() const override { return rete_.state() == 7; }
  bool SendCommand(const QByteArray& line, int32_t linkType) override { return router_.send(line, linkType); }
  void ReopenSerialPort(int16_t port) override;
  void StartReplyTimer(int ms) override;
  void StopReplyTimer() override { timerReset_.stop(); }
  void SetStatusMessage(const QString& text) override;
  void ShowStatusPicture(int32_t picture) override;
  void SetHourglass(bool on) override;
  void ClearDeviceDisplay() override;
  void SetChannelButtonEnabled(ChannelButton button, int channel, bool enabled) override;
  void SetMenuEnabled(MenuItem item, bool enabled) override;
  int16_t ShownInputTab() const override;
  void ExitOnUnsupportedDevice() override { app_.ExitOnUnsupportedDevice(); }

  // SerialMenuView
  void SetPanelText(const QString& key, const QString& text) override;
  void SetDefaultMousePointer() override { SetHourglass(false); }
  void CheckSerialMenuItem(int index) override;
  void SetFileCommandsEnabled(bool enabled) override;
  void DisableChannelButtons() override;

  // MainWindowHost (besides what the other interfaces share with it)
  void ShowModal(ModalDialog& dialog) override;
  bool RunEnding() const override;
  int InputTab() const override;
  int OutputTab() const override;
  bool ChannelButtonEnabled(ChannelButton button, int channel) const override;
  int CheckedSerialMenuItem() const override;
  void CloseSerialPort() override;
  QString ServerHost() const override { return rete_.remoteHost(); }
  int32_t ServerPort() const override { return rete_.remotePort(); }

  // ServiceListWindow
  int16_t ServiceCaIndex(int16_t input) const override;
  int16_t ServiceTypeIndex(int16_t input) const override;
  void SetAddServiceEnabled(int16_t input, bool enabled) override;
  void SetRemoveServiceEnabled(int16_t channel, bool enabled) override;
  // frmConfig is shown; false until the Apply Config dialog tells otherwise.
  bool ConfigDialogVisible() const override { return configDialogVisible_ && configDialogVisible_(); }
  void FocusCmdFocus() override;
  // The Apply Config dialog's answer to ConfigDialogVisible.
  void SetConfigDialogVisibleHook(std::function<bool()> visible) { configDialogVisible_ = std::move(visible); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildBody();
  void ApplyLanguageLayout();
  void ApplyLanguage(const display::LanguageLayout& layout, const QWidget* within);
  QObject* FindNamed(const QString& name);
  void IndexNames();
  // An action or menu made after the names were indexed joins the index.
  void AddNamed(const QString& name, QObject* o);
  void PlaceInKeyboardOrder();
  void ApplyStatusFrame(const display::StatusFrame& frame);
  void OnLinkChanged();
  void RunLinkTimer(bool resting);
  void ServiceFilter_Click(int input);
  QPushButton* ChannelButtonOf(ChannelButton button, int channel) const;
  QAction* AddAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key = {});
  void SetLabel(QLabel* label, const QString& text);
  uint64_t DisplayRevision() const;
  bool DisplayChangedSinceClear() const;

  AppState& s_;
  Application& app_;
  bool loaded_ = false;
  bool firstActivationDone_ = false;
  bool hourglass_ = false;
  std::array<QString, 8> UsbPortLetter;

  // Links and the engine.
  SerialLink rs232_;
  TcpLink rete_;
  LinkRouter router_;
  NetworkEvents networkEvents_;
  ServiceTrees trees_;
  ServiceTreeLists lists_;
  CommandStates states_;
  CommandEngine engine_;
  QTimer timerSerial_;
  int pollInterval_ = 10;
  bool linkResting_ = false;
  QTimer timerReset_;
  QTimer timerRefresh_;
  QTimer timerCam_;
  CommonDialog dialog_;

  // Widgets.
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
  std::array<QAction*, 17> cmdCOM_{};
  std::array<QAction*, 5> cmdLanguage_{};
  ChannelTabs* tableInput_ = nullptr;
  ChannelTabs* tableOutput_ = nullptr;
  std::array<InputPanel, 2> input_;
  std::array<OutputPanel, 2> output_;
  KeyedStatusBar* statusBar_ = nullptr;
  std::array<std::unique_ptr<TreeWidgetAdapter>, 4> treeAdapters_;
  // A button that only takes the keyboard focus after a list was read.
  QPushButton* cmdFocus_ = nullptr;
  std::function<bool()> configDialogVisible_;
  QHash<QString, QObject*> named_;
  bool namesIndexed_ = false;
  std::array<bool, 2> panelsBuilt_{};
  // Holds the buttons of panels not built yet; never shown.
  std::unique_ptr<QWidget> premade_;
  // The last language layout applied, for panels built after it.
  std::unique_ptr<display::LanguageLayout> languageLayout_;
  // What ClearDeviceDisplay last left, so the offline tick can skip it.
  bool displayCleared_ = false;
  uint64_t clearedRevision_ = 0;
  uint64_t labelWrites_ = 0;
};
