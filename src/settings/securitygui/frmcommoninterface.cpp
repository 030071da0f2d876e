/*
 * Builds and drives the CI slot view. The constructor lays out a title row, the module picture
 * beside its support text and a column of technical lines, and ties the refresh timer to
 * ShowModule. Form_Load blanks every line and stops the timer; Form_Activate sets the captions,
 * starts the timer and draws slot Index at once, and each tick after that redraws it from
 * ComputeCiSlotView. Deactivating or unloading stops the timer. shownPicture_ records which table
 * entry imgModule holds, so the pixmap is rebuilt only when that entry changes.
 */
#include "settings/securitygui/frmcommoninterface.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/filehelpers.h"
#include "settings/securitygui/campictures.h"
#include "settings/selector.h"

frmCommonInterface::frmCommonInterface(AppState& state, securitygui::TimerFactory timers)
    : ModalDialog(state, QStringLiteral("frmCommonInterface"), Rules{.captionWithAppTitle = false}),
      timerRefresh_(timers(settings::kRefreshIntervalMs)) {
  // The tick captures this; the destructor clears onTick before the timer member itself is
  // destroyed.
  timerRefresh_->onTick = [this] { TimerRefresh_Timer(); };

  lblTitle_ = label("lblTitle");
  lblTrueName_ = label("lblTrueName");
  // The friendly name is bold at 1.6 times the label's own point size, e.g. 9 pt becomes 14.4 pt.
  QFont big = lblTrueName_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.6);
  lblTrueName_->setFont(big);
  // A separate bold copy of the title's font, shared below by the four headings.
  QFont bold = lblTitle_->font();
  bold.setBold(true);
  lblTitle_->setFont(bold);
  imgModule_ = label("imgModule");
  // A fixed size, so swapping pictures never changes the layout.
  imgModule_->setFixedSize(securitygui::kCamPictureWidth, securitygui::kCamPictureHeight);
  lblSupport_ = label("lblSupport");
  lblTechnicalInformation_ = label("lblTechnicalInformation");
  lblPCMCIA_ = label("lblPCMCIA");
  lblManufacter_ = label("lblManufacter");
  lblManufacterID_ = label("lblManufacterID");
  lblDeviceID_ = label("lblDeviceID");
  lblLinkBufferSize_ = label("lblLinkBufferSize");
  lblApplication_ = label("lblApplication");
  lblResetCounter_ = label("lblResetCounter");
  lblModuleName_ = label("lblModuleName");
  lblName_ = label("lblName");
  lblCASystemID_ = label("lblCASystemID");
  lblCAID_ = label("lblCAID");
  // The CA id list can run longer than the window is wide.
  lblCAID_->setWordWrap(true);
  for (QLabel* heading : {lblTechnicalInformation_, lblPCMCIA_, lblModuleName_, lblCASystemID_})
    heading->setFont(bold);
  cmdClose_ = kit::CommandButton(this, QStringLiteral("cmdClose"));
  // Enter closes the view: it has no box to type into.
  cmdClose_->setDefault(true);

  auto* top = new QHBoxLayout;
  top->addWidget(lblTitle_);
  // Stretch factor 1 gives the name all spare width in the title row.
  top->addWidget(lblTrueName_, 1);
  auto* picture = new QHBoxLayout;
  picture->addWidget(imgModule_);
  picture->addWidget(lblSupport_, 1);
  lblSupport_->setWordWrap(true);
  auto* lines = new QVBoxLayout;
  for (QLabel* l : {lblTechnicalInformation_, lblPCMCIA_, lblManufacter_, lblManufacterID_, lblDeviceID_,
                    lblLinkBufferSize_, lblApplication_, lblResetCounter_, lblModuleName_, lblName_, lblCASystemID_,
                    lblCAID_})
    lines->addWidget(l);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdClose_);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(picture);
  all->addLayout(lines);
  // The stretch keeps Close at the bottom edge however many lines are hidden.
  all->addStretch(1);
  all->addLayout(buttons);
  // The window keeps one size whether a module is shown or not, so it stays
  // where it was centred.
  for (QLabel* l : findChildren<QLabel*>()) {
    // The reset counter is never shown and takes no room.
    if (l == lblResetCounter_) continue;
    QSizePolicy p = l->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    l->setSizePolicy(p);
  }
  setMinimumWidth(520);

  connect(cmdClose_, &QPushButton::clicked, this, &frmCommonInterface::cmdClose_Click);
}

// The timer member is destroyed only after this body runs, so its callback is cleared first.
frmCommonInterface::~frmCommonInterface() { timerRefresh_->onTick = nullptr; }

// A plain child label named after the given Latin-1 name.
QLabel* frmCommonInterface::label(const char* name) { return kit::PlainLabel(this, QString::fromLatin1(name)); }

QString frmCommonInterface::DesignCaption() const { return QString::fromLatin1(settings::kCiViewTitle); }

void frmCommonInterface::RefreshLanguage() {
  // Only the fixed captions come from the language table; the data lines get their text from
  // ShowModule.
  const auto captions = settings::CiViewCaptions(s_.LanguageCode);
  lblTitle_->setText(settings::CaptionOf(captions, QStringLiteral("lblTitle")));
  lblTechnicalInformation_->setText(settings::CaptionOf(captions, QStringLiteral("lblTechnicalInformation")));
  lblPCMCIA_->setText(settings::CaptionOf(captions, QStringLiteral("lblPCMCIA")));
  lblModuleName_->setText(settings::CaptionOf(captions, QStringLiteral("lblModuleName")));
  lblCASystemID_->setText(settings::CaptionOf(captions, QStringLiteral("lblCASystemID")));
  cmdClose_->setText(settings::CaptionOf(captions, QStringLiteral("cmdClose")));
}

void frmCommonInterface::Form_Load() {
  // Each load starts back at slot A, overwriting any Index set earlier.
  Index = 0;
  // No tick may redraw before the dialog is activated.
  timerRefresh_->Stop();
  // Nothing but the title and "None" until a module is shown.
  lblTrueName_->setText(GetLangString(s_.LanguageCode, 89));
  imgModule_->clear();
  imgModule_->hide();
  // Matches the cleared pixmap, so the next module with any picture compares unequal and gets
  // drawn.
  shownPicture_.reset();
  for (QLabel* l : {lblSupport_, lblManufacter_, lblManufacterID_, lblDeviceID_, lblLinkBufferSize_,
                    lblApplication_, lblResetCounter_, lblName_, lblCAID_, lblTechnicalInformation_, lblPCMCIA_,
                    lblModuleName_, lblCASystemID_})
    setLine(l, QString(), false);
}

void frmCommonInterface::Form_Activate() {
  // ShowModule below draws at once instead of waiting for the first tick.
  timerRefresh_->Start();
  RefreshLanguage();
  ShowModule();
}

void frmCommonInterface::Form_Deactivate() { timerRefresh_->Stop(); }
void frmCommonInterface::Form_Unload() { timerRefresh_->Stop(); }

void frmCommonInterface::TimerRefresh_Timer() { ShowModule(); }

void frmCommonInterface::cmdClose_Click() { done(QDialog::Accepted); }

void frmCommonInterface::setLine(QLabel* label, const QString& text, bool visible) {
  // Text is set only when it changes, since every tick passes the same strings again.
  if (label->text() != text) label->setText(text);
  label->setVisible(visible);
}

void frmCommonInterface::ShowModule() {
  const settings::CiSlotView v = settings::ComputeCiSlotView(s_, Index);
  // The name line stays visible even with no module, where Form_Load put "None".
  setLine(lblTrueName_, v.trueName, true);
  // Compares the two optionals, e.g. entry 3 shown and 3 reported does nothing; none reported
  // clears the pixmap and records none.
  if (v.picture != shownPicture_) {
    if (v.picture)
      imgModule_->setPixmap(securitygui::CamPicture(*v.picture));
    else
      imgModule_->clear();
    shownPicture_ = v.picture;
  }
  // Visibility follows the view on every tick, apart from the comparison above.
  imgModule_->setVisible(v.picture.has_value());
  // Each data line takes its text even when not ready, but is shown only when v.ready holds.
  setLine(lblSupport_, v.support, v.ready);
  setLine(lblManufacter_, v.manufacturer, v.ready);
  setLine(lblManufacterID_, v.manufacturerId, v.ready);
  setLine(lblDeviceID_, v.deviceId, v.ready);
  setLine(lblLinkBufferSize_, v.linkBufferSize, v.ready);
  setLine(lblApplication_, v.application, v.ready);
  // The reset counter is never shown.
  setLine(lblResetCounter_, QString(), false);
  setLine(lblName_, v.name, v.ready);
  setLine(lblCAID_, v.caIds, v.ready);
  // The headings appear and vanish together with the lines they head.
  for (QLabel* heading : {lblTechnicalInformation_, lblPCMCIA_, lblModuleName_, lblCASystemID_})
    heading->setVisible(v.ready);
}
