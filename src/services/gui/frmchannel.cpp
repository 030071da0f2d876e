/*
 * Builds the service-options dialog for the channel and hotel-position variants. Every control is
 * placed in twips and given an object name, which RefreshLanguage uses to find it. The dialog's
 * values live in form_: Form_Activate loads them from the app state. Each control handler passes
 * form_ through a shared edit function, then ShowForm repaints every control from it, including
 * the subclass's choice row through ShowChoice. Change and Cancel both end in Close, which copies
 * the result into the public members that Result reads back.
 */
#include "services/gui/frmchannel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/filehelpers.h"
#include "ui/widgets/iconlist.h"

namespace {
using kit::TwipsToPixels;

// Places a control at its design place and size, in twips.
void Place(QWidget* w, int left, int top, int width, int height) {
  // All four values go through the same conversion, so the design's proportions hold at any pixel
  // density.
  w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QGroupBox* Frame(QWidget* parent, const QString& name) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(name);
  return frame;
}

QLabel* CaptionLabel(QWidget* parent, const QString& name) {
  QLabel* l = kit::PlainLabel(parent, name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

QLabel* BoldLabel(QWidget* parent, const QString& name) {
  QLabel* l = kit::PlainLabel(parent, name);
  QFont bold = l->font();
  bold.setBold(true);
  l->setFont(bold);
  return l;
}

QComboBox* DropDownList(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(false);
  box->setMaxVisibleItems(12);
  return box;
}

// The highlighted button of a pair shows the state; the other keeps the face.
void PaintShade(QPushButton* button, Shade shade) {
  const std::optional<uint32_t> rgb = ShadeRgb(shade);
  // A fresh default palette each call, so a shade of none also undoes an earlier colour.
  QPalette palette;
  if (rgb) {
    const QColor colour = QColor::fromRgb(static_cast<QRgb>(*rgb));
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::ButtonText, Qt::black);
  }
  button->setPalette(palette);
  // Without a colour the background is not filled and the button keeps the platform's face.
  button->setAutoFillBackground(rgb.has_value());
}

void ShowPair(QPushButton* disable, QPushButton* enable, const PairShades& shades) {
  PaintShade(disable, shades.Disable);
  PaintShade(enable, shades.Enable);
}

void SetCaption(QObject* control, const QString& text) {
  // QLabel is tried before QAbstractButton, and QCheckBox, being a button, gets setText. A null
  // control from a failed findChild falls through every cast and is left alone.
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  else if (auto* frame = qobject_cast<QGroupBox*>(control)) frame->setTitle(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
}
}  // namespace

ServiceOptionsDialog::ServiceOptionsDialog(AppState& state, const QString& name, bool hotel)
    : ModalDialog(state, name, Rules{.captionWithAppTitle = false}), hotel_(hotel) {
  // The design's font: the dialog's texts were fitted to it.
  QFont small = font();
  // Set before any child is built so every control inherits it.
  small.setPixelSize(11);
  setFont(small);
  BuildInfoFrame();
  BuildChoiceFrame();
  BuildDecryptFrame();
  BuildParentalFrame();
  cmdChange_ = kit::CommandButton(this, QStringLiteral("cmdChange"));
  cmdCancel_ = kit::CommandButton(this, QStringLiteral("cmdCancel"));
  // These tops are only the design's. ApplyLayout moves both buttons to the layout's ButtonsTop on
  // each showing.
  Place(cmdChange_, 1575, 7350, 1065, 645);
  Place(cmdCancel_, 2940, 7350, 1065, 645);
  connect(cmdChange_, &QPushButton::clicked, this, &ServiceOptionsDialog::cmdChange_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &ServiceOptionsDialog::cmdCancel_Click);
  // The design height; ApplyLayout replaces it with the form's FormHeight once the dialog is
  // shown.
  SetSizeTwips(ServiceOptionsLayout::kFormWidth, 8625);
}

void ServiceOptionsDialog::BuildInfoFrame() {
  frameServiceInfo_ = Frame(this, QStringLiteral("frameServiceInfo"));
  Place(frameServiceInfo_, 105, 105, 5370, 1485);
  picType_ = kit::PlainLabel(frameServiceInfo_, QStringLiteral("picType"));
  Place(picType_, 210, 525, 540, 540);
  picType_->setAlignment(Qt::AlignCenter);
  // The value row's object names follow the variant, so ServiceOptionsCaptions must use the same
  // hotel flag to reach its caption.
  const QString valueName = hotel_ ? QStringLiteral("lblPosition") : QStringLiteral("lblChannel");
  const QString rows[3][2] = {{QStringLiteral("lblService_index"), QStringLiteral("lblService")},
                              {QStringLiteral("lblName_index"), QStringLiteral("lblName")},
                              {valueName + QStringLiteral("_index"), valueName}};
  QLabel* values[3] = {};
  for (int r = 0; r < 3; ++r) {
    // Rows are 315 twips apart: tops 315, 630 and 945.
    const int top = 315 + 315 * r;
    Place(CaptionLabel(frameServiceInfo_, rows[r][0]), 840, top, 1065, 255);
    values[r] = BoldLabel(frameServiceInfo_, rows[r][1]);
    Place(values[r], 1995, top, 3270, 255);
  }
  // Kept so ShowForm can set the texts without searching by name.
  lblService_ = values[0];
  lblName_ = values[1];
  lblValue_ = values[2];
}

void ServiceOptionsDialog::BuildChoiceFrame() {
  frameChoice_ = Frame(this, hotel_ ? QStringLiteral("framePosition") : QStringLiteral("frameLCN"));
  Place(frameChoice_, 105, 1680, 5370, 1170);
  QLabel* caption = CaptionLabel(frameChoice_, hotel_ ? QStringLiteral("lblPositionChannel_index")
                                                      : QStringLiteral("lblNewChannel_index"));
  Place(caption, 210, 525, 1695, 255);
  cmbChoice_ = DropDownList(frameChoice_, hotel_ ? QStringLiteral("cmbPosition") : QStringLiteral("cmbChannel"));
  Place(cmbChoice_, 1995, 420, 2850, 330);
}

void ServiceOptionsDialog::BuildDecryptFrame() {
  frameDecrypt_ = Frame(this, QStringLiteral("frameDecrypt"));
  Place(frameDecrypt_, 105, 2940, 5370, 2325);
  cmdDecryptDisable_ = kit::CommandButton(frameDecrypt_, QStringLiteral("cmdDecryptDisable"));
  cmdDecryptEnable_ = kit::CommandButton(frameDecrypt_, QStringLiteral("cmdDecryptEnable"));
  Place(cmdDecryptDisable_, 210, 630, 1170, 1170);
  Place(cmdDecryptEnable_, 1575, 630, 1170, 1170);
  chkNormalDecrypt_ = new QCheckBox(frameDecrypt_);
  chkNormalDecrypt_->setObjectName(QStringLiteral("chkNormalDecrypt"));
  Place(chkNormalDecrypt_, 3150, 315, 2130, 255);
  frmDecryptAudio_ = Frame(frameDecrypt_, QStringLiteral("frmDecryptAudio"));
  Place(frmDecryptAudio_, 3045, 630, 2220, 1590);
  // Two columns of four: boxes 0 to 3 sit at left 120 and boxes 4 to 7 at left 1140, with tops
  // 300, 600, 900 and 1200 in each.
  for (int n = 0; n < 8; ++n) {
    auto* box = new QCheckBox(frmDecryptAudio_);
    box->setObjectName(QStringLiteral("chkAudioDecrypt(%1)").arg(n));
    // Disabled until ShowForm applies the form's AudioBoxesEnabled.
    box->setEnabled(false);
    Place(box, n < 4 ? 120 : 1140, 300 + 300 * (n % 4), 1000, 255);
    chkAudioDecrypt_[static_cast<size_t>(n)] = box;
    // Each box's index is captured by value, so one handler serves all eight.
    connect(box, &QCheckBox::clicked, this, [this, n] { chkAudioDecrypt_Click(n); });
  }
  connect(cmdDecryptDisable_, &QPushButton::clicked, this, &ServiceOptionsDialog::cmdDecryptDisable_Click);
  connect(cmdDecryptEnable_, &QPushButton::clicked, this, &ServiceOptionsDialog::cmdDecryptEnable_Click);
  connect(chkNormalDecrypt_, &QCheckBox::clicked, this, &ServiceOptionsDialog::chkNormalDecrypt_Click);
}

void ServiceOptionsDialog::BuildParentalFrame() {
  frameParental_ = Frame(this, QStringLiteral("frameParental"));
  Place(frameParental_, 105, 5355, 5370, 1800);
  cmdParentalDisable_ = kit::CommandButton(frameParental_, QStringLiteral("cmdParentalDisable"));
  cmdParentalEnable_ = kit::CommandButton(frameParental_, QStringLiteral("cmdParentalEnable"));
  Place(cmdParentalDisable_, 210, 420, 1170, 1170);
  Place(cmdParentalEnable_, 1575, 420, 1170, 1170);
  QLabel* description = kit::PlainLabel(frameParental_, QStringLiteral("lblParentalDescription"));
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Place(description, 2940, 525, 2325, 540);
  Place(kit::PlainLabel(frameParental_, QStringLiteral("lblParentalAge")), 2940, 1260, 630, 255);
  cmbParental_ = DropDownList(frameParental_, QStringLiteral("cmbParental"));
  Place(cmbParental_, 3570, 1155, 1590, 330);
  connect(cmdParentalDisable_, &QPushButton::clicked, this, &ServiceOptionsDialog::cmdParentalDisable_Click);
  connect(cmdParentalEnable_, &QPushButton::clicked, this, &ServiceOptionsDialog::cmdParentalEnable_Click);
  // activated fires only on a user choice, so ShowForm setting the index never calls back into
  // cmbParental_Click.
  connect(cmbParental_, &QComboBox::activated, this, &ServiceOptionsDialog::cmbParental_Click);
}

QString ServiceOptionsDialog::DesignCaption() const { return GetLangString(s_.LanguageCode, 94); }

void ServiceOptionsDialog::RefreshLanguage() {
  for (const auto& [name, text] : ServiceOptionsCaptions(s_.LanguageCode, hotel_))
    if (!name.isEmpty()) SetCaption(findChild<QObject*>(name), text);
}

void ServiceOptionsDialog::Form_Load() {
  // The ages in the language of the moment; a later language change keeps them.
  cmbParental_->clear();
  cmbParental_->addItems(ParentalEntries(s_.LanguageCode));
  // Disabled until the form enables it; ShowForm later sets the index from the form.
  cmbParental_->setCurrentIndex(kOldestAgeEntry);
  cmbParental_->setEnabled(false);
  ResetOwnMember();
  // The members start cleared so a dialog closed before any showing reports zeroes.
  Decrypt = 0;
  Parental = 0;
  PressCancel = false;
}

void ServiceOptionsDialog::Form_Activate() {
  // The node as the opener took it: a list read meanwhile empties the record.
  form_ = Opened ? LoadServiceOptions(s_, hotel_, ChannelSelectList, ChannelSelectService, *Opened)
                 : LoadServiceOptions(s_, hotel_, ChannelSelectList, ChannelSelectService);
  // Opened serves one showing only; the next showing without a new record loads from the
  // selection.
  Opened.reset();
  ApplyLayout();
  ShowForm();
}

void ServiceOptionsDialog::ApplyLayout() {
  const ServiceOptionsLayout& layout = form_.Layout;
  frameDecrypt_->setVisible(layout.DecryptFrame);
  frameParental_->setVisible(layout.ParentalFrame);
  frameParental_->move(TwipsToPixels(105), TwipsToPixels(layout.ParentalTop));
  cmdChange_->move(TwipsToPixels(1575), TwipsToPixels(layout.ButtonsTop));
  cmdCancel_->move(TwipsToPixels(2940), TwipsToPixels(layout.ButtonsTop));
  // Centred on the main window at its new height, as it was at the old one.
  const QPoint centre = geometry().center();
  SetSizeTwips(ServiceOptionsLayout::kFormWidth, layout.FormHeight);
  move(pos() + centre - geometry().center());
}

void ServiceOptionsDialog::ShowForm() {
  const ServiceOptionsForm& f = form_;
  lblService_->setText(f.lblService);
  lblName_->setText(f.lblName);
  // A picture the icon list does not have is treated as 0 and clears the label.
  const int16_t picture = IconList::Has(f.picType) ? f.picType : int16_t{0};
  if (picture > 0) {
    // Twice the list's size, drawn sharp.
    QPixmap pixmap = IconList::Pixmap(picture, 2.0);
    // The ratio of 1.0 makes the doubled pixmap show at its full pixel size.
    pixmap.setDevicePixelRatio(1.0);
    picType_->setPixmap(pixmap);
  } else {
    picType_->clear();
  }
  // The shown picture number is kept on the label as a property.
  picType_->setProperty("picture", static_cast<int>(picture));

  ShowPair(cmdDecryptDisable_, cmdDecryptEnable_, f.DecryptPair);
  chkNormalDecrypt_->setEnabled(f.chkNormalDecryptEnabled);
  chkNormalDecrypt_->setChecked(f.chkNormalDecrypt);
  for (size_t n = 0; n < chkAudioDecrypt_.size(); ++n) {
    chkAudioDecrypt_[n]->setChecked(f.chkAudioDecrypt[n]);
    chkAudioDecrypt_[n]->setEnabled(f.AudioBoxesEnabled);
  }

  ShowPair(cmdParentalDisable_, cmdParentalEnable_, f.ParentalPair);
  cmbParental_->setCurrentIndex(f.cmbParental);
  cmbParental_->setEnabled(f.cmbParentalEnabled);

  // The subclass row comes before Change's state, and frmChannel's ShowChoice also updates its
  // Channel member here.
  ShowChoice();
  cmdChange_->setEnabled(ChangeEnabled(f));
  // What the members hold while the dialog is shown.
  Service = f.Service;
  Mask = f.Mask;
  Decrypt = f.Decrypt;
  Parental = f.Parental;
}

void ServiceOptionsDialog::cmdDecryptEnable_Click() {
  // Each handler edits form_ alone, then ShowForm repaints all controls from it, so controls that
  // depend on one another stay in step.
  DecryptEnable(s_, form_);
  ShowForm();
}

void ServiceOptionsDialog::cmdDecryptDisable_Click() {
  DecryptDisable(form_);
  ShowForm();
}

void ServiceOptionsDialog::cmdParentalEnable_Click() {
  ParentalEnable(form_);
  ShowForm();
}

void ServiceOptionsDialog::cmdParentalDisable_Click() {
  ParentalDisable(form_);
  ShowForm();
}

void ServiceOptionsDialog::chkNormalDecrypt_Click() {
  NormalDecryptChanged(form_, chkNormalDecrypt_->isChecked());
  ShowForm();
}

void ServiceOptionsDialog::chkAudioDecrypt_Click(int index) {
  // Guards the index from the lambda against the array's bounds.
  if (index < 0 || index >= static_cast<int>(chkAudioDecrypt_.size())) return;
  AudioBoxChanged(form_, index, chkAudioDecrypt_[static_cast<size_t>(index)]->isChecked());
  ShowForm();
}

void ServiceOptionsDialog::cmbParental_Click() {
  PickParental(form_, cmbParental_->currentIndex());
  ShowForm();
}

void ServiceOptionsDialog::cmdChange_Click() {
  const std::optional<ServiceOptionsResult> result = CommitServiceOptions(s_, form_);
  // Change stays disabled until every value it hands back is one the dialog knows.
  if (!result) return;
  Close(*result, QDialog::Accepted);
}

void ServiceOptionsDialog::cmdCancel_Click() { Close(CancelServiceOptions(form_), QDialog::Rejected); }

void ServiceOptionsDialog::Close(const ServiceOptionsResult& result, int code) {
  PressCancel = result.PressCancel;
  // The result is copied into the members before done, so Result reads the final values once the
  // modal loop returns.
  TakeOwnMember(result);
  Decrypt = result.Decrypt;
  Parental = result.Parental;
  Service = result.Service;
  Mask = result.Mask;
  done(code);
}

// Rebuilt from the members, so it gives what Close stored, or what the last ShowForm mirrored if
// the dialog was never closed.
ServiceOptionsResult ServiceOptionsDialog::Result() const {
  ServiceOptionsResult r;
  r.PressCancel = PressCancel;
  PutOwnMember(r);
  r.Decrypt = Decrypt;
  r.Parental = Parental;
  r.Service = Service;
  r.Mask = Mask;
  return r;
}

frmChannel::frmChannel(AppState& state) : ServiceOptionsDialog(state, QStringLiteral("frmChannel"), false) {
  connect(ChoiceList(), &QComboBox::activated, this, &frmChannel::cmbChannel_Click);
}

void frmChannel::Form_Load() {
  // Built once: the LCNs do not depend on the unit.
  ChoiceList()->clear();
  // Filled before the base Form_Load, which then resets the shared members.
  ChoiceList()->addItems(ChannelEntries());
  ChoiceList()->setCurrentIndex(0);
  ServiceOptionsDialog::Form_Load();
}

void frmChannel::ShowChoice() {
  ValueLabel()->setText(form_.lblChannel);
  ChoiceList()->setCurrentIndex(form_.cmbChannel);
  // Channel is refreshed on each repaint, as the base members are.
  Channel = form_.Channel;
}

void frmChannel::cmbChannel_Click() {
  PickChannel(form_, ChoiceList()->currentIndex());
  ShowForm();
}

frmChannelHotel::frmChannelHotel(AppState& state)
    : ServiceOptionsDialog(state, QStringLiteral("frmChannelHotel"), true) {
  connect(ChoiceList(), &QComboBox::activated, this, &frmChannelHotel::cmbPosition_Click);
}

void frmChannelHotel::Form_Activate() {
  // The positions depend on the mode, the input and the free-channel count of
  // this showing: nothing of the previous list stays.
  ChoiceList()->clear();
  ServiceOptionsDialog::Form_Activate();
}

void frmChannelHotel::ShowChoice() {
  ValueLabel()->setText(form_.lblPosition);
  QComboBox* list = ChoiceList();
  // Only an empty list is filled, so the repaint after each click keeps the entries it already has
  // instead of adding them again.
  if (list->count() == 0 && !form_.cmbPositionEntries.isEmpty()) list->addItems(form_.cmbPositionEntries);
  list->setCurrentIndex(form_.cmbPosition);
}

void frmChannelHotel::cmbPosition_Click() {
  PickPosition(form_, ChoiceList()->currentIndex());
  ShowForm();
}
