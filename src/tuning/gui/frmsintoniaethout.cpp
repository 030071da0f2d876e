/*
 * Builds the IP output dialog from rows of small boxes whose rules come from the IP table.
 * ActivateTuning fills the boxes from the record's form, and CommitTuning hands the gathered texts
 * back. Each box of a row is named "name(i)" but uses the row's single rule, so all six MAC boxes
 * share one filter. ActivateTuning and Gather walk the arrays in the same order, and the radio
 * button ids equal the output mode codes.
 */
#include "tuning/gui/frmsintoniaethout.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/filehelpers.h"
#include "tuning/gui/tuninglayout.h"

namespace {
// Indexed control names: ("txtMACAddress", 2) gives "txtMACAddress(2)".
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

QLabel* Separator(QWidget* parent, const QString& name, const QString& text) {
  QLabel* l = kit::PlainLabel(parent, name);
  l->setText(text);
  return l;
}
}  // namespace

frmSintoniaETHout::frmSintoniaETHout(AppState& state)
    : TuningDialogBase(state, QStringLiteral("frmSintoniaETHout"), QStringLiteral("cmdTuneTV"),
                       QStringLiteral("cmdCancelTV")) {
  const auto boxes = tuning::IpOutputBoxes();
  auto* fields = new QGridLayout;

  // Puts the label in column 0 and a line of boxes in column 1; the array's size sets how many
  // boxes there are, six for the MAC address and four for an address.
  auto row = [&](int r, QLabel* label, auto& boxArray, const char* name, const QString& sep) {
    fields->addWidget(label, r, 0);
    auto* line = new QHBoxLayout;
    for (int i = 0; i < static_cast<int>(boxArray.size()); ++i) {
      // A separator label goes only between boxes, so a MAC row has five ":" labels and an address
      // row has three ".".
      if (i > 0) line->addWidget(Separator(this, Indexed(name, i) + QStringLiteral("Separator"), sep));
      // The box's own name is indexed, while its rule is looked up by the plain row name.
      QLineEdit* box = AddBox(Indexed(name, i), boxes, QString::fromLatin1(name));
      box->setAlignment(Qt::AlignCenter);
      box->setFixedWidth(40);
      line->addWidget(box);
      boxArray[static_cast<std::size_t>(i)] = box;
    }
    line->addStretch(1);
    fields->addLayout(line, r, 1);
  };

  lblMACaddress_ = kit::PlainLabel(this, QStringLiteral("lblMACaddress"));
  row(0, lblMACaddress_, txtMACAddress_, "txtMACAddress", QStringLiteral(":"));
  // The first kFirstEditableMacByte bytes are shown but disabled; Gather still reads their text,
  // so they go back with the rest.
  for (int i = 0; i < tuning::kFirstEditableMacByte; ++i) txtMACAddress_[static_cast<std::size_t>(i)]->setEnabled(false);

  lblSourceIp_ = kit::PlainLabel(this, QStringLiteral("lblSourceIp"));
  row(1, lblSourceIp_, txtSourceIpAddress_, "txtSourceIpAddress", QStringLiteral("."));
  lblSourcePort_ = kit::PlainLabel(this, QStringLiteral("lblSourcePort"));
  txtSourcePort_ = AddBox(QStringLiteral("txtSourcePort"), boxes, u"txtSourcePort");
  txtSourcePort_->setAlignment(Qt::AlignCenter);
  txtSourcePort_->setFixedWidth(70);
  // The port shares the address's row, in columns 2 and 3.
  fields->addWidget(lblSourcePort_, 1, 2);
  fields->addWidget(txtSourcePort_, 1, 3);

  lblDestinationIp_ = kit::PlainLabel(this, QStringLiteral("lblDestinationIp"));
  row(2, lblDestinationIp_, txtDestinationIpAddress_, "txtDestinationIpAddress", QStringLiteral("."));
  lblDestinationPort_ = kit::PlainLabel(this, QStringLiteral("lblDestinationPort"));
  txtDestinationPort_ = AddBox(QStringLiteral("txtDestinationPort"), boxes, u"txtDestinationPort");
  txtDestinationPort_->setAlignment(Qt::AlignCenter);
  txtDestinationPort_->setFixedWidth(70);
  fields->addWidget(lblDestinationPort_, 2, 2);
  fields->addWidget(txtDestinationPort_, 2, 3);

  lblOutputrate_ = kit::PlainLabel(this, QStringLiteral("lblOutputrate"));
  txtOutputRate_ = AddBox(QStringLiteral("txtOutputRate"), boxes, u"txtOutputRate");
  txtOutputRate_->setFixedWidth(80);
  auto* rate = new QHBoxLayout;
  rate->addWidget(txtOutputRate_);
  rate->addWidget(Separator(this, QStringLiteral("lblOutputRateUnit"), QStringLiteral("Kbps")));
  rate->addStretch(1);
  fields->addWidget(lblOutputrate_, 3, 0);
  fields->addLayout(rate, 3, 1);

  lblOutputMode_ = kit::PlainLabel(this, QStringLiteral("lblOutputMode"));
  outputMode_ = new QButtonGroup(this);
  auto* modes = new QHBoxLayout;
  const char* modeNames[] = {"RTP", "UDP"};
  // Button ids 0 and 1 are the mode codes: 0 is RTP and 1 is UDP.
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(modeNames[i]), this);
    option->setObjectName(Indexed("optOutputMode", i));
    outputMode_->addButton(option, i);
    optOutputMode_[static_cast<std::size_t>(i)] = option;
    modes->addWidget(option);
  }
  modes->addStretch(1);
  fields->addWidget(lblOutputMode_, 4, 0);
  fields->addLayout(modes, 4, 1);
  tuninglayout::WithButtons(this, fields, TuneButton(), CancelButton());
}

void frmSintoniaETHout::ActivateTuning() {
  const tuning::IpOutputForm form = tuning::OpenIpOutput(s_, ChannelSelect);
  for (std::size_t k = 0; k < 6; ++k) SetText(txtMACAddress_[k], form.Mac[k]);
  for (std::size_t k = 0; k < 4; ++k) {
    SetText(txtSourceIpAddress_[k], form.SourceIp[k]);
    SetText(txtDestinationIpAddress_[k], form.DestinationIp[k]);
  }
  SetText(txtSourcePort_, form.SourcePort);
  SetText(txtDestinationPort_, form.DestinationPort);
  SetText(txtOutputRate_, form.OutputRate);
  // A mode code of 0 checks RTP and any other code checks UDP, so a committed form holds only 0 or
  // 1.
  optOutputMode_[form.OutputMode == 0 ? 0 : 1]->setChecked(true);
}

// Collects the boxes' text as typed; turning that text into record values is left to
// CommitIpOutput.
tuning::IpOutputForm frmSintoniaETHout::Gather() const {
  tuning::IpOutputForm form;
  for (std::size_t k = 0; k < 6; ++k) form.Mac[k] = Text(txtMACAddress_[k]);
  for (std::size_t k = 0; k < 4; ++k) {
    form.SourceIp[k] = Text(txtSourceIpAddress_[k]);
    form.DestinationIp[k] = Text(txtDestinationIpAddress_[k]);
  }
  form.SourcePort = Text(txtSourcePort_);
  form.DestinationPort = Text(txtDestinationPort_);
  form.OutputRate = Text(txtOutputRate_);
  form.OutputMode = optOutputMode_[0]->isChecked() ? 0 : 1;
  return form;
}

void frmSintoniaETHout::CommitTuning() {
  // A cancelled showing calls nothing, so the record stays as it was.
  if (!PressCancel) tuning::CommitIpOutput(s_, ChannelSelect, Gather());
}

void frmSintoniaETHout::RefreshLanguage() {
  const QString& lc = s_.LanguageCode;
  lblMACaddress_->setText(GetLangString(lc, 326));
  lblSourceIp_->setText(GetLangString(lc, 327));
  lblSourcePort_->setText(GetLangString(lc, 328));
  lblDestinationIp_->setText(GetLangString(lc, 329));
  lblDestinationPort_->setText(GetLangString(lc, 330));
  lblOutputrate_->setText(GetLangString(lc, 331));
  lblOutputMode_->setText(GetLangString(lc, 372));
  CancelButton()->setText(GetLangString(lc, 4));
}
