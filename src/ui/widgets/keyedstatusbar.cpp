#include "ui/widgets/keyedstatusbar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/widgets/iconlist.h"

namespace {
constexpr int kPadding = 5;  // text inset from the panel's edges
constexpr int kPicture = IconList::kSize;

// What the fixed panels show, each whole in any font: the first panel's
// caption, and the link in the Serial panel (a port, or a remote unit's USB
// port after a hand-over).
const QStringList& CommandTexts() {
  static const QStringList texts = {QStringLiteral("Command:")};
  return texts;
}
const QStringList& SerialTexts() {
  static const QStringList texts = [] {
    QStringList t = {QStringLiteral("NONE"), QStringLiteral("NETWORK"), QStringLiteral("COM16")};
    for (char16_t letter = u'A'; letter <= u'H'; ++letter)
      t << QStringLiteral("NETWORK - USB[") + QChar(letter) + u']';
    return t;
  }();
  return texts;
}
const QStringList& NoTexts() {
  static const QStringList none;
  return none;
}

struct PanelDesign {
  const char* key;
  int width;                       // pixels at the design resolution
  const QStringList& (*texts)();  // shown whole: the panel grows to fit them
  bool stretches;                  // takes what the others leave
};

constexpr PanelDesign kPanels[KeyedStatusBar::kPanelCount] = {
    {"", 70, CommandTexts, false},  {"Msg", 570, NoTexts, true},       {"Serial", 120, SerialTexts, false},
    {"Hotel", 20, NoTexts, false},  {"Parental", 20, NoTexts, false},  {"Lock", 20, NoTexts, false},
    {"Status", 20, NoTexts, false},
};
}  // namespace

class KeyedStatusBar::Panel : public QWidget {
 public:
  Panel(const PanelDesign& design, QWidget* parent)
      : QWidget(parent), key_(QString::fromLatin1(design.key)), design_(design), first_(key_.isEmpty()) {
    setObjectName(key_.isEmpty() ? QStringLiteral("panelCommand") : QStringLiteral("panel") + key_);
    // The link-status picture changes with every command; an opaque panel is
    // repainted alone, without the bar and the window behind it.
    setAutoFillBackground(true);
    FitWidth();
  }

  const QString& Key() const { return key_; }
  const QString& Text() const { return text_; }
  int Picture() const { return picture_; }

  void SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
  }
  void SetPicture(int number) {
    if (number == picture_) return;
    picture_ = number;
    update();
  }
  // The text as it is drawn: elided only where it does not fit.
  QString ShownText() const { return fontMetrics().elidedText(text_, Qt::ElideRight, TextArea().width()); }

  QSize sizeHint() const override {
    return {design_.width, std::max(fontMetrics().height(), kPicture) + 4};
  }
  QSize minimumSizeHint() const override { return {2 * kPadding, sizeHint().height()}; }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) FitWidth();
    QWidget::changeEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!first_) {
      QColor rule = palette().color(QPalette::Mid);
      rule.setAlpha(160);
      p.setPen(rule);
      p.drawLine(0, 3, 0, height() - 4);
    }
    const QIcon icon = IconList::Icon(picture_);
    if (!icon.isNull()) icon.paint(&p, QRect(PictureLeft(), (height() - kPicture) / 2, kPicture, kPicture));
    if (text_.isEmpty()) return;
    p.setPen(palette().color(QPalette::WindowText));
    // Drawn, never interpreted: unit and server texts must show as they are.
    p.drawText(TextArea(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ShownText());
  }

 private:
  // Left of the rule that parts the panel from the one before.
  int ContentLeft() const { return first_ ? 0 : 1; }
  int PictureLeft() const {
    const int left = ContentLeft();
    return text_.isEmpty() ? left + (width() - left - kPicture) / 2 : left + kPadding;
  }
  QRect TextArea() const {
    QRect area = rect().adjusted(ContentLeft(), 0, 0, 0);
    if (!IconList::Icon(picture_).isNull()) area.setLeft(PictureLeft() + kPicture);
    return area.adjusted(kPadding, 0, -kPadding, 0);
  }

  void FitWidth() {
    if (design_.stretches) {
      setMinimumWidth(2 * kPadding);
      setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
      return;
    }
    // Text widths are fractional: rounded to whole pixels, a text a fraction
    // wider than its room would lose its last letter to the elision.
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const QString& t : design_.texts()) widest = std::max(widest, metrics.horizontalAdvance(t));
    const int text = static_cast<int>(std::ceil(widest)) + 2 * kPadding + ContentLeft();
    setFixedWidth(std::max({design_.width, text, kPicture + 4}));
  }

  QString key_;
  const PanelDesign& design_;
  bool first_;
  QString text_;
  int picture_ = 0;
};

KeyedStatusBar::KeyedStatusBar(QWidget* parent) : QStatusBar(parent) {
  // The main window has a fixed size; a grip would only suggest otherwise.
  setSizeGripEnabled(false);
  // One permanent strip holds every panel, so the bar's own temporary
  // messages (menu status tips) never push the panels aside.
  auto* strip = new QWidget(this);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < kPanelCount; ++i) {
    panels_[i] = new Panel(kPanels[i], strip);
    row->addWidget(panels_[i], kPanels[i].stretches ? 1 : 0);
  }
  panels_[0]->SetText(QStringLiteral("Command:"));
  addPermanentWidget(strip, 1);
}

KeyedStatusBar::Panel* KeyedStatusBar::Find(const QString& key) const {
  if (key.isEmpty()) return nullptr;
  for (Panel* panel : panels_)
    if (panel->Key().compare(key, Qt::CaseInsensitive) == 0) return panel;
  return nullptr;
}

KeyedStatusBar::Panel* KeyedStatusBar::At(int place) const {
  return place >= 1 && place <= kPanelCount ? panels_[place - 1] : nullptr;
}

bool KeyedStatusBar::setPanelText(const QString& key, const QString& text) {
  Panel* panel = Find(key);
  if (panel) panel->SetText(text);
  return panel != nullptr;
}

QString KeyedStatusBar::panelText(const QString& key) const {
  const Panel* panel = Find(key);
  return panel ? panel->Text() : QString();
}

bool KeyedStatusBar::setPanelPicture(const QString& key, int number) {
  Panel* panel = Find(key);
  if (panel) panel->SetPicture(number);
  return panel != nullptr;
}

int KeyedStatusBar::panelPicture(const QString& key) const {
  const Panel* panel = Find(key);
  return panel ? panel->Picture() : 0;
}

QString KeyedStatusBar::panelKey(int place) const {
  const Panel* panel = At(place);
  return panel ? panel->Key() : QString();
}

QString KeyedStatusBar::panelTextAt(int place) const {
  const Panel* panel = At(place);
  return panel ? panel->Text() : QString();
}

QWidget* KeyedStatusBar::panelWidget(int place) const { return At(place); }

QString KeyedStatusBar::panelShownText(const QString& key) const {
  const Panel* panel = Find(key);
  return panel ? panel->ShownText() : QString();
}
