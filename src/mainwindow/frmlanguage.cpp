/*
 * Builds and runs the start-up language wizard: a fixed 505×225 window with a blue-titled frame of
 * five checkable flags in one exclusive group, a check box, and Apply and Exit buttons. A flag
 * click, or Activate doing the same from code, writes the state's LanguageCode and calls
 * RefreshLanguage, which re-texts every control and re-widens it to the new text. Apply stores the
 * check box in ShowLanguageWizard, hides the wizard and shows the main window. Exit, the Close box
 * and Form_Unload all go through SaveSettingsAndExit.
 */
#include "mainwindow/frmlanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "app/filehelpers.h"
#include "app/languages.h"
#include "app/toolkitlanguage.h"
#include "mainwindow/flags.h"
#include "mainwindow/frmsplash.h"
#include "ui/kit/modaldialog.h"
#include "ui/widgets/iconlist.h"

namespace {
// setPointSizeF keeps fractional design sizes such as 8.25 that an integer point size would round
// off.
QFont Tahoma(qreal points) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(points);
  return font;
}

// The desktop's fonts may run wider than the design's: grow a control to its
// text, never narrower than designed; a button keeps its designed centre.
void FitWidth(QWidget* control, int designX, int designWidth, bool keepCentre) {
  // Example: Apply is designed at x 168, width 71; a translated hint of 91 gives width 91 and left
  // 168 + 35 − 45 = 158, so the centre stays at 203.
  const int width = std::max(designWidth, control->sizeHint().width());
  const int left = keepCentre ? designX + designWidth / 2 - width / 2 : designX;
  control->setGeometry(left, control->y(), width, control->height());
}

// Design geometry that RefreshLanguage refits from on every language change; starting from the
// designed box rather than the current, already widened one keeps repeated switches from drifting.
constexpr int kCheckX = 21;
constexpr int kCheckWidth = 281;
constexpr int kApplyX = 168;
constexpr int kExitX = 273;
constexpr int kButtonWidth = 71;
}  // namespace

const std::array<QString, 5>& frmLanguage::LanguageCodes() {
  return ::LanguageCodes();
}

// With CustomizeWindowHint only the listed hints apply: title, window menu and close box, with no
// minimise or maximise button.
frmLanguage::frmLanguage(AppState& state, Application& app, frmSplash& splash, AppWindow& mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      s_(state),
      app_(app),
      splash_(splash),
      mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("frmLanguage"));
  setFixedSize(505, 225);
  setFont(Tahoma(8.25));

  frameLanguage_ = new QGroupBox(this);
  frameLanguage_->setObjectName(QStringLiteral("frameLanguage"));
  frameLanguage_->setGeometry(14, 14, 477, 113);
  QPalette blue = frameLanguage_->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  frameLanguage_->setPalette(blue);

  // Button ids are the flag indexes 0–4, so idClicked hands optLanguage_Click the index into
  // LanguageCodes.
  optGroup_ = new QButtonGroup(this);
  optGroup_->setExclusive(true);
  static constexpr int kFlagX[5] = {14, 112, 203, 294, 385};
  for (int i = 0; i < 5; ++i) {
    auto* flag = new QToolButton(frameLanguage_);
    flag->setObjectName(QStringLiteral("optLanguage(%1)").arg(i));
    flag->setCheckable(true);
    flag->setGeometry(kFlagX[i], 21, 78, 78);
    flag->setIconSize(QSize(60, 40));
    flag->setIcon(flags::Icon(i, QSize(60, 40)));
    optGroup_->addButton(flag, i);
    optLanguage_[static_cast<size_t>(i)] = flag;
  }
  connect(optGroup_, &QButtonGroup::idClicked, this, &frmLanguage::optLanguage_Click);

  chkNotrequest_ = new QCheckBox(this);
  chkNotrequest_->setObjectName(QStringLiteral("chkNotrequest"));
  chkNotrequest_->setGeometry(kCheckX, 136, kCheckWidth, 22);

  // Apply and Exit share one row at y 168 and one designed width; only x and picture differ.
  const auto commandButton = [this](const QString& name, int x, int picture) {
    QPushButton* button = kit::CommandButton(this, name);
    button->setGeometry(x, 168, kButtonWidth, 43);
    button->setFont(Tahoma(9));
    button->setIcon(IconList::Icon(picture));
    return button;
  };
  cmdApply_ = commandButton(QStringLiteral("cmdApply"), kApplyX, picture::kStepDone);
  cmdExit_ = commandButton(QStringLiteral("cmdExit"), kExitX, picture::kStepFailed);
  connect(cmdApply_, &QPushButton::clicked, this, &frmLanguage::cmdApply_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmLanguage::cmdExit_Click);
}

frmLanguage::~frmLanguage() = default;

void frmLanguage::Form_Load() {
  loaded_ = true;
  setWindowIcon(splash_.Icona().Item(frmSplash::kEditionEntry));
  RefreshLanguage();
}

void frmLanguage::Form_Unload() {
  // Closing the wizard ends the run; inside the shutdown this returns at once.
  app_.SaveSettingsAndExit();
  // Only once the shutdown is under way is the window marked unloaded and hidden.
  if (!app_.ShuttingDown()) return;
  loaded_ = false;
  hide();
}

void frmLanguage::Show() {
  // Puts the window's centre on the centre of the screen's available area; with no screen it stays
  // where it is.
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  show();
  Activate();
}

void frmLanguage::Activate() {
  const auto& codes = LanguageCodes();
  // A LanguageCode that matches no flag presses none, and the texts are still refreshed below.
  const auto it = std::find(codes.begin(), codes.end(), s_.LanguageCode);
  if (it != codes.end()) {
    // Selecting the flag from code does what the user's click does.
    const int index = static_cast<int>(it - codes.begin());
    optLanguage(index)->setChecked(true);
    // setChecked from code does not emit the group's idClicked, so the handler is called directly.
    optLanguage_Click(index);
  }
  RefreshLanguage();
}

void frmLanguage::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  UseToolkitLanguage(lc);
  setWindowTitle(GetLangString(lc, 1));
  frameLanguage_->setTitle(GetLangString(lc, 1));
  chkNotrequest_->setText(GetLangString(lc, 247));
  cmdApply_->setText(GetLangString(lc, 75));
  cmdExit_->setText(GetLangString(lc, 76));
  // Widths are refitted after the texts are set because sizeHint depends on the text.
  FitWidth(chkNotrequest_, kCheckX, kCheckWidth, false);
  FitWidth(cmdApply_, kApplyX, kButtonWidth, true);
  FitWidth(cmdExit_, kExitX, kButtonWidth, true);
}

void frmLanguage::optLanguage_Click(int index) {
  // Ids outside the five flags are ignored.
  if (index < 0 || index >= static_cast<int>(LanguageCodes().size())) return;
  s_.LanguageCode = LanguageCodes()[static_cast<size_t>(index)];
  RefreshLanguage();
  // Each flag click resets the check box to the stored setting (ticked when ShowLanguageWizard is
  // 0), dropping any tick not yet applied.
  chkNotrequest_->setChecked(s_.ShowLanguageWizard == 0);
}

void frmLanguage::cmdApply_Click() {
  // The check box counts only here: Exit leaves the setting as it was.
  s_.ShowLanguageWizard = chkNotrequest_->isChecked() ? 0 : 1;
  hide();
  mainWindow_.Show();
}

void frmLanguage::cmdExit_Click() { app_.SaveSettingsAndExit(); }

void frmLanguage::closeEvent(QCloseEvent* event) {
  // The Close box ends the run through Form_Unload; during the shutdown the close is accepted
  // without entering it again.
  if (!app_.ShuttingDown()) Form_Unload();
  event->accept();
}
