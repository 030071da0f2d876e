/*
 * Builds the widgets and helpers that the access-password, CI and CAM dialogs share. It supplies
 * the timer factory, filtered secret line edits and the bold title line with its padlock picture.
 * It also provides ShakeWindow, which maps the dialog's left edge between pixels and twips and
 * closes the dialog for the shake logic.
 */
#include "settings/securitygui/securityparts.h"

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/kit/modaldialog.h"
#include "ui/kit/textboxfilter.h"
#include "ui/widgets/iconlist.h"
#include "settings/textrules.h"
#include "state/pictures.h"

namespace securitygui {

// Each call of the returned factory makes a new QtStepTimer with no parent, owned by the caller
// through the unique_ptr.
TimerFactory QtTimers() {
  return [](int ms) { return std::make_unique<settings::QtStepTimer>(ms); };
}

kit::BoxSetup PasswordBoxSpec() { return settings::BoxSetupFor(settings::CharSet::Password, settings::kPasswordMaxLength); }

// Uses the kit's Hex filter with upperCase set, not the UnlockCode character set of BoxSetupFor.
kit::BoxSetup UnlockCodeBoxSpec() {
  kit::BoxSetup boxSetup;
  boxSetup.filter = kit::BoxFilter::Hex;
  boxSetup.upperCase = true;
  boxSetup.maxLength = settings::kUnlockCodeMaxLength;
  return boxSetup;
}

QLineEdit* SecretBox(QWidget* parent, const QString& name, const kit::BoxSetup& boxSetup, bool masked) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (masked) box->setEchoMode(QLineEdit::Password);
  // The filter gets "." as its decimal point, the same point textrules passes to the kit.
  kit::TextBoxFilter::Install(box, boxSetup, QStringLiteral("."));
  return box;
}

void WipeBox(QLineEdit* box) {
  // setText starts a new undo history: Ctrl+Z cannot bring the text back.
  box->setText(QString());
  box->setModified(false);
}

// Both box and member are captured raw; the connection lasts until context or the box's filter is
// destroyed, so member must live at least that long.
void TakeTextOnLeave(QObject* context, QLineEdit* box, QString& member) {
  QObject::connect(kit::TextBoxFilter::Of(box), &kit::TextBoxFilter::LostFocus, context,
                   [box, &member] { member = box->text(); });
}

QCheckBox* ViewPasswordBox(QWidget* parent) {
  auto* view = new QCheckBox(parent);
  view->setObjectName(QStringLiteral("chkViewPassword"));
  return view;
}

void ShowPasswords(const QCheckBox* view, std::initializer_list<QLineEdit*> boxes) {
  // One mode for every box: ticked shows them all as plain text, unticked masks them all.
  const auto mode = view->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
  for (QLineEdit* box : boxes) box->setEchoMode(mode);
}

QLabel* TitlePicture(QWidget* parent) {
  auto* pic = kit::PlainLabel(parent, QStringLiteral("picTitle"));
  // The list's padlock drawn at twice its size, shown large.
  QPixmap lock = IconList::Pixmap(picture::kPadlock, 2.0);
  // A ratio of 1.0 shows each pixel as one logical pixel, so the doubled pixmap is not shrunk back
  // on screen.
  lock.setDevicePixelRatio(1.0);
  pic->setPixmap(lock);
  // The fixed 36x36 cell keeps the title line's height whatever the pixmap's size.
  pic->setFixedSize(36, 36);
  return pic;
}

QLabel* TitleLabel(QWidget* parent) {
  QLabel* title = kit::PlainLabel(parent, QStringLiteral("lblTitle"));
  QFont f = title->font();
  f.setBold(true);
  // The title is 1.3 times the label's default point size, e.g. 9 pt becomes 11.7 pt.
  f.setPointSizeF(f.pointSizeF() * 1.3);
  title->setFont(f);
  return title;
}

QGridLayout* TitledGrid(QWidget* dialog, QLabel** title) {
  QLabel* picture = TitlePicture(dialog);
  *title = TitleLabel(dialog);
  // Constructed on the dialog, the grid becomes the dialog's layout; the caller adds its fields
  // from row 1.
  auto* grid = new QGridLayout(dialog);
  auto* line = new QHBoxLayout;
  line->addWidget(picture);
  line->addWidget(*title, 1);
  // The title heads the window; the room the design's height leaves parts it
  // from the fields below.
  grid->addLayout(line, 0, 0, 1, 3, Qt::AlignTop);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return grid;
}

ShakeWindow::ShakeWindow(QDialog& dialog, std::function<void(bool)> setInputEnabled)
    : dialog_(dialog), setInput_(std::move(setInputEnabled)) {}

// x() is in pixels, so a left edge of 100 px reads as 100 times kTwipsPerPixel; SetWindowLeft
// converts back.
int ShakeWindow::WindowLeft() const { return dialog_.x() * kit::kTwipsPerPixel; }

// Only the horizontal position moves; y is kept.
void ShakeWindow::SetWindowLeft(int twips) { dialog_.move(kit::TwipsToPixels(twips), dialog_.y()); }

// done(Accepted) ends the dialog's modal loop with the Accepted result.
void ShakeWindow::HideDialog() { dialog_.done(QDialog::Accepted); }

}  // namespace securitygui
