/*
 * Edits the NIT override of one output channel. It has a network id row and a transport id row,
 * each a Bypass check box above a digits-only box, plus a network name box. The NitForm helpers
 * hold the rules: ShowRow pushes form_ into the controls, and box leave events and bypass clicks
 * send edits back through NitIdLeave, NitNameLeave and NitBypassToggle. Each showing reloads form_
 * for ChannelSelect and sets the height from NitHeightTwips, which decides whether the name frame
 * lies inside the window. Change first leaves the focused box, then commits form_.
 */
#include "settings/frmnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/kit/textboxfilter.h"
#include "settings/settingswidgets.h"

using namespace settings;

namespace {
// The layout in pixels. The name frame lies below the buttons: with the short
// window of the units that carry no name it is outside the window.
constexpr int kFrameWidth = 122;
// The buttons end at 100 (74 + 26), so the name frame begins 36 pixels below them.
constexpr int kNameFrameTop = 136;

// The colour is set for both the normal and the disabled state, so a disabled box keeps the colour
// it was given.
void paintBox(QLineEdit* box, bool grey) {
  QPalette p = box->palette();
  // Grey: the desktop's colour for grey text.
  const QColor background =
      grey ? QApplication::palette().color(QPalette::Disabled, QPalette::Text) : QColor(Qt::white);
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Disabled, QPalette::Base, background);
  box->setPalette(p);
}
}  // namespace

frmNIT::frmNIT(AppState& state) : ModalDialog(state, QStringLiteral("frmNIT"), Rules{.captionWithAppTitle = false}) {
  // Both id rows are built alike: a titled frame holding a Bypass check box and a box limited to
  // kIdMaxLength digits.
  auto makeRow = [this](const QString& frameName, const QString& title, const QString& chk, const QString& txt,
                        int left) {
    QGroupBox* frame = Frame(this, frameName);
    frame->setTitle(title);
    frame->setGeometry(left, 4, kFrameWidth, 60);
    Row r;
    r.bypass = new QCheckBox(QStringLiteral("Bypass"), frame);
    r.bypass->setObjectName(chk);
    r.bypass->setGeometry(8, 17, kFrameWidth - 16, 18);
    r.box = new QLineEdit(frame);
    r.box->setObjectName(txt);
    r.box->setGeometry(8, 36, kFrameWidth - 16, 20);
    kit::TextBoxFilter::Install(r.box, BoxSetupFor(CharSet::Digits, kIdMaxLength), s_.DecimalSeparator);
    return r;
  };
  network_ = makeRow(QStringLiteral("frmNetworkId"), QStringLiteral("Network Id"), QStringLiteral("chkNetworkId"),
                     QStringLiteral("txtNetworkId"), 8);
  transport_ = makeRow(QStringLiteral("frmTransportId"), QStringLiteral("Transport Id"), QStringLiteral("chkTransportId"),
                       QStringLiteral("txtTransportId"), 16 + kFrameWidth);

  cmdChange_ = kit::CommandButton(this, QStringLiteral("cmdChange"));
  cmdChange_->setGeometry(8, 74, kFrameWidth, 26);
  cmdCancel_ = kit::CommandButton(this, QStringLiteral("cmdCancel"));
  cmdCancel_->setGeometry(16 + kFrameWidth, 74, kFrameWidth, 26);

  QGroupBox* nameFrame = Frame(this, QStringLiteral("frmNetworkName"));
  nameFrame->setTitle(QStringLiteral("Network Name"));
  nameFrame->setGeometry(8, kNameFrameTop, 8 + 2 * kFrameWidth, 44);
  txtNetworkName_ = new QLineEdit(nameFrame);
  txtNetworkName_->setObjectName(QStringLiteral("txtNetworkName"));
  txtNetworkName_->setGeometry(8, 18, 2 * kFrameWidth - 8, 20);
  kit::TextBoxFilter::Install(txtNetworkName_, BoxSetupFor(CharSet::NetworkName, kNetworkNameMaxLength),
                              s_.DecimalSeparator);

  // The height here is only a starting value; Form_Activate replaces it on every showing.
  SetSizeTwips(kNitWidthTwips, 2745);

  connect(network_.bypass, &QCheckBox::clicked, this, &frmNIT::chkNetworkId_Click);
  connect(transport_.bypass, &QCheckBox::clicked, this, &frmNIT::chkTransportId_Click);
  // When a box loses focus, its text runs through the leave rule and the result is stored in the
  // matching part of form_.
  connect(kit::TextBoxFilter::Of(network_.box), &kit::TextBoxFilter::LostFocus, this,
          [this] { IdLeave(network_, form_.network); });
  connect(kit::TextBoxFilter::Of(transport_.box), &kit::TextBoxFilter::LostFocus, this,
          [this] { IdLeave(transport_, form_.transport); });
  connect(kit::TextBoxFilter::Of(txtNetworkName_), &kit::TextBoxFilter::LostFocus, this,
          [this] { form_.name = NitNameLeave(txtNetworkName_->text()); });
  connect(cmdChange_, &QPushButton::clicked, this, &frmNIT::cmdChange_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmNIT::cmdCancel_Click);
}

QString frmNIT::DesignCaption() const { return CaptionOf(NitCaptions(s_.LanguageCode), objectName()); }

void frmNIT::RefreshLanguage() { ApplyCaptions(this, NitCaptions(s_.LanguageCode)); }

void frmNIT::Form_Load() {
  // Starts from a default form, so the first LoadNit has a defined previous state to work from.
  form_ = NitForm{};
  PressCancel = false;
  ShowRow(network_, form_.network);
  ShowRow(transport_, form_.transport);
}

void frmNIT::Form_Activate() {
  // Only Change reports values to send.
  PressCancel = true;
  // The decimal separator can change between showings, so each showing passes the current one to
  // the id box filters.
  for (QLineEdit* box : {network_.box, transport_.box}) {
    if (auto* f = kit::TextBoxFilter::Of(box)) f->SetDecimalSeparator(s_.DecimalSeparator);
  }
  // LoadNit receives the previous form_ as well as the channel, so what the last showing left can
  // affect the result.
  form_ = LoadNit(s_, ChannelSelect, form_);
  ShowRow(network_, form_.network);
  ShowRow(transport_, form_.transport);
  txtNetworkName_->setText(form_.name);
  // The new height keeps the window centred where it was placed.
  const QPoint centre = frameGeometry().center();
  SetHeightTwips(NitHeightTwips(s_));
  move(pos() + centre - frameGeometry().center());
  // The cursor starts in the network id box on each showing.
  network_.box->setFocus();
}

void frmNIT::ShowRow(const Row& row, const NitIdRow& values) {
  {
    // The tick is set with the box's signals blocked, so showing a state does not count as a user
    // toggle.
    const QSignalBlocker quiet(row.bypass);
    row.bypass->setChecked(values.bypassTicked);
  }
  row.bypass->setEnabled(values.bypassEnabled);
  row.box->setText(values.boxText);
  row.box->setEnabled(values.boxEnabled);
  paintBox(row.box, values.boxGrey);
}

void frmNIT::IdLeave(const Row& row, NitIdRow& values) {
  NitIdLeave(values, row.box->text());
  // The text is set again only when the leave rule changed it.
  if (row.box->text() != values.boxText) row.box->setText(values.boxText);
}

void frmNIT::chkNetworkId_Click() {
  // The toggle works from the box's new checked state; ShowRow then applies the enabled, text and
  // colour changes that follow from it.
  NitBypassToggle(form_.network, network_.bypass->isChecked());
  ShowRow(network_, form_.network);
}

void frmNIT::chkTransportId_Click() {
  NitBypassToggle(form_.transport, transport_.bypass->isChecked());
  ShowRow(transport_, form_.transport);
}

void frmNIT::LeaveFocusedBox() {
  // The name box is included too, so a name typed just before pressing Change also reaches form_.
  for (QLineEdit* box : {network_.box, transport_.box, txtNetworkName_})
    if (box->hasFocus())
      if (auto* f = kit::TextBoxFilter::Of(box)) f->Leave();
}

void frmNIT::cmdChange_Click() {
  // Leaving first puts the last typed value into form_ before the commit reads it.
  LeaveFocusedBox();
  done(QDialog::Accepted);
  PressCancel = false;
  CommitNit(s_, ChannelSelect, form_);
}

void frmNIT::cmdCancel_Click() {
  done(QDialog::Rejected);
  PressCancel = true;
  // The cancelled form is kept, so the next LoadNit receives what CancelNit left.
  form_ = CancelNit(form_);
}
