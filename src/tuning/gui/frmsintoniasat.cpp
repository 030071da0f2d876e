/*
 * Runs the satellite input dialog: two picker grids of satellites and their transponders backed by
 * picker_, plus frequency, symbol rate, LNB power, oscillator, 22 kHz tone and DiSEqC port.
 * Handlers follow one order: Gather copies the widgets into form_, picker_ or a tuning function
 * changes form_, Render rewrites the grids and ShowForm writes form_ back. The rendering_ and
 * dialogActive_ flags stop the grid handlers while rows are rewritten or the dialog is inactive.
 * Choosing no LNB power starts a timer that flashes that option red.
 */
#include "tuning/gui/frmsintoniasat.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "app/filehelpers.h"
#include "ui/kit/flexgrid.h"
#include "tuning/gui/tuninglayout.h"

namespace {
// Each tick flips the colour, so one red-and-plain cycle takes one second.
constexpr int kBlinkMs = 500;

QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QGroupBox* Frame(QWidget* parent, const QString& name, const QString& title = QString()) {
  auto* frame = new QGroupBox(title, parent);
  frame->setObjectName(name);
  return frame;
}

// Checks the option of `id` from code, or none for -1, raising no signal.
void Select(QButtonGroup* group, int id) {
  const QSignalBlocker quiet(group);
  if (QAbstractButton* b = group->button(id)) {
    b->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
  // the buttons are cleared and then restored.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}
}  // namespace

frmSintoniaSAT::frmSintoniaSAT(AppState& state)
    : TuningDialogBase(state, QStringLiteral("frmSintoniaSAT"), QStringLiteral("cmdTuneSAT"),
                       QStringLiteral("cmdCancelSAT")) {
  lblSatellites_ = kit::PlainLabel(this, QStringLiteral("lblSatellites"));
  lblMuxes_ = kit::PlainLabel(this, QStringLiteral("lblMuxes"));
  // Two columns for the satellites and four for the transponders, matching the header cells that
  // RefreshLanguage writes.
  gridSatellites_ = tuninglayout::PickerGrid(this, QStringLiteral("gridSatellites"), 2);
  gridMuxes_ = tuninglayout::PickerGrid(this, QStringLiteral("gridMuxes"), 4);
  tuninglayout::CodeNameColumns(gridSatellites_);
  tuninglayout::EvenColumns(gridMuxes_);

  const auto boxes = tuning::SatelliteInputBoxes();
  frameLNBFrequency_ = Frame(this, QStringLiteral("frameLNBFrequency"), QStringLiteral("Transponder Setup"));
  lblFrequency_ = kit::PlainLabel(frameLNBFrequency_, QStringLiteral("lblFrequency"));
  txtFrequecySat_ = AddBox(QStringLiteral("txtFrequecySat"), boxes, u"txtFrequecySat");
  lblSymbolRate_ = kit::PlainLabel(frameLNBFrequency_, QStringLiteral("lblSymbolRate"));
  txtSymbolRate_ = AddBox(QStringLiteral("txtSymbolRate"), boxes, u"txtSymbolRate");
  // The frequency's bounds follow the oscillator selected when the box is left.
  kit::TextBoxFilter* frequency = kit::TextBoxFilter::Of(txtFrequecySat_);
  // The kit filter already holds the rule's fixed bounds; its setup is copied, given the callback
  // and set back.
  kit::BoxSetup boxSetup = frequency->Setup();
  boxSetup.boundsAtLeave = [this]() -> std::optional<kit::BoxBounds> {
    // Read each time the box is left, so changing the oscillator after typing still decides the
    // clamp.
    const tuning::FrequencyBounds b = tuning::SatelliteFrequencyBounds(LnbOscillatorOfCode(oscillator_->checkedId()));
    return kit::BoxBounds{double(b.min), double(b.max)};
  };
  frequency->SetSetup(boxSetup);
  auto* setup = new QGridLayout(frameLNBFrequency_);
  setup->addWidget(lblFrequency_, 0, 0);
  setup->addWidget(txtFrequecySat_, 0, 1);
  setup->addWidget(kit::PlainLabel(frameLNBFrequency_, QStringLiteral("lblFrequencyUnit")), 0, 2);
  setup->addWidget(lblSymbolRate_, 1, 0);
  setup->addWidget(txtSymbolRate_, 1, 1);
  setup->addWidget(kit::PlainLabel(frameLNBFrequency_, QStringLiteral("lblSymbolRateUnit")), 1, 2);
  // No pointer is kept to the unit labels, so they are found again by name.
  findChild<QLabel*>(QStringLiteral("lblFrequencyUnit"))->setText(QStringLiteral("MHz"));
  findChild<QLabel*>(QStringLiteral("lblSymbolRateUnit"))->setText(QStringLiteral("Ksym/s"));

  frameLNBPower_ = Frame(this, QStringLiteral("frameLNBPower"));
  lnbPower_ = new QButtonGroup(this);
  auto* power = new QVBoxLayout(frameLNBPower_);
  // The order {1, 0, 2} is only the top-to-bottom order; the id and the array index are the
  // option's number, so optLNBPower_[i] is the button whose id is i.
  for (int i : {1, 0, 2}) {
    auto* option = new QRadioButton(frameLNBPower_);
    option->setObjectName(Indexed("optLNBPower", i));
    lnbPower_->addButton(option, i);
    optLNBPower_[static_cast<std::size_t>(i)] = option;
    power->addWidget(option);
  }
  // The option's background is painted only with auto-fill on, which the red flash needs.
  optLNBPower_[tuning::kNoLnbPower]->setAutoFillBackground(true);

  frmLNBBand_ = Frame(this, QStringLiteral("frmLNBBand"));
  lbl22KHzTone_ = kit::PlainLabel(frmLNBBand_, QStringLiteral("lbl22KHzTone"));
  chk22KHzTone_ = new QCheckBox(frmLNBBand_);
  chk22KHzTone_->setObjectName(QStringLiteral("chk22KHzTone"));
  frameOscillator_ = Frame(frmLNBBand_, QStringLiteral("frameOscillator"));
  oscillator_ = new QButtonGroup(this);
  auto* osc = new QVBoxLayout(frameOscillator_);
  // The options' control names number them 5150, 9750, 10600 and are made in
  // that order; a button's id is its oscillator's code, and the frame lists
  // them in code order.
  struct OscillatorOption {
    LnbOscillator oscillator;
    const char* text;
  };
  constexpr OscillatorOption kOscillatorOptions[] = {{LnbOscillator::Mhz5150, "  5150 MHz"},
                                                     {LnbOscillator::Mhz9750, "  9750 MHz"},
                                                     {LnbOscillator::Mhz10600, "10600 MHz"}};
  for (int i = 0; i < 3; ++i) {
    const OscillatorOption& o = kOscillatorOptions[i];
    auto* option = new QRadioButton(QString::fromLatin1(o.text), frameOscillator_);
    option->setObjectName(Indexed("optOscillator", i));
    oscillator_->addButton(option, CodeOf(o.oscillator));
    optOscillator_[CodeOf(o.oscillator)] = option;
  }
  // Added by code rather than in creation order, since optOscillator_ is indexed by code.
  for (QRadioButton* option : optOscillator_) osc->addWidget(option);
  auto* band = new QGridLayout(frmLNBBand_);
  band->addWidget(lbl22KHzTone_, 0, 0);
  band->addWidget(chk22KHzTone_, 0, 1);
  band->addWidget(frameOscillator_, 1, 0, 1, 2);

  frmDiseqc_ = Frame(this, QStringLiteral("frmDiseqc"), QStringLiteral("DiSEqC"));
  diseqc_ = new QButtonGroup(this);
  auto* ports = new QHBoxLayout(frmDiseqc_);
  const char* portTexts[] = {"OFF", "A", "B", "C", "D"};
  // Id 0 is OFF, and ids 1 to 4 are ports A to D.
  for (int i = 0; i < 5; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(portTexts[i]), frmDiseqc_);
    option->setObjectName(Indexed("optDiseqc", i));
    diseqc_->addButton(option, i);
    optDiseqc_[static_cast<std::size_t>(i)] = option;
    ports->addWidget(option);
  }

  timerBlink_ = new QTimer(this);
  timerBlink_->setObjectName(QStringLiteral("TimerBlink"));
  // Left stopped; optLNBPower_Click starts it.
  timerBlink_->setInterval(kBlinkMs);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(tuninglayout::GridsSideBySide(lblSatellites_, gridSatellites_, lblMuxes_, gridMuxes_));
  auto* settings = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(frameLNBFrequency_);
  left->addWidget(frmDiseqc_);
  settings->addLayout(left);
  settings->addWidget(frameLNBPower_);
  settings->addWidget(frmLNBBand_);
  settings->addStretch(1);
  settings->addLayout(tuninglayout::Buttons(TuneButton(), CancelButton()));
  outer->addLayout(settings);
  // The dialog takes the layout's size and cannot be resized.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  connect(gridSatellites_, &kit::FlexGrid::RowColChange, this, &frmSintoniaSAT::gridSatellites_RowColChange);
  connect(gridMuxes_, &kit::FlexGrid::RowColChange, this, &frmSintoniaSAT::gridMuxes_RowColChange);
  connect(gridMuxes_, &kit::FlexGrid::Click, this, &frmSintoniaSAT::gridMuxes_Click);
  connect(lnbPower_, &QButtonGroup::idClicked, this, &frmSintoniaSAT::optLNBPower_Click);
  connect(oscillator_, &QButtonGroup::idClicked, this, &frmSintoniaSAT::optOscillator_Click);
  connect(timerBlink_, &QTimer::timeout, this, &frmSintoniaSAT::TimerBlink_Timer);
}

void frmSintoniaSAT::Form_Load() {
  // Loads the transponder lists from the ini path, with the language and separator, before any
  // record is opened.
  picker_.Load(s_.TransponderIniPath, s_.LanguageCode, s_.DecimalSeparator);
  Render();
  // While this flag is false, the grid handlers return at once.
  dialogActive_ = false;
}

void frmSintoniaSAT::ActivateTuning() {
  form_ = picker_.Open(s_, ChannelSelect);
  Render();
  ShowForm();
  // The option the record selects runs its handler, starting or stopping the warning.
  optLNBPower_Click(form_.LnbPower);
}

void frmSintoniaSAT::CommitTuning() {
  // The warning flashes for the eye only: a hidden dialog needs no timer, and
  // the next activation runs the option's handler, which starts it again.
  timerBlink_->stop();
  picker_.Close();
  // Gather runs whether or not the showing was cancelled, so form_ always holds the widgets' last
  // values.
  Gather();
  // A cancelled showing leaves the request, the saved rows and the name as they were.
  if (!PressCancel) tuning::CommitSatellite(s_, ChannelSelect, form_, picker_);
}

void frmSintoniaSAT::Render() {
  // While this is set, the RowColChange handlers return at once, so rewriting the grids cannot
  // feed back into picker_.
  rendering_ = true;
  tuninglayout::ShowRows(gridSatellites_, picker_.SatelliteRows(), picker_.SatelliteRow(), 0);
  tuninglayout::ShowRows(gridMuxes_, picker_.TransponderRows(), picker_.TransponderRow(), 0);
  rendering_ = false;
  // The header row and the muxes label are written after the rows; the label's text comes from
  // picker_, so it follows the picker's current selection.
  RefreshLanguage();
}

void frmSintoniaSAT::gridSatellites_RowColChange() {
  if (rendering_ || !dialogActive_) return;
  Gather();
  // The power handler reruns only when the satellite changed the power option, so an unchanged
  // choice keeps its flashing phase.
  const int before = form_.LnbPower;
  picker_.SetSatelliteCell(form_, gridSatellites_->Row(), gridSatellites_->Col());
  Render();
  ShowForm();
  if (form_.LnbPower != before) optLNBPower_Click(form_.LnbPower);
}

void frmSintoniaSAT::gridMuxes_RowColChange() {
  if (rendering_ || !dialogActive_) return;
  Gather();
  picker_.SetTransponderCell(form_, gridMuxes_->Row(), gridMuxes_->Col());
  Render();
  ShowForm();
  // A transponder change always reruns the power handler, which restarts the flash even when the
  // option stays the same.
  optLNBPower_Click(form_.LnbPower);
}

void frmSintoniaSAT::gridMuxes_Click() {
  if (rendering_ || !dialogActive_) return;
  Gather();
  picker_.ClickTransponder(form_);
  ShowForm();
  optLNBPower_Click(form_.LnbPower);
}

// Stores the choice and resets the background to plain; with no power chosen, the first tick 500
// ms later turns it red.
void frmSintoniaSAT::optLNBPower_Click(int index) {
  form_.LnbPower = index;
  if (index == tuning::kNoLnbPower)
    timerBlink_->start();
  else
    timerBlink_->stop();
  SetNoLnbPowerBack(false);
}

void frmSintoniaSAT::optOscillator_Click(int code) {
  Gather();
  // SelectOscillator may rewrite other parts of form_, so ShowForm shows all of them again.
  tuning::SelectOscillator(form_, LnbOscillatorOfCode(code));
  ShowForm();
}

void frmSintoniaSAT::TimerBlink_Timer() { SetNoLnbPowerBack(!red_); }

void frmSintoniaSAT::SetNoLnbPowerBack(bool red) {
  red_ = red;
  QRadioButton* option = optLNBPower_[tuning::kNoLnbPower];
  // Starts from the option's own palette so its other roles are kept.
  QPalette palette = option->palette();
  // The filled background is the button's own role; the style draws the
  // circle from the others, so the red shows whole and with the focus too.
  palette.setColor(option->backgroundRole(), red ? QColor(255, 0, 0) : this->palette().color(QPalette::Button));
  option->setPalette(palette);
}

// Reads back the colour SetNoLnbPowerBack last set: red during the red half of a flash, otherwise
// the dialog's button colour.
QColor frmSintoniaSAT::NoLnbPowerBackColor() const {
  const QRadioButton* option = optLNBPower_[tuning::kNoLnbPower];
  return option->palette().color(option->backgroundRole());
}

void frmSintoniaSAT::Gather() {
  form_.FrequencyText = Text(txtFrequecySat_);
  form_.SymbolRateText = Text(txtSymbolRate_);
  // checkedId gives -1 when no option is checked.
  form_.LnbPower = lnbPower_->checkedId();
  form_.Oscillator = LnbOscillatorOfCode(oscillator_->checkedId());
  form_.Tone = chk22KHzTone_->isChecked();
  form_.Diseqc = diseqc_->checkedId();
}

void frmSintoniaSAT::ShowForm() {
  SetText(txtFrequecySat_, form_.FrequencyText);
  SetText(txtSymbolRate_, form_.SymbolRateText);
  Select(lnbPower_, form_.LnbPower);
  // A form with no oscillator clears all three options.
  Select(oscillator_, form_.Oscillator ? CodeOf(*form_.Oscillator) : -1);
  chk22KHzTone_->setChecked(form_.Tone);
  // With DiSEqC off, no port is shown checked and the ports are disabled, so a later Gather stores
  // -1 as the port.
  Select(diseqc_, form_.DiseqcEnabled ? form_.Diseqc : -1);
  for (QRadioButton* port : optDiseqc_) port->setEnabled(form_.DiseqcEnabled);
}

void frmSintoniaSAT::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblFrequency_->setText(GetLangString(lc, 16));
  lblSymbolRate_->setText(GetLangString(lc, 17));
  frmLNBBand_->setTitle(GetLangString(lc, 68));
  lbl22KHzTone_->setText(GetLangString(lc, 19));
  chk22KHzTone_->setText(GetLangString(lc, 61));
  frameOscillator_->setTitle(GetLangString(lc, 62));
  frameLNBPower_->setTitle(GetLangString(lc, 71));
  optLNBPower_[1]->setText(GetLangString(lc, 63));
  optLNBPower_[0]->setText(GetLangString(lc, 64));
  optLNBPower_[2]->setText(GetLangString(lc, 65));
  CancelButton()->setText(GetLangString(lc, 4));
  lblSatellites_->setText(GetLangString(lc, 66));
  gridSatellites_->SetTextMatrix(0, 0, GetLangString(lc, 69));
  gridSatellites_->SetTextMatrix(0, 1, GetLangString(lc, 70));
  lblMuxes_->setText(picker_.MuxesLabel(lc));
  const int headers[] = {16, 71, 17, 70};
  // The transponder headers reuse the language entries of the frequency and symbol-rate labels,
  // the power frame title and the satellite grid's second column.
  for (int c = 0; c < 4; ++c) gridMuxes_->SetTextMatrix(0, c, GetLangString(lc, headers[c]));
}
