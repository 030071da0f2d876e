/*
 * Sets up the main window and its top-level commands. The constructor connects the link router
 * (serial or TCP by LinkType) to the engine, the TCP link to the network events, and four timers
 * to their handlers, then builds a menu bar whose menus and actions are recorded by name and a
 * body of two tab sets, input and output, with one page per channel. A channel's panels are built
 * only when its page is about to show. Form_Load resets the working state; Activate adds the COM
 * items on first activation and, on each one, syncs the check marks with the settings and starts
 * the refresh and CI timers.
 */
#include "mainwindow/frmmain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>

#include "app/filehelpers.h"
#include "app/languages.h"
#include "app/shellexec.h"
#include "link/serialmenu.h"
#include "ui/display/languagelayout.h"
#include "ui/widgets/channeltabs.h"
#include "ui/widgets/iconlist.h"
#include "ui/widgets/keyedstatusbar.h"
#include "services/gui/treewidgetadapter.h"
#include "state/capabilities.h"

frmMain::frmMain(AppState& state, Application& app)
    : s_(state),
      app_(app),
      router_(state.LinkType, rs232_, rete_),
      networkEvents_(state, rete_, *this),
      lists_(state, trees_, *this),
      states_(state, *this, lists_, app.edition().UnitIdentities),
      engine_(state, *this, states_) {
  setObjectName(QStringLiteral("frmMain"));
  // states_ and engine_ refer to each other: engine_ takes states_ when constructed, and states_
  // receives the engine only here.
  states_.SetEngine(&engine_);
  networkEvents_.setContactAddress(app.edition().ContactAddress);

  // The poll timer is precise; the others keep the default timer type. None is started here:
  // Activate starts refresh (200 ms) and CI (1 s), and Form_Load stops them.
  timerSerial_.setTimerType(Qt::PreciseTimer);
  timerSerial_.setInterval(pollInterval_);
  timerReset_.setInterval(1000);
  timerRefresh_.setInterval(200);
  timerCam_.setInterval(1000);
  connect(&timerSerial_, &QTimer::timeout, this, &frmMain::TimerSerial_Timer);
  connect(&timerReset_, &QTimer::timeout, this, &frmMain::TimerReset_Timer);
  connect(&timerRefresh_, &QTimer::timeout, this, &frmMain::TimerRefresh_Timer);
  connect(&timerCam_, &QTimer::timeout, this, &frmMain::TimerCam_Timer);

  // Bytes from whichever link the router currently uses all go to the engine.
  connect(&router_, &LinkRouter::received, this, [this](const QByteArray& bytes) { engine_.OnDataArrived(bytes); });
  connect(&router_, &LinkRouter::linkChanged, this, &frmMain::OnLinkChanged);
  // A port that went away and came back on its own is a fresh connection.
  connect(&rs232_, &SerialLink::restored, this, [this] {
    // Only when the serial link (LinkType 0) is in use.
    if (s_.LinkType == 0) RaiseReconnectRequests(s_);
  });
  connect(&rete_, &TcpLink::connected, this, [this] { networkEvents_.Rete_Connect(); });
  connect(&rete_, &TcpLink::peerClosed, this, [this] { networkEvents_.Rete_Close(); });
  connect(&rete_, &TcpLink::failed, this, [this](int number) { networkEvents_.Rete_Error(number); });

  BuildMenus();
  BuildBody();
}

frmMain::~frmMain() = default;

// Each action is findable by its name through Action() and AddNamed. Action() returns null for an
// unknown name, and Activate dereferences its results, so the names used there must exist.
QAction* frmMain::AddAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key) {
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  if (!key.isEmpty()) a->setShortcut(key);
  menu->addAction(a);
  actions_.insert(name, a);
  AddNamed(name, a);
  return a;
}

QAction* frmMain::Action(const QString& name) const { return actions_.value(name); }
QMenu* frmMain::Menu(const QString& name) const { return menus_.value(name); }

void frmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  // The menu and its menu action get the same name, so hiding or finding by name reaches either.
  const auto heading = [this, bar](const QString& name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    menus_.insert(name, m);
    AddNamed(name, m);
    return m;
  };
  // A heading without items is a command of its own.
  const auto command = [this, bar](const QString& name, const QString& caption) {
    auto* a = bar->addAction(caption);
    a->setObjectName(name);
    actions_.insert(name, a);
    AddNamed(name, a);
    return a;
  };

  QMenu* file = heading(QStringLiteral("menuFile"), QStringLiteral("&File"));
  AddAction(file, QStringLiteral("cmdLoad"), QStringLiteral("&Load Config"), QKeySequence(Qt::CTRL | Qt::Key_L));
  AddAction(file, QStringLiteral("cmdSave"), QStringLiteral("&Save Config"), QKeySequence(Qt::CTRL | Qt::Key_S));
  AddAction(file, QStringLiteral("cmdInfo"), QStringLiteral("&Info Config"), QKeySequence(Qt::CTRL | Qt::Key_I));
  AddAction(file, QStringLiteral("cmdReport"), QStringLiteral("&Generate Report"), QKeySequence(Qt::CTRL | Qt::Key_R));
  file->addSeparator();
  connect(AddAction(file, QStringLiteral("cmdExit"), QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_X)),
          &QAction::triggered, this, &frmMain::cmdExit_Click);

  QMenu* serial = heading(QStringLiteral("menuSerial"), QStringLiteral("&Serial"));
  // Only "None" exists at first; COM1–COM16 are added on the first activation, once port presence
  // is known.
  cmdCOM_[0] = AddAction(serial, QStringLiteral("cmdCOM(0)"), QStringLiteral("None"));
  cmdCOM_[0]->setCheckable(true);
  connect(cmdCOM_[0], &QAction::triggered, this, [this] { cmdCOM_Click(0); });

  command(QStringLiteral("menuRemote"), QStringLiteral("&Remote"));
  connect(command(QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh")), &QAction::triggered, this,
          &frmMain::cmdRefresh_Click);

  QMenu* config = heading(QStringLiteral("menuConfig"), QStringLiteral("&Config"));
  QAction* languageSelect = AddAction(config, QStringLiteral("cmdLanguageSelect"), QStringLiteral("Language"));
  QAction* splash = AddAction(config, QStringLiteral("cmdSplash"), QStringLiteral("Splash"));
  QAction* reset = AddAction(config, QStringLiteral("cmdReset"), QStringLiteral("Reset"));
  AddAction(config, QStringLiteral("cmdWorkingMode"), QStringLiteral("Working Mode"));
  AddAction(config, QStringLiteral("cmdTableMode"), QStringLiteral("Table Mode"))->setVisible(false);
  AddAction(config, QStringLiteral("cmdParentalMode"), QStringLiteral("Parental Rating"))->setVisible(false);
  QAction* advanced = AddAction(config, QStringLiteral("cmdAdvanced"), QStringLiteral("Advanced"));
  // Language, Splash and Advanced mirror 1/0 settings and carry a check mark; Reset is a plain
  // command.
  for (QAction* a : {languageSelect, splash, advanced}) a->setCheckable(true);
  connect(languageSelect, &QAction::triggered, this, &frmMain::cmdLanguageSelect_Click);
  connect(splash, &QAction::triggered, this, &frmMain::cmdSplash_Click);
  connect(reset, &QAction::triggered, this, &frmMain::cmdReset_Click);
  connect(advanced, &QAction::triggered, this, &frmMain::cmdAdvanced_Click);

  // These commands exist for lookup by name but start hidden and disabled.
  for (const auto& [name, caption] : {std::pair{"menuFreeChannel", "&Free Channel"}, {"menuLcnTable", "&LCN Table"}}) {
    QAction* a = command(QLatin1String(name), QLatin1String(caption));
    a->setVisible(false);
    a->setEnabled(false);
  }

  QMenu* password = heading(QStringLiteral("menuPassword"), QStringLiteral("&Password"));
  AddAction(password, QStringLiteral("cmdLoginPassword"), QStringLiteral("Login"));
  AddAction(password, QStringLiteral("cmdConfigPassword"), QStringLiteral("Config"));
  AddAction(password, QStringLiteral("cmdResetPassword"), QStringLiteral("Reset"));
  // The password items are built, but the whole menu starts hidden; the CI menu and its two input
  // submenus do too.
  password->menuAction()->setVisible(false);

  QAction* nit = command(QStringLiteral("cmdNIT"), QStringLiteral("&NIT"));
  nit->setVisible(false);
  nit->setEnabled(false);

  QMenu* ci = heading(QStringLiteral("menuCI"), QStringLiteral("&CI"));
  AddAction(ci, QStringLiteral("cmdCamInfo"), QStringLiteral("Info"));
  AddAction(ci, QStringLiteral("cmdCamConfig"), QStringLiteral("Config"));
  for (const char* side : {"A", "B"}) {
    QMenu* sub = ci->addMenu(QStringLiteral("Input %1").arg(QLatin1String(side)));
    // The submenu and its action share a name such as "cmdCiInputA", registered in menus_ like a
    // heading.
    sub->setObjectName(QStringLiteral("cmdCiInput%1").arg(QLatin1String(side)));
    sub->menuAction()->setObjectName(sub->objectName());
    sub->menuAction()->setVisible(false);
    menus_.insert(sub->objectName(), sub);
    AddNamed(sub->objectName(), sub);
    AddAction(sub, QStringLiteral("cmdCamInfo%1").arg(QLatin1String(side)), QStringLiteral("Info"));
    AddAction(sub, QStringLiteral("cmdCamConfig%1").arg(QLatin1String(side)), QStringLiteral("Config"));
  }
  ci->menuAction()->setVisible(false);

  QMenu* language = heading(QStringLiteral("menuLanguage"), QStringLiteral("&Language"));
  // Item k selects LanguageCodes()[k] in cmdLanguage_Click, so this order must match that list.
  const char* languages[kLanguageCount] = {"English", "Italian", "French", "German", "Spain"};
  for (int k = 0; k < kLanguageCount; ++k) {
    cmdLanguage_[k] = AddAction(language, QStringLiteral("cmdLanguage(%1)").arg(k), QLatin1String(languages[k]));
    cmdLanguage_[k]->setCheckable(true);
    connect(cmdLanguage_[k], &QAction::triggered, this, [this, k] { cmdLanguage_Click(k); });
  }

  QMenu* help = heading(QStringLiteral("menuHelp"), QStringLiteral("?"));
  AddAction(help, QStringLiteral("cmdResetSerialPort"), QStringLiteral("Reset Serial Port"));
  help->addSeparator();
  connect(AddAction(help, QStringLiteral("cmdHelp"), QStringLiteral("Help")), &QAction::triggered, this,
          &frmMain::cmdHelp_Click);
  AddAction(help, QStringLiteral("cmdAbout"), QStringLiteral("About"));
}

void frmMain::BuildBody() {
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(6, 6, 6, 6);
  tableInput_ = new ChannelTabs(central);
  tableInput_->setObjectName(QStringLiteral("TableInput"));
  tableOutput_ = new ChannelTabs(central);
  tableOutput_->setObjectName(QStringLiteral("TableOutput"));
  // The panels' pages are created under this parentless widget, owned here, before the tab sets
  // take them as pages.
  premade_ = std::make_unique<QWidget>();
  for (int c = 0; c < 2; ++c) {
    input_[c] = MakeInputPanel(c, premade_.get());
    output_[c] = MakeOutputPanel(c, premade_.get());
    tableInput_->addTab(input_[c].page, QString());
    tableOutput_->addTab(output_[c].page, QString());
  }
  // The trees' widgets come with their panels.
  const auto images = [](int16_t n) { return IconList::Icon(n); };
  for (int c = 0; c < 2; ++c) {
    // Slots 0–1 hold the input trees' adapters and 2–3 the output trees'; they reach widgets only
    // in BuildPanels.
    treeAdapters_[c] = std::make_unique<TreeWidgetAdapter>(trees_.TreeViewInput[c], images);
    treeAdapters_[2 + c] = std::make_unique<TreeWidgetAdapter>(trees_.TreeViewOutput[c], images);
  }
  // Only channel 0 is built now; channel 1 waits for its page's PageAboutToShow.
  BuildPanels(0);
  row->addWidget(tableInput_, 1);
  row->addWidget(tableOutput_, 1);
  // Takes the focus after every list so that no tree keeps it; too small to see.
  cmdFocus_ = new QPushButton(central);
  cmdFocus_->setObjectName(QStringLiteral("cmdFocus"));
  cmdFocus_->setAutoDefault(false);
  cmdFocus_->setFlat(true);
  cmdFocus_->setFocusPolicy(Qt::StrongFocus);
  // Outside the layout, in the margin's corner: the tabs keep their places.
  cmdFocus_->setGeometry(0, 0, 1, 1);
  setCentralWidget(central);
  // A page's panels are built before it first shows.
  for (ChannelTabs* tabs : {tableInput_, tableOutput_})
    connect(tabs, &ChannelTabs::PageAboutToShow, this, [this](int index) { BuildPanels(index); });
  connect(tableInput_, &ChannelTabs::Click, this, [this] { TableInput_Click(); });
  connect(tableOutput_, &ChannelTabs::Click, this, [this] { TableOutput_Click(); });


  statusBar_ = new KeyedStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  setStatusBar(statusBar_);
}

void frmMain::BuildPanels(int c) {
  // Out-of-range channels and channels already built return at once, so each PageAboutToShow after
  // the first costs nothing.
  if (c < 0 || c > 1 || panelsBuilt_[c]) return;
  panelsBuilt_[c] = true;
  FillInputPanel(input_[c], c);
  FillOutputPanel(output_[c], c);
  treeAdapters_[c]->Attach(*input_[c].TreeViewInput);
  treeAdapters_[2 + c]->Attach(*output_[c].TreeViewOutput);
  // The user's choice of a filter; refills from code are not choices.
  connect(input_[c].cmbServiceCA, &QComboBox::activated, this, [this, c] { ServiceFilter_Click(c); });
  connect(input_[c].cmbServiceType, &QComboBox::activated, this, [this, c] { ServiceFilter_Click(c); });
  namesIndexed_ = false;
  // Only the channel-1 build needs the reorder; channel 0's controls already lead the chain.
  if (c == 1) PlaceInKeyboardOrder();
  // What the records asked of the panels meanwhile: the texts, pictures and
  // lists of the last language layout. Nothing else reached them: a clear
  // finds them as clear as built, and the status display builds them before
  // it draws.
  if (languageLayout_) {
    ApplyLanguage(*languageLayout_, input_[c].page);
    ApplyLanguage(*languageLayout_, output_[c].page);
  }
}

namespace {
// The page's controls that take the focus, in keyboard order.
QList<QWidget*> focusableIn(QWidget* page) {
  QList<QWidget*> chain;
  // Walks the whole focus chain once, from the page back round to it, keeping the page's own
  // descendants that accept focus.
  for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
    if (page->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) chain << w;
  return chain;
}
}  // namespace

// Built later than the first channel's, the second channel's controls came
// last in the keyboard order: they take their place after the first's again.
void frmMain::PlaceInKeyboardOrder() {
  const QList<QWidget*> first = focusableIn(output_[0].page);
  // Example: if channel 0's output page ends with control X and channel 1's input page holds a and
  // b, the calls are setTabOrder(X, a) and (a, b), and channel 1's output controls follow b.
  QWidget* before = first.isEmpty() ? nullptr : first.last();
  for (QWidget* page : {input_[1].page, output_[1].page}) {
    // Collected before any move: setTabOrder rewires the chain being walked.
    for (QWidget* w : focusableIn(page)) {
      if (before) QWidget::setTabOrder(before, w);
      before = w;
    }
  }
}

void frmMain::Form_Load() {
  loaded_ = true;
  setWindowIcon(IconList::AppIcon());
  DisableChannelButtons();
  // The window starts offline with the command sequence parked and the per-channel additions
  // emptied.
  s_.StatusIcon = picture::kOffline;
  s_.CommandState = kStateParked;
  timerRefresh_.stop();
  timerCam_.stop();
  s_.PollIndex = 0;
  for (int c = 0; c < 2; ++c) {
    s_.AddSid[c].clear();
    s_.AddLcn[c] = 0;
    s_.AddParental[c] = 0;
    s_.AddHasLcn[c] = kFalse;
  }
  RefreshLanguage();
  ClearRequestsButLcnAndRemote(s_);
  // Letters A–H for slots 0–7.
  for (int k = 0; k < 8; ++k) UsbPortLetter[k] = QChar(u'A' + k);
  resize(848, 727);
}

void frmMain::Form_Unload() {
  // Unloading the main window ends the run; inside the shutdown this returns at once.
  app_.SaveSettingsAndExit();
  if (!app_.ShuttingDown()) return;
  // The links are stopped only once the shutdown is under way.
  StopLinks();
  loaded_ = false;
  hide();
}

void frmMain::Show() {
  show();
  Activate();
}

void frmMain::Activate() {
  if (!firstActivationDone_) {
    QMenu* serial = menus_.value(QStringLiteral("menuSerial"));
    // The COM items are added once, even if the first activation runs again.
    if (!cmdCOM_[1]) {
      for (int n = 1; n <= 16; ++n) {
        cmdCOM_[n] = AddAction(serial, QStringLiteral("cmdCOM(%1)").arg(n), QStringLiteral("COM%1").arg(n));
        cmdCOM_[n]->setCheckable(true);
        // COMn reads PortPresent[n − 1]; a missing port's item is hidden and disabled.
        const bool present = s_.PortPresent[n - 1] == kTrue;
        cmdCOM_[n]->setEnabled(present);
        cmdCOM_[n]->setVisible(present);
        connect(cmdCOM_[n], &QAction::triggered, this, [this, n] { cmdCOM_Click(n); });
      }
    }
    // Unless LinkType is 1, the stored SerialPort is selected as if clicked, 0 meaning "None".
    if (s_.LinkType != 1) cmdCOM_Click(s_.SerialPort);
    firstActivationDone_ = true;
  }
  // Run on every activation, so settings changed meanwhile, such as through the wizard's Apply,
  // show in the marks.
  Action(QStringLiteral("cmdLanguageSelect"))->setChecked(s_.ShowLanguageWizard != 0);
  Action(QStringLiteral("cmdSplash"))->setChecked(s_.ShowSplash != 0);
  Action(QStringLiteral("cmdAdvanced"))->setChecked(s_.AdvancedMode != 0);
  timerRefresh_.start();
  timerCam_.start();
  const int k = LanguageIndex(s_.LanguageCode);
  // A LanguageCode outside the list leaves the language marks as they were.
  if (k >= 0)
    for (int j = 0; j < kLanguageCount; ++j) cmdLanguage_[j]->setChecked(j == k);
  RefreshLanguage();
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (!app_.ShuttingDown()) Form_Unload();
  event->accept();
}

void frmMain::FocusCmdFocus() { cmdFocus_->setFocus(Qt::OtherFocusReason); }

// Neither says a word on the status line: the failure a command left there
// gives way to what these start.
void frmMain::cmdRefresh_Click() {
  s_.StatusFailureHeld = kFalse;
  RaiseReconnectRequests(s_);
}

void frmMain::cmdReset_Click() {
  s_.StatusFailureHeld = kFalse;
  s_.RequestReset = kTrue;
}

void frmMain::cmdExit_Click() { app_.SaveSettingsAndExit(); }

void frmMain::cmdHelp_Click() {
  const int k = LanguageIndex(s_.LanguageCode);
  // The help file opens only for a known language with a path; the status text is set either way.
  if (k >= 0 && !s_.HelpPdfPath[k].isEmpty()) {
    QString file = s_.HelpPdfPath[k];
    ShellExecuteWait(file, QString(), SW_SHOWMAXIMIZED, false, true, s_.AppDataFolder);
  }
  SetStatusMessage(GetLangString(s_.LanguageCode, 162));
}

namespace {
// A check-mark toggle of a 1/0 setting. The mark follows the setting, so a
// click (which flips the mark itself) and a call from code end alike.
void toggle(QAction* item, int16_t& setting) {
  // Any non-zero value counts as on: 2 becomes 0, and 0 becomes 1.
  setting = setting != 0 ? 0 : 1;
  item->setChecked(setting != 0);
}
}  // namespace

void frmMain::cmdLanguageSelect_Click() { toggle(Action(QStringLiteral("cmdLanguageSelect")), s_.ShowLanguageWizard); }
void frmMain::cmdSplash_Click() { toggle(Action(QStringLiteral("cmdSplash")), s_.ShowSplash); }

void frmMain::cmdAdvanced_Click() {
  toggle(Action(QStringLiteral("cmdAdvanced")), s_.AdvancedMode);
  // Switching the mode is followed by the reconnect requests, which also clears a held failure.
  cmdRefresh_Click();
}

void frmMain::cmdLanguage_Click(int k) {
  if (k < 0 || k >= kLanguageCount) return;
  // The items are in no exclusive group, so the single check mark is kept here by hand.
  for (int j = 0; j < kLanguageCount; ++j) cmdLanguage_[j]->setChecked(j == k);
  s_.LanguageCode = LanguageCodes()[k];
  RefreshLanguage();
}

void frmMain::TableInput_Click() {
  // An input tab click moves the output tabs only on a remultiplexer; an output tab click always
  // moves the input tabs.
  if (IsRemultiplexer(s_)) tableOutput_->SetTab(tableInput_->Tab());
}

void frmMain::TableOutput_Click() { tableInput_->SetTab(tableOutput_->Tab()); }
