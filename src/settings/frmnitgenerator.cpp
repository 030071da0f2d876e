/*
 * Edits the NIT generator of one output channel: a preset list, four number boxes (original
 * network id, transport stream id, network id, private data) and a network name box. form_ holds
 * the working values, and Working maps each Box to its field, so the box array and the Box enum
 * must follow the same order. Choosing a preset may load values and lock three boxes; Default
 * reloads the defaults. Leaving a number box clamps its value through NitValueLeave. Change leaves
 * the focused box before committing form_.
 */
#include "settings/frmnitgenerator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/kit/textboxfilter.h"
#include "settings/settingswidgets.h"

using namespace settings;

namespace {
// Row r lies at kRowTop + kRowStep * r: row 0 holds the preset, rows 1 to 4 the numbers, and row 5
// the name.
constexpr int kLabelLeft = 8;
constexpr int kLabelWidth = 164;
constexpr int kBoxLeft = 176;
constexpr int kBoxWidth = 194;
constexpr int kRowTop = 8;
constexpr int kRowStep = 25;
constexpr int kRowHeight = 22;

// A locked box gets the locked colour and is disabled as well; an unlocked box turns white and is
// enabled.
void paintBox(QLineEdit* box, bool locked) {
  QPalette p = box->palette();
  const QColor background = locked ? QColor::fromRgb(kLockedBoxColour) : QColor(Qt::white);
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Disabled, QPalette::Base, background);
  box->setPalette(p);
  box->setEnabled(!locked);
}
}  // namespace

frmNITgenerator::frmNITgenerator(AppState& state)
    : ModalDialog(state, QStringLiteral("frmNITgenerator"), Rules{.captionWithAppTitle = false}) {
  auto label = [this](const QString& name, const QString& text, int row) {
    QLabel* l = kit::PlainLabel(this, name);
    l->setText(text);
    l->setGeometry(kLabelLeft, kRowTop + kRowStep * row, kLabelWidth, kRowHeight);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
  label(QStringLiteral("lblPreset"), QStringLiteral("Preset :"), 0);
  cmbPreset_ = DropDown(this, QStringLiteral("cmbPreset"));
  cmbPreset_->setGeometry(kBoxLeft, kRowTop, kBoxWidth, kRowHeight);

  const struct {
    const char* label;
    const char* text;
    const char* box;
  } rows[] = {{"lblOriginalNetworkId", "Original Network Id :", "txtOriginalNetworkId"},
              {"lblTransportStreamId", "Transport Stream Id :", "txtTransportId"},
              {"lblNetworkId", "Network Id :", "txtNetworkId"},
              {"lblPrivateData", "Private Data :", "txtPrivateData"}};
  // The loop assumes Box values 0 to 3 follow the order of the rows: original network id,
  // transport stream id, network id, then private data.
  for (int i = 0; i < 4; ++i) {
    label(QLatin1String(rows[i].label), QLatin1String(rows[i].text), i + 1);
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(rows[i].box));
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(kBoxLeft, kRowTop + kRowStep * (i + 1), kBoxWidth, kRowHeight);
    kit::TextBoxFilter::Install(box, BoxSetupFor(CharSet::Digits, kGeneratorMaxLength), s_.DecimalSeparator);
    numbers_[static_cast<std::size_t>(i)] = box;
    // Each lambda carries i, so NumberLeave knows which box and which form_ field to update.
    connect(kit::TextBoxFilter::Of(box), &kit::TextBoxFilter::LostFocus, this,
            [this, i] { NumberLeave(static_cast<Box>(i)); });
  }
  label(QStringLiteral("lblNetworkName"), QStringLiteral("Network Name :"), 5);
  txtNetworkName_ = new QLineEdit(this);
  txtNetworkName_->setObjectName(QStringLiteral("txtNetworkName"));
  txtNetworkName_->setGeometry(kBoxLeft, kRowTop + kRowStep * 5, kBoxWidth, kRowHeight);
  kit::TextBoxFilter::Install(txtNetworkName_, BoxSetupFor(CharSet::NetworkName, kNetworkNameMaxLength),
                              s_.DecimalSeparator);
  connect(kit::TextBoxFilter::Of(txtNetworkName_), &kit::TextBoxFilter::LostFocus, this,
          [this] { form_.NetworkName = NitNameLeave(txtNetworkName_->text()); });

  // The buttons come 4 pixels below row 6: 8 + 25 * 6 + 4 gives 162.
  const int buttonTop = kRowTop + kRowStep * 6 + 4;
  cmdChange_ = kit::CommandButton(this, QStringLiteral("cmdChange"));
  // Three 116-wide buttons at 8, 131 and 254 leave gaps of 7, and the last one ends at 370, level
  // with the right edge of the boxes.
  cmdChange_->setGeometry(8, buttonTop, 116, 28);
  cmdDefault_ = kit::CommandButton(this, QStringLiteral("cmdDefault"));
  cmdDefault_->setText(QStringLiteral("Default"));
  cmdDefault_->setGeometry(131, buttonTop, 116, 28);
  cmdCancel_ = kit::CommandButton(this, QStringLiteral("cmdCancel"));
  cmdCancel_->setGeometry(254, buttonTop, 116, 28);
  SetSizeTwips(kNitGeneratorWidthTwips, kNitGeneratorHeightTwips);

  connect(cmbPreset_, &QComboBox::activated, this, &frmNITgenerator::cmbPreset_Click);
  connect(cmdChange_, &QPushButton::clicked, this, &frmNITgenerator::cmdChange_Click);
  connect(cmdDefault_, &QPushButton::clicked, this, &frmNITgenerator::cmdDefault_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmNITgenerator::cmdCancel_Click);
}

QString frmNITgenerator::DesignCaption() const {
  return CaptionOf(NitGeneratorCaptions(s_.LanguageCode), objectName());
}

void frmNITgenerator::RefreshLanguage() { ApplyCaptions(this, NitGeneratorCaptions(s_.LanguageCode)); }

void frmNITgenerator::Form_Load() {
  form_ = NitGeneratorForm{};
  PressCancel = false;
  cmbPreset_->clear();
  // The presets are listed in NitPresets order, so a list index is also a preset index.
  for (const NitPreset& p : NitPresets()) cmbPreset_->addItem(p.name);
}

void frmNITgenerator::Form_Activate() {
  // Only Change reports values to send.
  PressCancel = true;
  form_ = LoadNitGenerator(s_, ChannelSelect);
  ShowAll();
  numbers_[0]->setFocus();
}

// Maps each box to its field in form_; PrivateData, and any value outside the four, falls through
// to PrivateData.
int32_t& frmNITgenerator::Working(Box b) {
  switch (b) {
    case OriginalNetworkId: return form_.OriginalNetworkId;
    case TransportId: return form_.TransportId;
    case NetworkId: return form_.NetworkId;
    case PrivateData: break;
  }
  return form_.PrivateData;
}

void frmNITgenerator::ShowAll() {
  // The numbers are shown in plain decimal, whatever text was typed before.
  for (int i = 0; i < 4; ++i) numbers_[static_cast<std::size_t>(i)]->setText(QString::number(Working(static_cast<Box>(i))));
  txtNetworkName_->setText(form_.NetworkName);
  ShowLocks();
}

void frmNITgenerator::ShowLocks() {
  // The list shows form_.preset without firing cmbPreset_Click.
  SelectQuietly(cmbPreset_, form_.preset);
  // The transport stream id is never locked.
  for (Box b : {OriginalNetworkId, NetworkId, PrivateData}) paintBox(numbers_[b], form_.presetBoxesLocked);
  paintBox(numbers_[TransportId], false);
}

void frmNITgenerator::NumberLeave(Box b) {
  QLineEdit* box = numbers_[b];
  // NitValueLeave takes the typed text and the current value and returns the value to keep and the
  // text to show. The box is rewritten only when that text differs.
  const ClampedNumber c = NitValueLeave(box->text(), Working(b));
  Working(b) = c.value;
  if (box->text() != c.text) box->setText(c.text);
}

void frmNITgenerator::cmbPreset_Click(int index) {
  if (index < 0) return;
  // ChooseNitPreset changes form_ in place: it sets the preset and the lock, and may load the
  // locked values.
  ChooseNitPreset(form_, index, s_, ChannelSelect);
  // "Custom" changes no value: the boxes keep what was typed.
  if (form_.presetBoxesLocked)
    for (int i = 0; i < 4; ++i) numbers_[static_cast<std::size_t>(i)]->setText(QString::number(Working(static_cast<Box>(i))));
  // The lock colours are applied for the new preset even when the numbers are kept.
  ShowLocks();
}

void frmNITgenerator::cmdDefault_Click() {
  // The defaults replace every value, so all boxes and the locks are shown again.
  NitGeneratorDefaults(form_, s_, ChannelSelect);
  ShowAll();
}

void frmNITgenerator::LeaveFocusedBox() {
  for (QLineEdit* box : numbers_)
    if (box->hasFocus())
      if (auto* f = kit::TextBoxFilter::Of(box)) f->Leave();
  if (txtNetworkName_->hasFocus())
    if (auto* f = kit::TextBoxFilter::Of(txtNetworkName_)) f->Leave();
}

void frmNITgenerator::cmdChange_Click() {
  // Leaving first puts the last typed number or name into form_ before the commit reads it.
  LeaveFocusedBox();
  done(QDialog::Accepted);
  PressCancel = false;
  CommitNitGenerator(s_, ChannelSelect, form_);
}

void frmNITgenerator::cmdCancel_Click() {
  done(QDialog::Rejected);
  PressCancel = true;
  // The form returned by CancelNitGenerator is kept until the next showing replaces it with
  // LoadNitGenerator.
  form_ = CancelNitGenerator(form_);
}
