/*
 * Builds and runs the CAM configuration dialog: a mode radio group, on and off monitor buttons
 * coloured by state, four digit-only timer boxes, and Default, Change and Cancel buttons in a
 * fixed-size layout. Form holds the working values. Form_Activate loads them for ChannelSelect and
 * shows or hides the mode and timer frames. Each control writes straight into Form, and a timer
 * box is checked when it loses focus. Change reads the boxes back and commits Form; Cancel only
 * records PressCancel.
 */
#include "settings/securitygui/frmcamconfig.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/filehelpers.h"
#include "ui/kit/textboxfilter.h"
#include "settings/selector.h"

using settings::CamTimer;

namespace {
// These three arrays share one index: entry i names a timer, its box and its label, and
// timerBoxes_ and timerLabels_ follow the same order.
constexpr std::array<CamTimer, 4> kTimers = {CamTimer::Timeout, CamTimer::Polling, CamTimer::PmtToCaPmt,
                                             CamTimer::CaPmtToCaPmt};
constexpr std::array<const char*, 4> kBoxNames = {"txtTimeoutTimer", "txtPollingTimer", "txtPmtToCaPmtDelay",
                                                  "txtCaPmtToCaPmtDelay"};
constexpr std::array<const char*, 4> kLabelNames = {"lblTimeoutTimer", "lblPollingTimer", "lblPmtToCaPmtDelay",
                                                    "lblCaPmtToCaPmtDelay"};

// Face takes the palette's button colour. Green and Red use the monitor colour constants.
QColor colourOf(settings::ButtonColour c, const QPalette& face) {
  switch (c) {
    case settings::ButtonColour::Green: return QColor::fromRgb(settings::kMonitorGreen);
    case settings::ButtonColour::Red: return QColor::fromRgb(settings::kMonitorRed);
    case settings::ButtonColour::Face: break;
  }
  return face.color(QPalette::Button);
}

// Auto-fill is used only for green or red, so a Face button keeps the style's own background.
void paintButton(QPushButton* b, settings::ButtonColour c) {
  QPalette p = b->palette();
  p.setColor(QPalette::Button, colourOf(c, QPalette()));
  b->setPalette(p);
  b->setAutoFillBackground(c != settings::ButtonColour::Face);
}
}  // namespace

frmCamConfig::frmCamConfig(AppState& state)
    : ModalDialog(state, QStringLiteral("frmCamConfig"), Rules{.captionWithAppTitle = false}) {
  frmCamMode_ = new QGroupBox(this);
  frmCamMode_->setObjectName(QStringLiteral("frmCamMode"));
  modeGroup_ = new QButtonGroup(this);
  auto* modeBox = new QVBoxLayout(frmCamMode_);
  // Each button's id is its option index, which idClicked passes to optCamMode_Click as the mode
  // value.
  for (int i = 0; i < 3; ++i) {
    optCamMode_[i] = new QRadioButton(frmCamMode_);
    optCamMode_[i]->setObjectName(QStringLiteral("optCamMode(%1)").arg(i));
    modeGroup_->addButton(optCamMode_[i], i);
    modeBox->addWidget(optCamMode_[i]);
  }

  frmCamMonitor_ = new QGroupBox(this);
  frmCamMonitor_->setObjectName(QStringLiteral("frmCamMonitor"));
  cmdCamMonitorOff_ = kit::CommandButton(frmCamMonitor_, QStringLiteral("cmdCamMonitorOff"));
  cmdCamMonitorOn_ = kit::CommandButton(frmCamMonitor_, QStringLiteral("cmdCamMonitorOn"));
  auto* monitorBox = new QHBoxLayout(frmCamMonitor_);
  monitorBox->addWidget(cmdCamMonitorOff_);
  monitorBox->addWidget(cmdCamMonitorOn_);

  frmCamConfigTimer_ = new QGroupBox(this);
  frmCamConfigTimer_->setObjectName(QStringLiteral("frmCamConfigTimer"));
  auto* timerGrid = new QGridLayout(frmCamConfigTimer_);
  kit::BoxSetup digits;
  digits.filter = kit::BoxFilter::Digit;
  digits.maxLength = settings::kTimerMaxLength;
  for (std::size_t i = 0; i < kTimers.size(); ++i) {
    timerLabels_[i] = kit::PlainLabel(frmCamConfigTimer_, QString::fromLatin1(kLabelNames[i]));
    auto* box = new QLineEdit(frmCamConfigTimer_);
    box->setObjectName(QString::fromLatin1(kBoxNames[i]));
    box->setAlignment(Qt::AlignRight);
    kit::TextBoxFilter::Install(box, digits, QStringLiteral("."));
    // The timer is captured by value so that each box's lost-focus signal reports its own timer.
    const CamTimer timer = kTimers[i];
    connect(kit::TextBoxFilter::Of(box), &kit::TextBoxFilter::LostFocus, this, [this, timer] { timerBoxLeft(timer); });
    timerBoxes_[i] = box;
    QLabel* ms = kit::PlainLabel(frmCamConfigTimer_, QStringLiteral("lblMs(%1)").arg(i));
    ms->setText(QStringLiteral("ms"));
    timerGrid->addWidget(timerLabels_[i], static_cast<int>(i), 0);
    timerGrid->addWidget(box, static_cast<int>(i), 1);
    timerGrid->addWidget(ms, static_cast<int>(i), 2);
  }

  cmdChange_ = kit::CommandButton(this, QStringLiteral("cmdChange"));
  cmdCancel_ = kit::CommandButton(this, QStringLiteral("cmdCancel"));
  cmdCamDefault_ = kit::CommandButton(this, QStringLiteral("cmdCamDefault"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdCamDefault_);
  buttons->addStretch(1);
  buttons->addWidget(cmdChange_);
  buttons->addWidget(cmdCancel_);

  auto* all = new QVBoxLayout(this);
  all->addWidget(frmCamMode_);
  all->addWidget(frmCamMonitor_);
  all->addWidget(frmCamConfigTimer_);
  all->addLayout(buttons);
  // A fixed size makes the dialog follow its layout, so hiding frames in Form_Activate shrinks the
  // window.
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(modeGroup_, &QButtonGroup::idClicked, this, &frmCamConfig::optCamMode_Click);
  connect(cmdCamMonitorOn_, &QPushButton::clicked, this, &frmCamConfig::cmdCamMonitorOn_Click);
  connect(cmdCamMonitorOff_, &QPushButton::clicked, this, &frmCamConfig::cmdCamMonitorOff_Click);
  connect(cmdCamDefault_, &QPushButton::clicked, this, &frmCamConfig::cmdCamDefault_Click);
  connect(cmdChange_, &QPushButton::clicked, this, &frmCamConfig::cmdChange_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmCamConfig::cmdCancel_Click);
}

QString frmCamConfig::DesignCaption() const { return GetLangString(s_.LanguageCode, 237); }

// Captions are looked up by control name. The qPrintable pointer is used within the same full
// expression, before its temporary goes away.
void frmCamConfig::RefreshLanguage() {
  const auto captions = settings::CamConfigCaptions(s_.LanguageCode);
  const auto caption = [&](const char* name) { return settings::CaptionOf(captions, QString::fromLatin1(name)); };
  frmCamMode_->setTitle(caption("frmCamMode"));
  for (int i = 0; i < 3; ++i) optCamMode_[i]->setText(caption(qPrintable(QStringLiteral("optCamMode(%1)").arg(i))));
  frmCamMonitor_->setTitle(caption("frmCamMonitor"));
  cmdCamMonitorOff_->setText(caption("cmdCamMonitorOff"));
  cmdCamMonitorOn_->setText(caption("cmdCamMonitorOn"));
  frmCamConfigTimer_->setTitle(caption("frmCamConfigTimer"));
  for (std::size_t i = 0; i < kLabelNames.size(); ++i) timerLabels_[i]->setText(caption(kLabelNames[i]));
  cmdChange_->setText(caption("cmdChange"));
  cmdCancel_->setText(caption("cmdCancel"));
  cmdCamDefault_->setText(caption("cmdCamDefault"));
}

// Form holds the defaults until an activation loads the unit's values.
void frmCamConfig::Form_Load() {
  Form = settings::kCamDefaults;
  PressCancel = false;
}

// Example of the re-centring: with the centre at (500, 400), hiding both frames moves the centre
// up to (500, 300), so the window moves down by 100 and its centre returns to (500, 400).
void frmCamConfig::Form_Activate() {
  Form = settings::LoadCamConfig(s_, ChannelSelect);
  selectMode();
  paintMonitor();
  const auto texts = settings::CamTimerTexts(Form);
  for (std::size_t i = 0; i < texts.size(); ++i) timerBoxes_[i]->setText(texts[i]);
  const bool advanced = settings::CamAdvancedFramesVisible(s_);
  // The window was placed for its last view: a change of view keeps it
  // centred where it was put.
  const QPoint centre = geometry().center();
  frmCamMode_->setVisible(advanced);
  frmCamConfigTimer_->setVisible(advanced);
  // activate applies the new fixed size at once, so the geometry read on the next line already
  // reflects it.
  layout()->activate();
  move(pos() + centre - geometry().center());
  // No timer box has the focus at first: a value the user never enters goes
  // back as it came, out of range or not.
  cmdChange_->setFocus();
}

void frmCamConfig::selectMode() {
  // A mode without an option (from the unit or a file) selects none and goes
  // back unchanged unless the user picks one.
  const std::optional<int> option = settings::CamModeOption(Form.Mode);
  // Exclusivity is switched off so that all three buttons can end up unchecked. An exclusive group
  // would not let its checked button be turned off.
  modeGroup_->setExclusive(false);
  for (int i = 0; i < 3; ++i) optCamMode_[i]->setChecked(option == i);
  modeGroup_->setExclusive(true);
}

void frmCamConfig::paintMonitor() {
  colours_ = settings::CamMonitorColours(Form.Monitor);
  paintButton(cmdCamMonitorOn_, colours_.on);
  paintButton(cmdCamMonitorOff_, colours_.off);
}

// The button id is used directly as the mode value.
void frmCamConfig::optCamMode_Click(int index) { Form.Mode = static_cast<uint8_t>(index); }

void frmCamConfig::cmdCamMonitorOn_Click() {
  Form.Monitor = 1;
  paintMonitor();
}

void frmCamConfig::cmdCamMonitorOff_Click() {
  Form.Monitor = 0;
  paintMonitor();
}

// CamTimerLeave checks the text against Form and returns the text to show. The box is rewritten
// only when that text differs.
void frmCamConfig::timerBoxLeft(CamTimer timer) {
  QLineEdit* box = timerBox(timer);
  const QString text = settings::CamTimerLeave(box->text(), timer, Form);
  if (text != box->text()) box->setText(text);
}

// This is the same refresh as Form_Activate, without reloading from the unit or changing which
// frames are visible.
void frmCamConfig::cmdCamDefault_Click() {
  Form = settings::kCamDefaults;
  selectMode();
  paintMonitor();
  const auto texts = settings::CamTimerTexts(Form);
  for (std::size_t i = 0; i < texts.size(); ++i) timerBoxes_[i]->setText(texts[i]);
}

void frmCamConfig::cmdChange_Click() {
  // A box still holding the focus (Change reached from the keyboard) is
  // checked as if it were left.
  for (CamTimer timer : kTimers)
    if (timerBox(timer)->hasFocus()) timerBoxLeft(timer);
  // All four box texts go through CamTimersFromTexts, including boxes never entered.
  std::array<QString, 4> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = timerBoxes_[i]->text();
  settings::CamTimersFromTexts(Form, texts);
  done(QDialog::Accepted);
  // PressCancel false marks the Change outcome, and CommitCamConfig then writes Form for
  // ChannelSelect.
  PressCancel = false;
  settings::CommitCamConfig(s_, ChannelSelect, Form);
}

// Nothing is written to the state. Form keeps its edits until the next activation reloads it.
void frmCamConfig::cmdCancel_Click() {
  done(QDialog::Rejected);
  PressCancel = true;
}
