#include "mainwindow/frmabout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/filehelpers.h"
#include "app/shellexec.h"
#include "app/utility.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/frmsplash.h"
#include "ui/widgets/iconlist.h"

// The credits strip: it draws the lines the box hands it, from a top that the
// box moves, and keeps nothing of its own.
class CreditStrip final : public QWidget {
 public:
  CreditStrip(const QStringList& lines, const int& top, const int& pitch, QWidget* parent)
      : QWidget(parent), lines_(lines), top_(top), pitch_(pitch) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    for (int j = 0; j < lines_.size(); ++j)
      p.drawText(QRect(0, top_ + pitch_ * j, width(), pitch_), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                 lines_[j]);
  }

 private:
  const QStringList& lines_;
  const int& top_;
  const int& pitch_;
};

namespace {
QFont Tahoma(qreal points, bool bold = false) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QLabel* PlainLabel(QWidget* parent, const QString& name, const QRect& place, const QFont& font) {
  QLabel* label = kit::PlainLabel(parent, name);
  label->setGeometry(place);
  label->setFont(font);
  return label;
}

void SetInk(QWidget* widget, const QColor& color) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::WindowText, color);
  widget->setPalette(pal);
}
}  // namespace

frmAbout::frmAbout(AppState& state, frmSplash& splash)
    : ModalDialog(state, QStringLiteral("frmAbout"), Rules{}), splash_(splash) {
  SetSizeTwips(9255, 9885);

  lblVersion_ = PlainLabel(this, QStringLiteral("lblVersion"), QRect(273, 49, 82, 20), Tahoma(12, true));
  lblVersion_->setAlignment(Qt::AlignCenter);
  SetInk(lblVersion_, QColor(0x40, 0x40, 0x40));

  lblCopyright_ = PlainLabel(this, QStringLiteral("lblCopyright"), QRect(14, 525, 589, 44), Tahoma(8.25));
  lblCopyright_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  QFont link = Tahoma(8.25);
  link.setUnderline(true);
  lblURL_[0] = PlainLabel(this, QStringLiteral("lblURL(0)"), QRect(14, 567, 316, 17), link);
  lblURL_[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblURL_[1] = PlainLabel(this, QStringLiteral("lblURL(1)"), QRect(329, 567, 274, 17), link);
  lblURL_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* label : lblURL_) {
    SetInk(label, QColor(0, 0, 255));
    label->installEventFilter(this);
  }

  picScroll_ = new CreditStrip(creditLines_, y_, pitch_, this);
  picScroll_->setObjectName(QStringLiteral("picScroll"));
  picScroll_->setFont(Tahoma(8.25));
  pitch_ = qRound(picScroll_->font().pointSizeF() + 10);
  picScroll_->setGeometry(14, 588, 432, 61);

  cmdClose_ = kit::CommandButton(this, QStringLiteral("cmdClose"));
  cmdClose_->setGeometry(455, 602, 153, 46);
  cmdClose_->setIcon(IconList::Icon(picture::kStepDone));
  // Enter presses Close wherever the focus is.
  cmdClose_->setDefault(true);
  connect(cmdClose_, &QPushButton::clicked, this, &frmAbout::cmdClose_Click);

  timerCredits_.setInterval(kFrameMs);
  timerCredits_.setTimerType(Qt::PreciseTimer);
  connect(&timerCredits_, &QTimer::timeout, this, &frmAbout::ScrollCredits);
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Load() {
  // The background is the splash window's picture, taken when the box is
  // first painted; the splash is loaded now as the picture's holder.
  splash_.Load();
  lblVersion_->setText(GetVersionString());
  lblURL_[0]->setText(s_.WebAddress);
  lblURL_[1]->setText(s_.WebAddress2);
  for (QLabel* label : lblURL_)
    label->setCursor(label->text().isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  lblCopyright_->setText(QStringLiteral("Copyright \u00A9 ") + s_.NoticeYear + u'\n' + s_.MakerName + u'\n' +
                         s_.CompanyName);

  // The credits are English whatever the language, and begin with an empty line.
  creditLines_ = QStringList{QString()};
  AddCreditLine(s_.AppTitle + QStringLiteral(" Vers. ") + GetVersionString() + QStringLiteral(" by ") +
                s_.MakerName);
  if (!s_.WebAddress.isEmpty()) AddCreditLine(s_.WebAddress);
  if (!s_.WebAddress2.isEmpty()) AddCreditLine(s_.WebAddress2);
}

void frmAbout::Form_Unload() {
  creditsRunning_ = false;
  timerCredits_.stop();
}

QString frmAbout::DesignCaption() const { return GetLangString(s_.LanguageCode, 163); }

void frmAbout::RefreshLanguage() { cmdClose_->setText(GetLangString(s_.LanguageCode, 95)); }

void frmAbout::AddCreditLine(const QString& text) { creditLines_.append(text); }

void frmAbout::Form_Activate() {
  // The pitch follows the strip's font: its point size plus ten, as pixels.
  pitch_ = qRound(picScroll_->font().pointSizeF() + 10);
  limit_ = -pitch_ * static_cast<int>(creditLines_.size());
  y_ = picScroll_->height() - pitch_;
  creditsRunning_ = true;
  ScrollCredits();
  timerCredits_.start();
}

void frmAbout::ScrollCredits() {
  --y_;
  // Once the last line has left at the top, start again from the bottom edge.
  if (y_ <= limit_) y_ = picScroll_->height();
  picScroll_->update();
}

void frmAbout::cmdClose_Click() {
  creditsRunning_ = false;
  timerCredits_.stop();
  done(QDialog::Accepted);
}

void frmAbout::lblURL_Click(int index) {
  if (index < 0 || index >= static_cast<int>(lblURL_.size())) return;
  QString address = lblURL_[index]->text();
  if (address.isEmpty()) return;
  // The shell's failure is not reported: the browser simply does not open.
  ShellExecuteWait(address, QString(), SW_SHOWMAXIMIZED, false, true, s_.AppDataFolder);
}

void frmAbout::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) picture_ = splash_.Picture();
  QPainter p(this);
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

void frmAbout::hideEvent(QHideEvent* event) {
  ModalDialog::hideEvent(event);
  // The logo is 1.2 MB of pixels: drawn again when the box is next shown.
  picture_ = QPixmap();
  splash_.ReleaseUnusedPictures();
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    for (int i = 0; i < static_cast<int>(lblURL_.size()); ++i) {
      if (watched == lblURL_[i] && mouse->button() == Qt::LeftButton &&
          lblURL_[i]->rect().contains(mouse->position().toPoint())) {
        lblURL_Click(i);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

AboutCommand::AboutCommand(AppState& state, Application& app, frmAbout& box, frmMain& main)
    : s_(state), app_(app), box_(box), main_(main) {}

void AboutCommand::cmdAbout_Click() {
  box_.ShowModal(&main_);
  // The run ended while the box was open (the shutdown unloads it).
  if (app_.ShuttingDown()) return;
  main_.Activate();
  main_.SetStatusMessage(GetLangString(s_.LanguageCode, 162));
}
