/*
 * Builds and runs the apply dialog. The constructor lays out an input frame of five rows in
 * columns of three and an output frame of seven rows in columns of four, each with a step picture.
 * Below them come the service grid, a restore checkbox inside the output frame, and a bottom row
 * of Apply, status and Exit. run_ owns the apply and reaches the widgets through the
 * ConfigApplyView overrides at the end. RefreshLanguage sets the captions, then FillValues redraws
 * all three frames from the loaded record for the selected channel.
 */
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
#include "ui/kit/flexgrid.h"
#include "ui/widgets/iconlist.h"
#include "state/capabilities.h"


frmConfig::frmConfig(AppState& state, WaitClock& clock, std::function<bool()> linkUp)
    : ModalDialog(state, QStringLiteral("frmConfig"), Rules{.captionWithAppTitle = false}),
      run_(state, clock, *this, std::move(linkUp)) {
  auto* layout = new QVBoxLayout(this);

  input_ = configgui::AddRowsFrame(this, layout, QStringLiteral("frameInput"), QStringLiteral("lblTuner"), 5, 3,
                                   QStringLiteral("imgDVBS"));
  output_ = configgui::AddRowsFrame(this, layout, QStringLiteral("frameOutput"), QStringLiteral("lblModulator"), 7, 4,
                                    QStringLiteral("imgDVBT"));
  chkRestoreLcnTable_ = new QCheckBox(output_.box);
  chkRestoreLcnTable_->setObjectName(QStringLiteral("chkRestoreLcnTable"));
  // Grid row 4 across five columns, so the box spans the value columns and the picture's column 4.
  output_.grid->addWidget(chkRestoreLcnTable_, 4, 0, 1, 5);
  services_ = configgui::AddServiceFrame(this, layout);

  auto* bottom = new QHBoxLayout;
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdExit_ = kit::CommandButton(this, QStringLiteral("cmdExit"));
  lblStatus_ = kit::PlainLabel(this, QStringLiteral("lblStatus"));
  lblStatus_->setAlignment(Qt::AlignCenter);
  QFont statusFont = lblStatus_->font();
  statusFont.setBold(true);
  // The status text is bold and a fifth larger than the dialog's font, e.g. 10 pt becomes 12 pt.
  statusFont.setPointSizeF(statusFont.pointSizeF() * 1.2);
  lblStatus_->setFont(statusFont);
  lblStatus_->setMinimumWidth(400);
  bottom->addWidget(cmdApply_);
  bottom->addWidget(lblStatus_, 1);
  bottom->addWidget(cmdExit_);
  layout->addLayout(bottom);
  // With SetFixedSize the dialog takes its layout's size hint and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdApply_, &QPushButton::clicked, this, &frmConfig::cmdApply_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmConfig::cmdExit_Click);
}

frmConfig::~frmConfig() = default;

QString frmConfig::DesignCaption() const { return GetLangString(s_.LanguageCode, 90); }

void frmConfig::Form_Load() {
  // The loaded-configuration record starts afresh with the run's state, not
  // here: a window made when first needed leaves it as the run has it.
  configgui::SetUpServiceGrid(services_.grid, {4, 1, 1});
  lblStatus_->clear();
  ClearPictures();
  // Clearing the exit flag here and on activation makes PressExit() read false for each new
  // showing.
  run_.ClearExit();
}

void frmConfig::Form_Activate() {
  // The values are filled with the captions (RefreshLanguage), right after.
  chkRestoreLcnTable_->setChecked(false);
  // The run may have disabled Apply through SetApplyEnabled; each showing starts with it enabled.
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

// Goes through the same run_.PressExit() as the Exit button, but neither closes the dialog nor
// touches PressCancel.
void frmConfig::Form_Unload() { run_.PressExit(); }

void frmConfig::FillValues() {
  const LoadedConfigRecord& r = s_.LoadedConfig;
  // ChannelSelect 1 picks index 1 (channel B); any other value picks index 0.
  const size_t c = ChannelSelect == 1 ? 1 : 0;
  const configrows::Context ctx{s_.LanguageCode, s_.DecimalSeparator, s_.SoftwareVersion};
  configgui::ShowFrame(input_.box, input_.rows, configrows::InputFrame(r, s_.InputType[c], ctx));
  // Channel B of a two-input unit shows output B's own DVB-T frequency.
  const bool ownB = s_.HasTwinInput != 0 && c == 1 && OutputKindOf(s_.OutputType[c]) == OutputKind::Dvbt;
  configgui::ShowFrame(output_.box, output_.rows,
                       configrows::OutputFrame(r, s_.OutputType[c], configrows::OutputLayout::Apply,
                                               ownB ? r.OutFrequencyB : r.OutFrequency,
                                               ownB ? r.OutChannelNameB : r.OutChannelName, ctx));
  // Three columns, matching the grid from Form_Load; the viewer asks for two.
  configgui::FillServiceGrid(services_.grid, configrows::ServiceLines(r.Services, InHotelMode(s_),
                                                                    s_.ParentalEnabled != 0, 3, s_.LanguageCode));
}

void frmConfig::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  chkRestoreLcnTable_->setText(GetLangString(lc, 352));
  // Shown only in hotel mode; RestoreTicked still reads the hidden box, which Form_Activate leaves
  // unticked.
  chkRestoreLcnTable_->setVisible(InHotelMode(s_));
  configgui::ServiceCaptions(services_, lc);
  cmdApply_->setText(GetLangString(lc, 75));
  cmdExit_->setText(GetLangString(lc, 76));
  // ServiceCaptions sets only the first two headers, so the third is set here, after it.
  services_.grid->SetTextMatrix(0, 2, GetLangString(lc, 59));
  // Values and captions follow the language and the kinds shown.
  FillValues();
}

void frmConfig::cmdApply_Click() {
  // A click while an apply is running is ignored; lastOutcome_ changes only when Run returns.
  if (run_.Running()) return;
  lastOutcome_ = run_.Run(ChannelSelect);
}

void frmConfig::cmdExit_Click() {
  // PressExit comes before done(), so a Form_Deactivate reached while closing finds Exit pressed
  // and leaves PressCancel alone; it is set true afterwards.
  run_.PressExit();
  done(QDialog::Rejected);
  PressCancel = true;
}

void frmConfig::ClearPictures() {
  // Picture 0 means none: both labels get an empty pixmap.
  SetInputPicture(0);
  SetOutputPicture(0);
}

void frmConfig::SetStatus(const QString& text) { lblStatus_->setText(text); }
void frmConfig::AppendStatus(const QString& text) { lblStatus_->setText(lblStatus_->text() + text); }

void frmConfig::SetInputPicture(int16_t picture) {
  inputPicture_ = picture;
  // A nonzero number is looked up in IconList at the screen's pixel ratio and kept for
  // InputPicture().
  input_.picture->setPixmap(picture ? IconList::Pixmap(picture, devicePixelRatioF()) : QPixmap());
}

void frmConfig::SetOutputPicture(int16_t picture) {
  outputPicture_ = picture;
  output_.picture->setPixmap(picture ? IconList::Pixmap(picture, devicePixelRatioF()) : QPixmap());
}

void frmConfig::MarkService(int row, ServiceMark mark, const QString& text) {
  // Rows past the grid's end are ignored, e.g. a grid of 10 rows takes rows up to 9.
  if (row >= services_.grid->Rows()) return;
  services_.grid->SetTextMatrix(row, 2, text);
  switch (mark) {
    // Pending sets black and returns before the bold step; Added, Already and Refused colour the
    // cell green, blue or red and make it bold.
    case ServiceMark::Pending: services_.grid->SetCellForeColor(row, 2, QColor(0, 0, 0)); return;
    case ServiceMark::Added: services_.grid->SetCellForeColor(row, 2, QColor(0, 255, 0)); break;
    case ServiceMark::Already: services_.grid->SetCellForeColor(row, 2, QColor(0, 0, 255)); break;
    case ServiceMark::Refused: services_.grid->SetCellForeColor(row, 2, QColor(255, 0, 0)); break;
  }
  services_.grid->SetCellBold(row, 2, true);
}

void frmConfig::ScrollToRow(int row) {
  // Rows past the end leave the scroll position unchanged.
  if (row < services_.grid->Rows()) services_.grid->SetTopRow(row);
}

void frmConfig::SetApplyEnabled(bool enabled) { cmdApply_->setEnabled(enabled); }
bool frmConfig::RestoreTicked() const { return chkRestoreLcnTable_->isChecked(); }
