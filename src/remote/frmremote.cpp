/*
 * Builds the remote-server dialog's controls and relays between them and RemoteRunner, which gets
 * this window as its view. Typed texts, clicks and grid row changes go to the runner. The runner's
 * RemoteForm comes back through ShowForm, which copies it onto the controls with quiet_ raised, so
 * the window's own grid moves are not reported back as choices. One timer steps the runner while
 * the dialog is active; another shakes the window through WindowShake. An event filter sends every
 * insertion into the credential boxes through remoterules, opens the register page on a label
 * click and refits grid columns on resize.
 */
#include "remote/frmremote.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "app/filehelpers.h"
#include "app/platform.h"
#include "link/tcplink.h"
#include "ui/kit/flexgrid.h"
#include "remote/remoterules.h"

namespace {
using RC = RemoteControl;
constexpr int kWidthTwips = 9900;
constexpr int kHeightTwips = 9600;
// The concentrator grid's columns share its width less this much.
constexpr int kClientGridMarginTwips = 320;

// ShowForm calls these on every copy of the form. Setting a line edit's text moves its cursor to
// the end and drops its selection, so an unchanged text is not written and the user's editing
// position survives each tick.
void SetUnlessEqual(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}
void SetUnlessEqual(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

// Makes a grid with one fixed heading row over dataRows data rows, selecting whole rows and
// centring every column. Horizontal scrolling is off because SizeGridColumns fits the columns to
// the grid's width on each resize.
kit::FlexGrid* MakeGrid(QWidget* parent, const QString& name, int cols, int dataRows) {
  auto* grid = new kit::FlexGrid(parent);
  grid->setObjectName(name);
  grid->SetCols(cols);
  grid->SetFixedRows(1);
  grid->SetRows(1 + dataRows);
  grid->SetSelectionByRow(true);
  grid->setWordWrap(true);
  for (int c = 0; c < cols; ++c) grid->SetColAlignment(c, Qt::AlignCenter);
  grid->horizontalHeader()->setStretchLastSection(false);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows of one line of text, so the eight ports show without scrolling.
  grid->verticalHeader()->setMinimumSectionSize(grid->fontMetrics().height() + 6);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  return grid;
}
}  // namespace

// True when ::ConnectNetwork returns nonzero; the runner treats that as a started connection and
// then waits for NetworkConnected.
bool TcpRemoteLink::ConnectNetwork(const QString& host, int32_t port) {
  return ::ConnectNetwork(link_, host, port) != 0;
}
void TcpRemoteLink::CloseNetwork() { ::CloseNetwork(link_); }

// runner_ is built with this window as its RemoteView, so its ShowForm, HomeGrid, StartShake,
// AskYesNo and HideDialog calls land here. Neither timer starts yet: Form_Activate starts the
// stepping timer and StartShake the shaking one.
frmRemote::frmRemote(AppState& state, RemoteLink& link, WaitClock& clock)
    : ModalDialog(state, QStringLiteral("frmRemote"), Rules{.captionWithAppTitle = false}),
      runner_(state, clock, *this, link) {
  BuildControls();
  timerStateMachine_.setInterval(RemoteRunner::kTickMs);
  connect(&timerStateMachine_, &QTimer::timeout, this, [this] { runner_.Tick(); });
  timerGraphic_.setInterval(WindowShake::kIntervalMs);
  connect(&timerGraphic_, &QTimer::timeout, this, &frmRemote::TimerGraphic_Timer);
}

// Creates each control under its object name and lays them out: the login group on top, then the
// concentrator grid, the four action buttons, the device grid, the status line, and Select and
// Cancel at the right. Captions stay empty here; RefreshLanguage fills them and the grid headings.
void frmRemote::BuildControls() {
  SetSizeTwips(kWidthTwips, kHeightTwips);

  frmLogin_ = new QGroupBox(this);
  frmLogin_->setObjectName(QStringLiteral("frmLogin"));
  lblTitle_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblTitle"));
  QFont titleFont = lblTitle_->font();
  titleFont.setBold(true);
  lblTitle_->setFont(titleFont);
  picTitle_ = kit::PlainLabel(frmLogin_, QStringLiteral("picTitle"));
  picTitle_->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
  lblUser_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblUser"));
  lblPassword_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblPassword"));
  txtUser_ = new QLineEdit(frmLogin_);
  txtUser_->setObjectName(QStringLiteral("txtUser"));
  txtPassword_ = new QLineEdit(frmLogin_);
  txtPassword_->setObjectName(QStringLiteral("txtPassword"));
  txtPassword_->setEchoMode(QLineEdit::Password);
  // Keys, pastes, middle clicks and the context menu of both boxes go through eventFilter, so
  // every insertion passes InsertCredential. Drops are turned off because a drop would reach the
  // box without that filter.
  for (QLineEdit* box : {txtUser_, txtPassword_}) {
    box->setAcceptDrops(false);
    box->setContextMenuPolicy(Qt::DefaultContextMenu);
    box->installEventFilter(this);
  }
  chkViewPassword_ = new QCheckBox(frmLogin_);
  chkViewPassword_->setObjectName(QStringLiteral("chkViewPassword"));
  cmdConnect_ = kit::CommandButton(frmLogin_, QStringLiteral("cmdConnect"));
  cmdDisconnect_ = kit::CommandButton(frmLogin_, QStringLiteral("cmdDisconnect"));
  lblRegister_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblRegister"));
  QFont linkFont = lblRegister_->font();
  linkFont.setUnderline(true);
  lblRegister_->setFont(linkFont);
  // Drawn as a link: underlined, in the palette's link colour, with a pointing cursor. QLabel has
  // no click signal, so eventFilter catches the left-button release and calls lblRegister_Click.
  QPalette linkPalette = lblRegister_->palette();
  linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
  lblRegister_->setPalette(linkPalette);
  lblRegister_->setCursor(Qt::PointingHandCursor);
  lblRegister_->installEventFilter(this);
  lblSerial_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblSerial"));
  lblVersion_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblVersion"));
  lblDescription_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblDescription"));
  lblSerialValue_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblSerial_value"));
  lblVersionValue_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblVersion_value"));
  lblDescriptionValue_ = kit::PlainLabel(frmLogin_, QStringLiteral("lblDescription_value"));

  auto* login = new QGridLayout(frmLogin_);
  auto* title = new QHBoxLayout;
  title->addWidget(picTitle_);
  title->addWidget(lblTitle_, 1);
  login->addLayout(title, 0, 0, 1, 5);
  login->addWidget(lblUser_, 1, 0);
  login->addWidget(txtUser_, 1, 1);
  login->addWidget(cmdConnect_, 1, 2);
  login->addWidget(lblSerial_, 1, 3);
  login->addWidget(lblSerialValue_, 1, 4);
  login->addWidget(lblPassword_, 2, 0);
  login->addWidget(txtPassword_, 2, 1);
  login->addWidget(cmdDisconnect_, 2, 2);
  login->addWidget(lblVersion_, 2, 3);
  login->addWidget(lblVersionValue_, 2, 4);
  login->addWidget(chkViewPassword_, 3, 1);
  login->addWidget(lblRegister_, 3, 2, Qt::AlignCenter);
  login->addWidget(lblDescription_, 3, 3);
  login->addWidget(lblDescriptionValue_, 3, 4);
  login->setColumnStretch(1, 1);
  login->setColumnStretch(4, 2);

  lblConcentrator_ = kit::PlainLabel(this, QStringLiteral("lblConcentrator"));
  // The client grid starts with one data row, and ShowForm resizes it to the runner's list. The
  // device grid keeps eight data rows, one per USB port A to H.
  gridClient_ = MakeGrid(this, QStringLiteral("gridClient"), 3, 1);
  cmdCyclePower_ = kit::CommandButton(this, QStringLiteral("cmdCyclePower"));
  cmdCycleUSB_ = kit::CommandButton(this, QStringLiteral("cmdCycleUSB"));
  cmdReboot_ = kit::CommandButton(this, QStringLiteral("cmdReboot"));
  cmdRefresh_ = kit::CommandButton(this, QStringLiteral("cmdRefresh"));
  lblDevice_ = kit::PlainLabel(this, QStringLiteral("lblDevice"));
  gridDevice_ = MakeGrid(this, QStringLiteral("gridDevice"), 4, 8);
  lblStatus_ = kit::PlainLabel(this, QStringLiteral("lblStatus"));
  QFont statusFont = lblStatus_->font();
  statusFont.setBold(true);
  lblStatus_->setFont(statusFont);
  lblStatus_->setAlignment(Qt::AlignCenter);
  cmdSelect_ = kit::CommandButton(this, QStringLiteral("cmdSelect"));
  cmdCancel_ = kit::CommandButton(this, QStringLiteral("cmdCancel"));

  auto* body = new QVBoxLayout(this);
  body->addWidget(frmLogin_);
  body->addWidget(lblConcentrator_);
  body->addWidget(gridClient_, 1);
  auto* actions = new QHBoxLayout;
  for (QPushButton* b : {cmdCyclePower_, cmdCycleUSB_, cmdReboot_, cmdRefresh_}) actions->addWidget(b);
  body->addLayout(actions);
  body->addWidget(lblDevice_);
  body->addWidget(gridDevice_, 2);
  body->addWidget(lblStatus_);
  auto* leave = new QHBoxLayout;
  leave->addStretch(1);
  leave->addWidget(cmdSelect_);
  leave->addWidget(cmdCancel_);
  body->addLayout(leave);

  gridClient_->installEventFilter(this);
  gridDevice_->installEventFilter(this);

  // Each typed change goes to the runner at once, so its form already holds the box's text and the
  // next ShowForm leaves the box untouched.
  connect(txtUser_, &QLineEdit::textChanged, this, [this](const QString& t) { runner_.SetUserText(t); });
  connect(txtPassword_, &QLineEdit::textChanged, this, [this](const QString& t) { runner_.SetPasswordText(t); });
  connect(chkViewPassword_, &QCheckBox::clicked, this, &frmRemote::chkViewPassword_Click);
  connect(cmdConnect_, &QPushButton::clicked, this, [this] { runner_.cmdConnect_Click(); });
  connect(cmdDisconnect_, &QPushButton::clicked, this, [this] { runner_.cmdDisconnect_Click(); });
  connect(cmdRefresh_, &QPushButton::clicked, this, [this] { runner_.cmdRefresh_Click(); });
  connect(cmdCyclePower_, &QPushButton::clicked, this, [this] { runner_.cmdCyclePower_Click(); });
  connect(cmdCycleUSB_, &QPushButton::clicked, this, [this] { runner_.cmdCycleUSB_Click(); });
  connect(cmdReboot_, &QPushButton::clicked, this, [this] { runner_.cmdReboot_Click(); });
  connect(cmdSelect_, &QPushButton::clicked, this, [this] { runner_.cmdSelect_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { runner_.cmdCancel_Click(); });
  // A click counts also on the row that is current already; keys move the row.
  for (kit::FlexGrid* grid : {gridClient_, gridDevice_}) {
    connect(grid, &kit::FlexGrid::Click, this, [this, grid] { OnGridClicked(grid); });
    connect(grid, &kit::FlexGrid::RowColChange, this, [this, grid] {
      // While the left button is down the Click signal reports the row, so a mouse move is not
      // reported twice. Key moves have no button down and are reported here.
      if (!(QApplication::mouseButtons() & Qt::LeftButton)) OnGridClicked(grid);
    });
  }
}

void frmRemote::OnGridClicked(kit::FlexGrid* grid) {
  // quiet_ is above zero while ShowForm or HomeGrid moves the current cell; those moves are the
  // window's own and are dropped. Row numbers go out as the grid gives them, heading row 0
  // included, and the runner ignores rows outside its lists.
  if (quiet_ > 0) return;
  if (grid == gridClient_)
    runner_.gridClient_RowColChange(grid->Row());
  else
    runner_.gridDevice_RowColChange(grid->Row());
}

QString frmRemote::DesignCaption() const { return QStringLiteral("Remote Server"); }

QString frmRemote::RegisterUrl() const { return remoterules::RegisterPageUrl(s_.ServerHost); }

void frmRemote::Form_Load() {
  lblRegister_->setToolTip(RegisterUrl());
  runner_.Load();
}

void frmRemote::Form_Activate() {
  // Each activation turns Select off in the runner and resumes stepping from whatever step was
  // left.
  runner_.Activate();
  timerStateMachine_.start();
}

void frmRemote::Form_Deactivate() {
  // Stepping pauses while another window is active; the runner keeps its state.
  timerStateMachine_.stop();
  runner_.Deactivate();
}

void frmRemote::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  const QString colon = QStringLiteral(" :");
  lblTitle_->setText(GetLangString(lc, 279));
  lblUser_->setText(GetLangString(lc, 280) + colon);
  lblPassword_->setText(GetLangString(lc, 281) + colon);
  chkViewPassword_->setText(GetLangString(lc, 257));
  cmdConnect_->setText(GetLangString(lc, 282));
  cmdDisconnect_->setText(GetLangString(lc, 283));
  lblRegister_->setText(GetLangString(lc, 323));
  lblSerial_->setText(GetLangString(lc, 156) + colon);
  lblVersion_->setText(GetLangString(lc, 286) + colon);
  lblDescription_->setText(GetLangString(lc, 287) + colon);
  lblConcentrator_->setText(GetLangString(lc, 284));
  cmdCyclePower_->setText(GetLangString(lc, 315));
  cmdCycleUSB_->setText(GetLangString(lc, 316));
  cmdReboot_->setText(GetLangString(lc, 317));
  cmdRefresh_->setText(GetLangString(lc, 318));
  lblDevice_->setText(GetLangString(lc, 285));
  cmdSelect_->setText(GetLangString(lc, 288));
  cmdCancel_->setText(GetLangString(lc, 4));
  ApplyGridHeadings();
}

void frmRemote::ApplyGridHeadings() {
  const QString& lc = s_.LanguageCode;
  const QString version = GetLangString(lc, 286);
  gridClient_->SetTextMatrix(0, 0, GetLangString(lc, 156));
  gridClient_->SetTextMatrix(0, 1, QStringLiteral("Software ") + version);
  gridClient_->SetTextMatrix(0, 2, GetLangString(lc, 287));
  gridDevice_->SetTextMatrix(0, 0, QStringLiteral("USB Port"));
  gridDevice_->SetTextMatrix(0, 1, GetLangString(lc, 156));
  gridDevice_->SetTextMatrix(0, 2, QStringLiteral("Hardware ") + version);
  gridDevice_->SetTextMatrix(0, 3, QStringLiteral("Software ") + version);
}

// Shares each grid's width, less kClientGridMarginTwips and never below zero, among its columns.
// The client grid gets a quarter, a quarter and a half; the device grid gets four quarters. A
// width of 6320 twips leaves 6000, which gives 1500, 1500 and 3000, and 1500 for each device
// column. Integer division drops any remainder.
void frmRemote::SizeGridColumns() {
  const int client = std::max(0, gridClient_->WidthTwips() - kClientGridMarginTwips);
  gridClient_->SetColWidthTwips(0, client / 4);
  gridClient_->SetColWidthTwips(1, client / 4);
  gridClient_->SetColWidthTwips(2, client / 2);
  const int device = std::max(0, gridDevice_->WidthTwips() - kClientGridMarginTwips);
  for (int c = 0; c < 4; ++c) gridDevice_->SetColWidthTwips(c, device / 4);
}

void frmRemote::ShowForm(const RemoteForm& f) {
  // quiet_ stays raised for the whole copy, so row changes caused by resizing or filling a grid
  // are not sent back to the runner as choices.
  ++quiet_;
  SetUnlessEqual(txtUser_, f.userText);
  SetUnlessEqual(txtPassword_, f.passwordText);
  // f.enabled is indexed by RemoteControl, so this array must list the controls in that
  // enumeration's order; RC::Count sizes it.
  const std::array<QWidget*, static_cast<size_t>(RC::Count)> controls = {
      txtUser_,  txtPassword_, cmdConnect_, cmdDisconnect_, cmdCyclePower_, cmdCycleUSB_,
      cmdReboot_, cmdRefresh_, cmdSelect_,  gridClient_,   gridDevice_};
  for (size_t i = 0; i < controls.size(); ++i) controls[i]->setEnabled(f.enabled[i]);
  SetUnlessEqual(lblStatus_, f.status);
  if (f.hourglass)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
  SetUnlessEqual(lblSerialValue_, f.serialValue);
  SetUnlessEqual(lblVersionValue_, f.versionValue);
  SetUnlessEqual(lblDescriptionValue_, f.descriptionValue);

  // The client grid holds one heading row plus one row per form row. Each cell is written only
  // when its text differs, so an unchanged form costs no grid updates.
  const int clientRows = static_cast<int>(f.clientRows.size());
  if (gridClient_->Rows() != clientRows + 1) gridClient_->SetRows(clientRows + 1);
  for (int r = 0; r < clientRows; ++r)
    for (int c = 0; c < 3; ++c)
      if (gridClient_->TextMatrix(r + 1, c) != f.clientRows[r][static_cast<size_t>(c)])
        gridClient_->SetTextMatrix(r + 1, c, f.clientRows[r][static_cast<size_t>(c)]);
  // Form device row r goes to grid row r + 1, below the heading, for all eight ports.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c) {
      const QString& cell = f.deviceRows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (gridDevice_->TextMatrix(r + 1, c) != cell) gridDevice_->SetTextMatrix(r + 1, c, cell);
    }
  --quiet_;
}

// Makes the heading row current so no data row is selected, then scrolls to the first data row
// when there is one. quiet_ keeps the move from reaching the runner.
void frmRemote::HomeGrid(RemoteGrid which) {
  kit::FlexGrid* grid = which == RemoteGrid::Client ? gridClient_ : gridDevice_;
  ++quiet_;
  grid->SetRow(0);
  if (grid->Rows() > 1) grid->SetTopRow(1);
  --quiet_;
}

void frmRemote::StartShake() { timerGraphic_.start(); }

void frmRemote::TimerGraphic_Timer() {
  // The window's left edge goes to shake_ in twips, and Step moves it and returns whether more
  // steps remain. The window is moved back in pixels with its vertical position kept, and the
  // timer stops after the last step.
  int32_t left = x() * kit::kTwipsPerPixel;
  const bool more = shake_.Step(left);
  move(kit::TwipsToPixels(left), y());
  if (!more) timerGraphic_.stop();
}

bool frmRemote::AskYesNo(const QString& text, const QString& title, bool warning) {
  return warning ? platform::notifier().warningQuestion(title, text) : platform::notifier().question(title, text);
}

// The stepping timer stops first, so no tick runs after the dialog closes. Select and Cancel both
// end with Accepted, so callers read the choice from RemoteDeviceSelected rather than from the
// dialog's result.
void frmRemote::HideDialog() {
  timerStateMachine_.stop();
  done(QDialog::Accepted);
}

void frmRemote::chkViewPassword_Click() {
  txtPassword_->setEchoMode(chkViewPassword_->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void frmRemote::lblRegister_Click() {
  const QString url = RegisterUrl();
  if (url.isEmpty()) return;
  platform::launcher().open(QUrl(url, QUrl::StrictMode));
}

// Replaces any selection, or inserts at the cursor, with the part of typed that remoterules lets
// through, then puts the cursor after it. Example: a box holding abc with the cursor at 1; typing
// "x y" keeps xy, gives axybc and leaves the cursor at 3. In a full box of 15 characters with no
// selection there is no room, so inserted is 0.
void frmRemote::InsertCredential(QLineEdit* box, const QString& typed) {
  QString rest = box->text();
  int at = box->cursorPosition();
  if (box->hasSelectedText()) {
    at = box->selectionStart();
    rest.remove(at, box->selectedText().size());
  }
  const QString now = remoterules::InsertCredentialText(rest, at, typed);
  const int inserted = static_cast<int>(now.size() - rest.size());
  if (inserted == 0) return;  // nothing let through: the box stays as it was
  box->setText(now);
  box->setCursorPosition(at + inserted);
}

// Returning true consumes the event, so the box never inserts text by itself. Returning false
// leaves Backspace, cursor keys, Ctrl and Alt shortcuts and all other events to the box's own
// handling.
bool frmRemote::CredentialBoxEvent(QLineEdit* box, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      // Posted to the event loop, so the selection is made after the box has finished handling
      // this focus event.
      QTimer::singleShot(0, box, [box] { box->selectAll(); });
      return false;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Paste)) {
        InsertCredential(box, QGuiApplication::clipboard()->text());
        return true;
      }
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
      }
      if (key->key() == Qt::Key_Backspace) return false;
      const QString text = key->text();
      if (text.isEmpty() || !text.at(0).isPrint()) return false;  // moves, copy, select all
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      InsertCredential(box, text);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::MiddleButton) {
        InsertCredential(box, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
      }
      return false;
    }
    case QEvent::ContextMenu: {
      // Only the action Qt names edit-paste is rewired: its connections are dropped and it inserts
      // through InsertCredential. The menu is this code's to delete once exec returns.
      QMenu* menu = box->createStandardContextMenu();
      for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste")) {
          disconnect(action, &QAction::triggered, nullptr, nullptr);
          connect(action, &QAction::triggered, this,
                  [this, box] { InsertCredential(box, QGuiApplication::clipboard()->text()); });
        }
      menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      delete menu;
      return true;
    }
    default:
      return false;
  }
}

bool frmRemote::eventFilter(QObject* watched, QEvent* event) {
  // The credential boxes get every event through CredentialBoxEvent. A left release on the
  // register label is consumed. A grid resize refits the columns and is still passed on, so the
  // grid handles it too.
  if (watched == txtUser_ || watched == txtPassword_)
    return CredentialBoxEvent(static_cast<QLineEdit*>(watched), event);
  if (watched == lblRegister_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lblRegister_Click();
    return true;
  }
  if ((watched == gridClient_ || watched == gridDevice_) && event->type() == QEvent::Resize) SizeGridColumns();
  return ModalDialog::eventFilter(watched, event);
}
