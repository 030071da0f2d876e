/*
 * Builds the working-mode dialog: two input panels, a pipe area between them and the output frame,
 * and the matrix and modulator selectors with Apply and Exit. Each activation loads Twin, Matrix
 * and Modulator from the application state, draws the live picture once and starts the refresh
 * timer. Every tick passes the current form to ComputeWorkingModeStatus, and ApplyView copies the
 * resulting view into the widgets, changing a label only when its text differs. Apply stops the
 * timer, closes the dialog as accepted and commits the form, while Exit and deactivation only stop
 * the timer. Pipe geometry is recomputed after each view, resize and show, because it follows the
 * centres of the input frames.
 */
#include "settings/frmworkingmode.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/ledbar.h"
#include "ui/widgets/ledround.h"
#include "ui/widgets/pipe.h"
#include "settings/settingswidgets.h"

using namespace settings;

namespace {
// Period of the live refresh in milliseconds, handed to the QtStepTimer the constructor installs.
constexpr int kRefreshMs = 200;
// Fixed width of the pipe area column; PlacePipes splits it in half where the twin pipes meet.
constexpr int kPipeAreaWidth = 56;
// Height of the horizontal pipes and width of the vertical one; half of it centres each pipe on an
// input frame's middle.
constexpr int kPipeThickness = 10;
// Side of the square junction boxes drawn where the twin pipes meet.
constexpr int kJunctionSide = 14;

// Colours of the three bar sections, set on every level and quality bar built in MakeInputPanel.
const QColor kBarLow(211, 63, 58);
const QColor kBarMid(232, 160, 32);
const QColor kBarHigh(46, 158, 82);

// A plain label with the object name that captions and status updates look it up by, optionally
// with preset text.
QLabel* value(QWidget* parent, const QString& name, const QString& text = {}) {
  QLabel* l = kit::PlainLabel(parent, name);
  l->setText(text);
  return l;
}

// Copies a scale onto a bar: the position range and the two section ends that divide the bar into
// its three colours.
void applyScale(LedBar* bar, const display::BarScale& scale) {
  bar->SetPositionMin(scale.min);
  bar->SetPositionMax(scale.max);
  bar->SetSectionEnd1(scale.sectionEnd1);
  bar->SetSectionEnd2(scale.sectionEnd2);
}
}  // namespace

frmWorkingMode::frmWorkingMode(AppState& state)
    : ModalDialog(state, QStringLiteral("frmWorkingMode"), Rules{.captionWithAppTitle = false}) {
  // The timer is installed first so that it is parented to the dialog and wired to
  // TimerRefresh_Timer before anything can tick.
  SetRefreshTimer(std::make_unique<QtStepTimer>(kRefreshMs));

  // Object names carry the letter, so captions and visibility flags for input A and input B reach
  // the right panel.
  inputs_[0] = MakeInputPanel(QStringLiteral("A"));
  inputs_[1] = MakeInputPanel(QStringLiteral("B"));

  // The pipe area has no layout; its pipes and junction boxes are placed by hand in PlacePipes.
  pipeArea_ = new QWidget(this);
  pipeArea_->setObjectName(QStringLiteral("pipeArea"));
  pipeArea_->setFixedWidth(kPipeAreaWidth);
  // For each input, one full-width pipe for the single routing and one junction box for the twin
  // routing.
  for (int i = 0; i < 2; ++i) {
    pipeSingle_[static_cast<std::size_t>(i)] = new Pipe(Qt::Horizontal, pipeArea_);
    pipeSingle_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("pipeSingle(%1)").arg(i));
    auto* junction = new QFrame(pipeArea_);
    junction->setObjectName(QStringLiteral("shapeTwin(%1)").arg(i));
    junction->setFrameShape(QFrame::Box);
    junction->setAutoFillBackground(true);
    QPalette p = junction->palette();
    p.setColor(QPalette::Window, QColor(91, 141, 184));
    p.setColor(QPalette::WindowText, QColor(55, 71, 79));
    junction->setPalette(p);
    shapeTwin_[static_cast<std::size_t>(i)] = junction;
  }
  // Indices 0 to 2 are horizontal halves (A left, A right, B left) and index 3 is the vertical
  // pipe joining A's row to B's row, as PlacePipes lays them out.
  for (int i = 0; i < 4; ++i) {
    pipeTwin_[static_cast<std::size_t>(i)] = new Pipe(i == 3 ? Qt::Vertical : Qt::Horizontal, pipeArea_);
    pipeTwin_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("pipeTwin(%1)").arg(i));
  }

  frmOutput_ = Frame(this, QStringLiteral("frmOutput"));
  imgOutput_ = new PictureBox(frmOutput_, QStringLiteral("imgOutput"), PictureList::WorkingMode);
  imgOutput_->setMinimumSize(136, 70);
  // A group box holding a channel label and a frequency label; ApplyView and Form_Load later find
  // these labels by their names.
  auto channelFrame = [this](const QString& frame, const QString& channel, const QString& frequency) {
    QGroupBox* f = Frame(frmOutput_, frame);
    auto* g = new QVBoxLayout(f);
    g->addWidget(value(f, channel));
    g->addWidget(value(f, frequency));
    return f;
  };
  frmTwin_[0] = channelFrame(QStringLiteral("frmTwin(0)"), QStringLiteral("lblTwinChannelA"), QStringLiteral("lblTwinFrequencyA"));
  frmTwin_[1] = channelFrame(QStringLiteral("frmTwin(1)"), QStringLiteral("lblTwinChannelB"), QStringLiteral("lblTwinFrequencyB"));
  frmSingle_ = channelFrame(QStringLiteral("frmSingle"), QStringLiteral("lblSingleChannel"), QStringLiteral("lblSingleFrequency"));
  lblMaxBitrateInfo_ = value(frmOutput_, QStringLiteral("lblMaxBitrate_info"));
  lblMaxBitrateInfo_->setWordWrap(true);
  auto* line = new QFrame(frmOutput_);
  line->setObjectName(QStringLiteral("lblMaxBitrate_line"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  lblMaxBitrateLine_ = line;
  // Placeholder until a tick supplies the maximum bitrate text.
  lblMaxBitrate_ = value(frmOutput_, QStringLiteral("lblMaxBitrate"), QStringLiteral("XX.XXX Mbit/s"));
  QFont big = lblMaxBitrate_->font();
  big.setBold(true);
  lblMaxBitrate_->setFont(big);
  lblMaxBitrate_->setAlignment(Qt::AlignCenter);

  auto* out = new QVBoxLayout(frmOutput_);
  out->addWidget(imgOutput_, 0, Qt::AlignHCenter);
  auto* twins = new QHBoxLayout;
  twins->addWidget(frmTwin_[0]);
  twins->addWidget(frmTwin_[1]);
  out->addLayout(twins);
  out->addWidget(frmSingle_);
  out->addStretch(1);
  out->addWidget(lblMaxBitrateInfo_);
  out->addWidget(lblMaxBitrateLine_);
  out->addWidget(lblMaxBitrate_);

  frmSelectMode_ = Frame(this, QStringLiteral("frmSelectMode"));
  cmbWorkingMode_ = DropDown(frmSelectMode_, QStringLiteral("cmbWorkingMode"));
  (new QVBoxLayout(frmSelectMode_))->addWidget(cmbWorkingMode_);
  frmSelectModulator_ = Frame(this, QStringLiteral("frmSelectModulator"));
  cmbWorkingModulator_ = DropDown(frmSelectModulator_, QStringLiteral("cmbWorkingModulator"));
  (new QVBoxLayout(frmSelectModulator_))->addWidget(cmbWorkingModulator_);
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdExit_ = kit::CommandButton(this, QStringLiteral("cmdExit"));

  // Inputs stack in column 0, while the pipe area and the output frame span both input rows in
  // columns 1 and 2. With no horizontal spacing the pipe area touches the frames on both sides,
  // and the bottom row spans all three columns.
  auto* grid = new QGridLayout(this);
  grid->addWidget(inputs_[0].frame, 0, 0);
  grid->addWidget(inputs_[1].frame, 1, 0);
  grid->addWidget(pipeArea_, 0, 1, 2, 1);
  grid->addWidget(frmOutput_, 0, 2, 2, 1);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(8);
  grid->setColumnMinimumWidth(2, 250);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  bottom->addWidget(frmSelectMode_);
  bottom->addWidget(frmSelectModulator_);
  bottom->addStretch(1);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdApply_);
  buttons->addWidget(cmdExit_);
  bottom->addLayout(buttons);
  grid->addLayout(bottom, 2, 0, 1, 3);
  // One size whatever the unit shows, so the window stays where it was
  // centred: that of everything shown, with room for longer captions.
  constexpr int kSlackWidth = 60;
  constexpr int kSlackHeight = 16;
  // For example, a size hint of 600 by 400 gives a fixed 660 by 416.
  setFixedSize(sizeHint() + QSize(kSlackWidth, kSlackHeight));

  // activated is emitted only for user picks, so selections made by SelectQuietly or Form_Activate
  // do not reach these handlers.
  connect(cmbWorkingMode_, &QComboBox::activated, this, &frmWorkingMode::cmbWorkingMode_Click);
  connect(cmbWorkingModulator_, &QComboBox::activated, this, &frmWorkingMode::cmbWorkingModulator_Click);
  connect(cmdApply_, &QPushButton::clicked, this, &frmWorkingMode::cmdApply_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmWorkingMode::cmdExit_Click);
}

frmWorkingMode::~frmWorkingMode() = default;

// Takes ownership of the timer and drops any previous one. A QtStepTimer's Qt timer is parented to
// the dialog, and every tick runs TimerRefresh_Timer.
void frmWorkingMode::SetRefreshTimer(std::unique_ptr<StepTimer> timer) {
  timerRefresh_ = std::move(timer);
  if (auto* qt = dynamic_cast<QtStepTimer*>(timerRefresh_.get())) qt->Timer().setParent(this);
  timerRefresh_->onTick = [this] { TimerRefresh_Timer(); };
}

// Grid rows: 0 holds the picture, lock LED and lock label; rows 1 to 5 hold the tuner rows; 6 the
// level bar; 7 the quality bar; 8 the bitrate, which starts as "-". Column 0 holds the index
// labels that get captions, and column 1 holds the values.
frmWorkingMode::InputPanel frmWorkingMode::MakeInputPanel(const QString& letter) {
  InputPanel p;
  p.frame = Frame(this, QStringLiteral("frmInput") + letter);
  QWidget* f = p.frame;
  auto* g = new QGridLayout(f);
  g->setVerticalSpacing(2);
  p.picture = new PictureBox(f, QStringLiteral("imgInput") + letter, PictureList::WorkingMode);
  p.locked = new LedRound(f);
  p.locked->setObjectName(QStringLiteral("ledTunerLocked_") + letter);
  p.locked->setFixedSize(16, 16);
  auto* lockRow = new QHBoxLayout;
  lockRow->addWidget(p.picture);
  lockRow->addStretch(1);
  lockRow->addWidget(p.locked);
  lockRow->addWidget(value(f, QStringLiteral("lblLockSat_") + letter));
  g->addLayout(lockRow, 0, 0, 1, 2);
  // Only the value labels are kept in rows for ApplyInput; the index labels are named for
  // inputCaptions and are reached by name.
  for (int r = 0; r < 5; ++r) {
    g->addWidget(value(f, QStringLiteral("lblTuner%1_%2_Index").arg(r + 1).arg(letter)), r + 1, 0);
    p.rows[static_cast<std::size_t>(r)] = value(f, QStringLiteral("lblTuner%1_%2").arg(r + 1).arg(letter));
    g->addWidget(p.rows[static_cast<std::size_t>(r)], r + 1, 1);
  }
  auto bar = [&](const QString& name) {
    auto* b = new LedBar(f);
    b->setObjectName(name);
    b->setMinimumHeight(12);
    b->setMinimumWidth(120);
    b->SetSectionColor1(kBarLow);
    b->SetSectionColor2(kBarMid);
    b->SetSectionColor3(kBarHigh);
    return b;
  };
  g->addWidget(value(f, QStringLiteral("lblLevel_") + letter), 6, 0);
  p.level = bar(QStringLiteral("ledLevel_") + letter);
  g->addWidget(p.level, 6, 1);
  g->addWidget(value(f, QStringLiteral("lblQuality_") + letter), 7, 0);
  p.quality = bar(QStringLiteral("ledQuality_") + letter);
  g->addWidget(p.quality, 7, 1);
  g->addWidget(value(f, QStringLiteral("lblInputBitrateInput_%1_index").arg(letter)), 8, 0);
  p.bitrate = value(f, QStringLiteral("lblInputBitrateInput_") + letter, QStringLiteral("-"));
  g->addWidget(p.bitrate, 8, 1);
  // Room for the longest row, the tone with its DiSEqC port.
  g->setColumnMinimumWidth(1, 200);
  return p;
}

// Computes the full caption set and takes the entry named after this dialog.
QString frmWorkingMode::DesignCaption() const {
  return CaptionOf(ComputeWorkingModeCaptions(s_).captions, objectName());
}

// Applies the captions, then shows or hides each named child the flags list; a name with no
// matching child is skipped.
void frmWorkingMode::RefreshLanguage() {
  const WorkingModeCaptions c = ComputeWorkingModeCaptions(s_);
  ApplyCaptions(this, c.captions);
  for (const NamedFlag& v : c.visible)
    if (QWidget* w = findChild<QWidget*>(v.name)) w->setVisible(v.value);
}

// Resets both codes, refills both lists and selects their first entries without signals. It also
// empties the six channel and frequency labels built by the channelFrame lambda in the
// constructor.
void frmWorkingMode::Form_Load() {
  Matrix = 0;
  Modulator = 0;
  cmbWorkingModulator_->clear();
  cmbWorkingModulator_->addItems(WorkingModulatorEntries());
  SelectQuietly(cmbWorkingModulator_, 0);
  cmbWorkingMode_->clear();
  cmbWorkingMode_->addItems(WorkingMatrixEntries());
  SelectQuietly(cmbWorkingMode_, 0);
  for (const char* name : {"lblTwinChannelA", "lblTwinChannelB", "lblTwinFrequencyA", "lblTwinFrequencyB",
                           "lblSingleChannel", "lblSingleFrequency"})
    findChild<QLabel*>(QLatin1String(name))->clear();
  PressExit = false;
}

// Reloads the form at each showing, so edits left unapplied by an earlier Exit are discarded.
void frmWorkingMode::Form_Activate() {
  // Only Apply reports values to send.
  PressCancel = true;
  const WorkingModeForm form = LoadWorkingMode(s_);
  Twin = form.Twin;
  Matrix = form.Matrix;
  Modulator = form.Modulator;
  // A code with no entry, such as Modulator 2 with two entries, gives index -1, so the list shows
  // no selection while Modulator keeps 2.
  SelectQuietly(cmbWorkingModulator_, SelectorIndex(Modulator, cmbWorkingModulator_->count()));
  SelectQuietly(cmbWorkingMode_, SelectorIndex(Matrix, cmbWorkingMode_->count()));
  inputs_[0].picture->SetPicture(kPictureInput);
  inputs_[1].picture->SetPicture(kPictureInput);
  // One refresh before the timer starts, so the picture is current at once instead of after the
  // first 200 ms.
  TimerRefresh_Timer();
  timerRefresh_->Start();
  PressExit = false;
}

void frmWorkingMode::Form_Deactivate() { timerRefresh_->Stop(); }

// The run ended while the dialog was shown.
void frmWorkingMode::Form_Unload() { timerRefresh_->Stop(); }

// A negative index leaves the code unchanged.
void frmWorkingMode::cmbWorkingMode_Click(int index) {
  if (index >= 0) Matrix = static_cast<uint8_t>(index);
}

void frmWorkingMode::cmbWorkingModulator_Click(int index) {
  if (index >= 0) Modulator = static_cast<uint8_t>(index);
}

// Stops the refresh before closing. PressCancel is cleared only after done, and the form is
// committed after the dialog has closed.
void frmWorkingMode::cmdApply_Click() {
  PressExit = false;
  timerRefresh_->Stop();
  done(QDialog::Accepted);
  PressCancel = false;
  CommitWorkingMode(s_, FormNow());
}

// Nothing is committed; both flags report that the dialog was left without Apply.
void frmWorkingMode::cmdExit_Click() {
  PressExit = true;
  timerRefresh_->Stop();
  done(QDialog::Rejected);
  PressCancel = true;
}

// Uses the form as currently edited, so the routing picture follows a selection before it is
// applied.
void frmWorkingMode::TimerRefresh_Timer() { ApplyView(ComputeWorkingModeStatus(s_, FormNow())); }

// An untouched view leaves the panel as it was. Rows and bitrate are set only when present and
// different, and the scale and position are applied only while the bars are visible. The lock LED
// is set on every call.
void frmWorkingMode::ApplyInput(const InputPanel& panel, const InputStatusView& view) {
  if (!view.touched) return;
  for (std::size_t r = 0; r < panel.rows.size(); ++r)
    if (view.rows[r] && panel.rows[r]->text() != *view.rows[r]) panel.rows[r]->setText(*view.rows[r]);
  panel.level->SetVisible(view.barsVisible);
  panel.quality->SetVisible(view.barsVisible);
  if (view.barsVisible) {
    applyScale(panel.level, view.levelScale);
    applyScale(panel.quality, view.qualityScale);
    panel.level->SetPosition(view.levelPosition);
    panel.quality->SetPosition(view.qualityPosition);
  }
  panel.locked->SetLit(view.locked);
  if (view.bitrate && panel.bitrate->text() != *view.bitrate) panel.bitrate->setText(*view.bitrate);
}

void frmWorkingMode::ApplyView(const WorkingModeStatusView& view) {
  ApplyInput(inputs_[0], view.inputs[0]);
  ApplyInput(inputs_[1], view.inputs[1]);

  const RoutingView& r = view.routing;
  inputs_[1].frame->setVisible(r.inputBVisible);
  pipeSingle_[0]->SetVisible(r.pipeSingle[0]);
  pipeSingle_[1]->SetVisible(r.pipeSingle[1]);
  for (Pipe* p : pipeTwin_) p->SetVisible(r.twinPipes);
  for (QWidget* s : shapeTwin_) s->setVisible(r.twinPipes);
  frmSelectMode_->setVisible(r.selectModeVisible);

  const OutputStatusView& o = view.output;
  // A missing text leaves the label unchanged; the label is looked up by name on each call.
  auto set = [this](const char* name, const std::optional<QString>& text) {
    if (!text) return;
    QLabel* l = findChild<QLabel*>(QLatin1String(name));
    if (l->text() != *text) l->setText(*text);
  };
  set("lblTwinFrequencyA", o.twinA.frequency);
  set("lblTwinChannelA", o.twinA.channel);
  set("lblTwinFrequencyB", o.twinB.frequency);
  set("lblTwinChannelB", o.twinB.channel);
  set("lblSingleFrequency", o.single.frequency);
  set("lblSingleChannel", o.single.channel);
  frmTwin_[0]->setVisible(o.twinFramesVisible);
  frmTwin_[1]->setVisible(o.twinFramesVisible);
  frmSingle_->setVisible(o.singleFrameVisible);
  if (o.picture) imgOutput_->SetPicture(*o.picture);
  set("lblMaxBitrate", o.maxBitrate);
  // The output caption replaces the frame titles set by the captions, giving the twin frames an "
  // A" or " B" suffix.
  if (o.outputCaption) {
    frmSingle_->setTitle(*o.outputCaption);
    frmTwin_[0]->setTitle(*o.outputCaption + QStringLiteral(" A"));
    frmTwin_[1]->setTitle(*o.outputCaption + QStringLiteral(" B"));
  }
  // The modulator selector and the three maximum-bitrate widgets share one visibility flag.
  frmSelectModulator_->setVisible(o.modulatorVisible);
  lblMaxBitrate_->setVisible(o.modulatorVisible);
  lblMaxBitrateInfo_->setVisible(o.modulatorVisible);
  lblMaxBitrateLine_->setVisible(o.modulatorVisible);
  // Placed after the visibility changes, because hiding input B changes where its pipes go.
  PlacePipes();
}

// Works in pipe-area coordinates from the input frames' centres; when B is hidden, yB equals yA,
// so B's pipes overlap A's and the vertical pipe has length 0. For example, with w 56, yA 100 and
// yB 300: mid is 28 and half is 5. pipeTwin_[0] becomes (0,95,28,10), [1] (28,95,28,10), [2]
// (0,295,28,10) and [3] (23,100,10,200), with the junctions at (21,93) and (21,293), 14 square.
void frmWorkingMode::PlacePipes() {
  const int w = pipeArea_->width();
  auto centreOf = [this](QWidget* frame) {
    return frame->mapTo(this, frame->rect().center()).y() - pipeArea_->mapTo(this, QPoint(0, 0)).y();
  };
  const int yA = centreOf(inputs_[0].frame);
  const int yB = inputs_[1].frame->isVisibleTo(this) ? centreOf(inputs_[1].frame) : yA;
  const int half = kPipeThickness / 2;
  const int mid = w / 2;
  pipeSingle_[0]->setGeometry(0, yA - half, w, kPipeThickness);
  pipeSingle_[1]->setGeometry(0, yB - half, w, kPipeThickness);
  pipeTwin_[0]->setGeometry(0, yA - half, mid, kPipeThickness);
  pipeTwin_[1]->setGeometry(mid, yA - half, w - mid, kPipeThickness);
  pipeTwin_[2]->setGeometry(0, yB - half, mid, kPipeThickness);
  // The max keeps the height from going negative if B's centre lies above A's.
  pipeTwin_[3]->setGeometry(mid - half, yA, kPipeThickness, std::max(0, yB - yA));
  const int j = kJunctionSide / 2;
  shapeTwin_[0]->setGeometry(mid - j, yA - j, kJunctionSide, kJunctionSide);
  shapeTwin_[1]->setGeometry(mid - j, yB - j, kJunctionSide, kJunctionSide);
  // Junctions are raised so they are drawn over the pipe ends they join.
  shapeTwin_[0]->raise();
  shapeTwin_[1]->raise();
}

// Frame positions change with the size, so the pipes are placed again after the base handling.
void frmWorkingMode::resizeEvent(QResizeEvent* event) {
  ModalDialog::resizeEvent(event);
  PlacePipes();
}

// Geometry is final only once the dialog is shown, so the pipes are placed again here.
void frmWorkingMode::showEvent(QShowEvent* event) {
  ModalDialog::showEvent(event);
  PlacePipes();
}
