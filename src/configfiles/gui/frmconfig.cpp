#include "configfiles/gui/frmconfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/filehelpers.h"
#include "configfiles/configrows.h"
#include "configfiles/gui/configframes.h"
#include "mainwindow/kit/flexgrid.h"
#include "mainwindow/widgets/iconlist.h"
#include "state/capabilities.h"


frmConfig::frmConfig(AppState& state, WaitClock& clock, std::function<bool()> linkUp)
    : ModalDialog(state, QStringLiteral("frmConfig"), Rules{.captionWithAppTitle = false}),
      run_(state, clock, *this, std::move(linkUp)) {
  auto* layout = new QVBoxLayout(this);

  frameInput_ = new QGroupBox(this);
  frameInput_->setObjectName(QStringLiteral("frameInput"));
  auto* inputGrid = new QGridLayout(frameInput_);
  imgDVBS_ = new QLabel(frameInput_);
  imgDVBS_->setObjectName(QStringLiteral("imgDVBS"));
  imgDVBS_->setFixedSize(IconList::kSize * 2, IconList::kSize * 2);
  imgDVBS_->setAlignment(Qt::AlignCenter);
  imgDVBS_->setTextFormat(Qt::PlainText);
  inputGrid->addWidget(imgDVBS_, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
  inputRows_ = configgui::AddRows(frameInput_, inputGrid, QStringLiteral("lblTuner"), 5, 3);
  inputGrid->setColumnStretch(1, 1);
  inputGrid->setColumnStretch(3, 1);
  layout->addWidget(frameInput_);

  frameOutput_ = new QGroupBox(this);
  frameOutput_->setObjectName(QStringLiteral("frameOutput"));
  auto* outputGrid = new QGridLayout(frameOutput_);
  imgDVBT_ = new QLabel(frameOutput_);
  imgDVBT_->setObjectName(QStringLiteral("imgDVBT"));
  imgDVBT_->setFixedSize(IconList::kSize * 2, IconList::kSize * 2);
  imgDVBT_->setAlignment(Qt::AlignCenter);
  imgDVBT_->setTextFormat(Qt::PlainText);
  outputGrid->addWidget(imgDVBT_, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
  outputRows_ = configgui::AddRows(frameOutput_, outputGrid, QStringLiteral("lblModulator"), 7, 4);
  chkRestoreLcnTable_ = new QCheckBox(frameOutput_);
  chkRestoreLcnTable_->setObjectName(QStringLiteral("chkRestoreLcnTable"));
  outputGrid->addWidget(chkRestoreLcnTable_, 4, 0, 1, 5);
  outputGrid->setColumnStretch(1, 1);
  outputGrid->setColumnStretch(3, 1);
  layout->addWidget(frameOutput_);

  for (int k = 0; k < 5; ++k) {
    lblTuner_[static_cast<size_t>(k)] = inputRows_[static_cast<size_t>(k)].value;
    lblTunerIndex_[static_cast<size_t>(k)] = inputRows_[static_cast<size_t>(k)].caption;
  }
  for (int k = 0; k < 7; ++k) {
    lblModulator_[static_cast<size_t>(k)] = outputRows_[static_cast<size_t>(k)].value;
    lblModulatorIndex_[static_cast<size_t>(k)] = outputRows_[static_cast<size_t>(k)].caption;
  }

  frameService_ = new QGroupBox(this);
  frameService_->setObjectName(QStringLiteral("frameService"));
  auto* serviceLayout = new QVBoxLayout(frameService_);
  gridService_ = new kit::FlexGrid(frameService_);
  gridService_->setObjectName(QStringLiteral("gridService"));
  gridService_->setFixedSize(640, 200);
  serviceLayout->addWidget(gridService_);
  layout->addWidget(frameService_);

  auto* bottom = new QHBoxLayout;
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdExit_ = kit::CommandButton(this, QStringLiteral("cmdExit"));
  lblStatus_ = kit::PlainLabel(this, QStringLiteral("lblStatus"));
  lblStatus_->setAlignment(Qt::AlignCenter);
  QFont statusFont = lblStatus_->font();
  statusFont.setBold(true);
  statusFont.setPointSizeF(statusFont.pointSizeF() * 1.2);
  lblStatus_->setFont(statusFont);
  lblStatus_->setMinimumWidth(400);
  bottom->addWidget(cmdApply_);
  bottom->addWidget(lblStatus_, 1);
  bottom->addWidget(cmdExit_);
  layout->addLayout(bottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdApply_, &QPushButton::clicked, this, &frmConfig::cmdApply_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmConfig::cmdExit_Click);
}

frmConfig::~frmConfig() = default;

QString frmConfig::DesignCaption() const { return GetLangString(s_.LanguageCode, 90); }

void frmConfig::Form_Load() {
  // The record starts from zero; its lists stay as they are.
  auto& r = s_.LoadedConfig;
  auto services = std::move(r.Services);
  auto audio = std::move(r.CamAudio);
  r = LoadedConfigRecord{};
  r.Services = std::move(services);
  r.CamAudio = std::move(audio);
  configgui::SetUpServiceGrid(gridService_, {4, 1, 1});
  lblStatus_->clear();
  ClearPictures();
  run_.ClearExit();
}

void frmConfig::Form_Activate() {
  // The values are filled with the captions (RefreshLanguage), right after.
  chkRestoreLcnTable_->setChecked(false);
  cmdApply_->setEnabled(true);
  lblStatus_->clear();
  ClearPictures();
  run_.ClearExit();
}

// Hidden by anything but Exit: reported as not cancelled. Exit has already
// said it was.
void frmConfig::Form_Deactivate() {
  if (!run_.ExitPressed()) PressCancel = false;
}

void frmConfig::Form_Unload() { run_.PressExit(); }

void frmConfig::FillValues() {
  const LoadedConfigRecord& r = s_.LoadedConfig;
  const size_t c = ChannelSelect == 1 ? 1 : 0;
  const configrows::Context ctx{s_.LanguageCode, s_.DecimalSeparator, s_.SoftwareVersion};
  configgui::ShowFrame(frameInput_, inputRows_, configrows::InputFrame(r, s_.InputType[c], ctx));
  // Channel B of a two-input unit shows output B's own DVB-T frequency.
  const bool ownB = s_.HasTwinInput != 0 && c == 1 && OutputKindOf(s_.OutputType[c]) == OutputKind::Dvbt;
  configgui::ShowFrame(frameOutput_, outputRows_,
                       configrows::OutputFrame(r, s_.OutputType[c], configrows::OutputLayout::Apply,
                                               ownB ? r.OutFrequencyB : r.OutFrequency,
                                               ownB ? r.OutChannelNameB : r.OutChannelName, ctx));
  configgui::FillServiceGrid(gridService_, configrows::ServiceLines(r.Services, InHotelMode(s_),
                                                                    s_.ParentalEnabled != 0, 3, s_.LanguageCode));
}

void frmConfig::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  chkRestoreLcnTable_->setText(GetLangString(lc, 352));
  chkRestoreLcnTable_->setVisible(InHotelMode(s_));
  frameService_->setTitle(GetLangString(lc, 74));
  cmdApply_->setText(GetLangString(lc, 75));
  cmdExit_->setText(GetLangString(lc, 76));
  gridService_->SetTextMatrix(0, 0, GetLangString(lc, 78));
  gridService_->SetTextMatrix(0, 1, GetLangString(lc, 79));
  gridService_->SetTextMatrix(0, 2, GetLangString(lc, 59));
  // Values and captions follow the language and the kinds shown.
  FillValues();
}

void frmConfig::cmdApply_Click() {
  if (run_.Running()) return;
  lastOutcome_ = run_.Run(ChannelSelect);
}

void frmConfig::cmdExit_Click() {
  run_.PressExit();
  done(QDialog::Rejected);
  PressCancel = true;
}

void frmConfig::ClearPictures() {
  SetInputPicture(0);
  SetOutputPicture(0);
}

void frmConfig::SetStatus(const QString& text) { lblStatus_->setText(text); }
void frmConfig::AppendStatus(const QString& text) { lblStatus_->setText(lblStatus_->text() + text); }

void frmConfig::SetInputPicture(int16_t picture) {
  inputPicture_ = picture;
  imgDVBS_->setPixmap(picture ? IconList::Pixmap(picture, devicePixelRatioF()) : QPixmap());
}

void frmConfig::SetOutputPicture(int16_t picture) {
  outputPicture_ = picture;
  imgDVBT_->setPixmap(picture ? IconList::Pixmap(picture, devicePixelRatioF()) : QPixmap());
}

void frmConfig::MarkService(int row, ServiceMark mark, const QString& text) {
  if (row >= gridService_->Rows()) return;
  gridService_->SetTextMatrix(row, 2, text);
  switch (mark) {
    case ServiceMark::Pending: gridService_->SetCellForeColor(row, 2, QColor(0, 0, 0)); return;
    case ServiceMark::Added: gridService_->SetCellForeColor(row, 2, QColor(0, 255, 0)); break;
    case ServiceMark::Already: gridService_->SetCellForeColor(row, 2, QColor(0, 0, 255)); break;
    case ServiceMark::Refused: gridService_->SetCellForeColor(row, 2, QColor(255, 0, 0)); break;
  }
  gridService_->SetCellBold(row, 2, true);
}

void frmConfig::ScrollToRow(int row) {
  if (row < gridService_->Rows()) gridService_->SetTopRow(row);
}

void frmConfig::SetApplyEnabled(bool enabled) { cmdApply_->setEnabled(enabled); }
bool frmConfig::RestoreTicked() const { return chkRestoreLcnTable_->isChecked(); }
