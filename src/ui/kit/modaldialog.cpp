#include "ui/kit/modaldialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "app/gui/desktop.h"

namespace kit {
int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

QLabel* PlainLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* CommandButton(QWidget* parent, const QString& name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}
}  // namespace kit

namespace {
Qt::WindowFlags FlagsFor(const ModalDialog::Rules& rules) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (rules.closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}
}  // namespace

ModalDialog::ModalDialog(AppState& state, const QString& name, const Rules& rules)
    : QDialog(nullptr, FlagsFor(rules)), s_(state), rules_(rules) {
  setObjectName(name);
  setModal(true);
}

ModalDialog::~ModalDialog() = default;

void ModalDialog::Load() {
  loaded_ = true;
  unloading_ = false;
  Form_Load();
  RefreshTexts();
}

void ModalDialog::Unload() {
  unloading_ = true;
  // A dialog open at shutdown leaves its modal loop; the caller sees the run ending.
  if (isVisible()) done(QDialog::Rejected);
  hide();
  loaded_ = false;
  Form_Unload();
}

void ModalDialog::Activate() {
  Form_Activate();
  RefreshTexts();
}

void ModalDialog::ShowModal(const QWidget* over) {
  // A dialog laid out by its layout takes its size now, so it is centred as shown.
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  if (over) {
    CenterForm(this, over);
    // Above the main window, and no taskbar entry of its own.
    winId();
    if (QWindow* parent = over->windowHandle()) windowHandle()->setTransientParent(parent);
  } else if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  // A failure held on the main window's status line has been seen: what
  // the dialog leads to may replace it.
  s_.StatusFailureHeld = kFalse;
  Activate();
  exec();
  if (loaded_) Form_Deactivate();
}

QString ModalDialog::Caption() const {
  return rules_.captionWithAppTitle ? DesignCaption() + u' ' + s_.AppTitle : DesignCaption();
}

void ModalDialog::RefreshTexts() {
  setWindowTitle(Caption());
  RefreshLanguage();
}

int ModalDialog::WidthTwips() const { return widthTwips_ > 0 ? widthTwips_ : width() * kit::kTwipsPerPixel; }
int ModalDialog::HeightTwips() const { return heightTwips_ > 0 ? heightTwips_ : height() * kit::kTwipsPerPixel; }

void ModalDialog::SetSizeTwips(int width, int height) {
  widthTwips_ = width;
  heightTwips_ = height;
  setFixedSize(kit::TwipsToPixels(width), kit::TwipsToPixels(height));
}

void ModalDialog::SetHeightTwips(int height) {
  if (widthTwips_ <= 0) widthTwips_ = this->width() * kit::kTwipsPerPixel;
  SetSizeTwips(widthTwips_, height);
}

void ModalDialog::Cancel() {
  if (auto* member = dynamic_cast<PressCancelMember*>(this)) member->PressCancel = true;
  done(QDialog::Rejected);
}

void ModalDialog::reject() {
  // QDialog sends Esc here; the rules say whether it leaves the dialog.
  if (rules_.esc == EscKey::Cancels) Cancel();
}

void ModalDialog::closeEvent(QCloseEvent* event) {
  if (unloading_) {
    event->accept();
    return;
  }
  if (!rules_.userMayClose) {
    // The user's close command (close box, window menu, Alt+F4) is refused:
    // the dialog is left through its buttons.
    event->ignore();
    return;
  }
  UserClosed();
  done(QDialog::Rejected);
  event->accept();
}
