#include "mainwindow/frmsplash.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "app/utility.h"

frmSplash::frmSplash(WaitClock& clock)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), clock_(clock), layer_(*this) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QString());
  setFixedSize(brandpictures::kSheetSize);

  lblVersion_ = new QLabel(this);
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));
  lblVersion_->setTextFormat(Qt::PlainText);
  lblVersion_->setAlignment(Qt::AlignCenter);
  lblVersion_->setGeometry(273, 49, 77, 20);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(12);
  font.setBold(true);
  lblVersion_->setFont(font);
  QPalette pal = lblVersion_->palette();
  pal.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
  lblVersion_->setPalette(pal);
}

frmSplash::~frmSplash() = default;

void frmSplash::Load() {
  if (!loaded_) Form_Load();
}

void frmSplash::Form_Load() {
  loaded_ = true;
  unloading_ = false;
  lblVersion_->setText(GetVersionString());
  // Nothing is drawn yet: the window's picture is made when it is first painted.
  logo_ = brandpictures::LogoList(devicePixelRatioF());
  icona_ = brandpictures::IconsList();
  layer_.MakeLayered();
  update();
}

void frmSplash::Form_Unload() {
  unloading_ = true;
  hide();
  loaded_ = false;
}

void frmSplash::Show() {
  Load();
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
  show();
  repaint();
}

void frmSplash::fadeIn() {
  // A shutdown during the fade (a signal) unloads the window: stop waiting then.
  const auto unloaded = [this] { return !loaded_; };
  for (int alpha = 0; alpha <= 250; alpha += kFadeStep) {
    if (unloaded()) return;
    layer_.SetAlpha(alpha);
    WaitPast(clock_, clock_.TickCount(), kFadeStepMs, unloaded);
  }
  if (unloaded()) return;
  layer_.SetAlpha(255);
  WaitPast(clock_, clock_.TickCount(), kHoldMs, unloaded);
}

const ImageList<QPixmap>& frmSplash::Logo() {
  Load();
  return logo_;
}

const ImageList<QIcon>& frmSplash::Icona() {
  Load();
  return icona_;
}

QPixmap frmSplash::Picture() {
  Load();
  return logo_.Item(kEditionEntry);
}

void frmSplash::ReleaseUnusedPictures() {
  if (!isVisible()) logo_.ReleaseUnused();
}

void frmSplash::paintEvent(QPaintEvent*) {
  if (!loaded_) return;
  QPainter p(this);
  const QPixmap picture = logo_.Item(kEditionEntry);
  if (!picture.isNull()) p.drawPixmap(0, 0, picture);
}

void frmSplash::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden for the rest of the run: the logo stays only while the About box shows it.
  ReleaseUnusedPictures();
}

void frmSplash::closeEvent(QCloseEvent* event) {
  // The window has no close box; only start-up hides it and the shutdown unloads it.
  if (unloading_)
    event->accept();
  else
    event->ignore();
}
