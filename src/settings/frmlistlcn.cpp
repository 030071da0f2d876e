/*
 * Shows one output channel's LCN table as kLcnRows rows, each a description label, a 1-based
 * position and an LCN drop-down, all placed at fixed pixel positions. Form_Load fills every list
 * once. Each Form_Activate loads form_ for ChannelSelectList, hides the rows not to be shown, and
 * places the buttons and sets the height for the shown row count. Choosing an item writes its
 * index into form_; Apply commits form_, and Reset commits a reset after the user confirms it.
 * PressCancel ends false only after Apply.
 */
#include "settings/frmlistlcn.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/platform.h"
#include "settings/settingswidgets.h"

using namespace settings;

namespace {
// Pixels; a row every 315 twips, the first below the headings.
constexpr int kRowStep = kLcnRowStepTwips / kit::kTwipsPerPixel;
// The headings sit at top 4 and are 18 high, so the first row starts 4 pixels below them.
constexpr int kFirstRowTop = 26;
constexpr int kDescriptionLeft = 8;
constexpr int kDescriptionWidth = 190;
constexpr int kIndexLeft = 202;
constexpr int kIndexWidth = 66;
constexpr int kListLeft = 272;
constexpr int kListWidth = 92;
constexpr int kButtonWidth = 112;
}  // namespace

frmListLcn::frmListLcn(AppState& state)
    : ModalDialog(state, QStringLiteral("frmListLcn"), Rules{.captionWithAppTitle = false}) {
  // Each heading is a bold label on the heading line, lined up with the column beneath it.
  auto heading = [this](const QString& name, int left, int width) {
    QLabel* l = kit::PlainLabel(this, name);
    l->setGeometry(left, 4, width, 18);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  };
  heading(QStringLiteral("lblDescription"), kDescriptionLeft, kDescriptionWidth);
  heading(QStringLiteral("lblPosition"), kIndexLeft, kIndexWidth);
  heading(QStringLiteral("lblLCN"), kListLeft, kListWidth);

  for (int i = 0; i < kLcnRows; ++i) {
    // Row i sits kRowStep lower than row i - 1; a height of kRowStep - 1 leaves one free pixel
    // between rows.
    const int top = kFirstRowTop + kRowStep * i;
    const QString n = QString::number(i);
    QLabel* d = kit::PlainLabel(this, QStringLiteral("lblLcnService(%1)").arg(n));
    d->setGeometry(kDescriptionLeft, top, kDescriptionWidth, kRowStep - 1);
    QLabel* x = kit::PlainLabel(this, QStringLiteral("lblIndex(%1)").arg(n));
    x->setGeometry(kIndexLeft, top, kIndexWidth, kRowStep - 1);
    x->setAlignment(Qt::AlignCenter);
    // Positions are shown 1-based: row 0 reads "1" and row 15 reads "16".
    x->setText(QString::number(i + 1));
    QComboBox* c = DropDown(this, QStringLiteral("cmbLcnService(%1)").arg(n));
    c->setGeometry(kListLeft, top, kListWidth, kRowStep - 1);
    c->setMaxVisibleItems(16);
    lblLcnService_[static_cast<std::size_t>(i)] = d;
    lblIndex_[static_cast<std::size_t>(i)] = x;
    cmbLcnService_[static_cast<std::size_t>(i)] = c;
    // Each row's list gets its own lambda that carries i, so the shared handler knows which row
    // changed.
    connect(c, &QComboBox::activated, this, [this, i](int index) { cmbLcnService_Click(i, index); });
  }
  cmdApply_ = kit::CommandButton(this, QStringLiteral("cmdApply"));
  cmdReset_ = kit::CommandButton(this, QStringLiteral("cmdReset"));
  cmdCancel_ = kit::CommandButton(this, QStringLiteral("cmdCancel"));
  // The first size allows for every row; Form_Activate shrinks it to the rows actually shown.
  SetSizeTwips(kLcnWidthTwips, LcnHeightTwips(kLcnRows));

  connect(cmdApply_, &QPushButton::clicked, this, &frmListLcn::cmdApply_Click);
  connect(cmdReset_, &QPushButton::clicked, this, &frmListLcn::cmdReset_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmListLcn::cmdCancel_Click);
}

QString frmListLcn::DesignCaption() const { return CaptionOf(LcnCaptions(s_.LanguageCode), objectName()); }

void frmListLcn::RefreshLanguage() { ApplyCaptions(this, LcnCaptions(s_.LanguageCode)); }

void frmListLcn::Form_Load() {
  // The thousand items of each list are made once.
  const QStringList items = LcnItems();
  // Every list gets the same items and starts on the first one until Form_Activate selects the
  // loaded values.
  for (QComboBox* c : cmbLcnService_) {
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(0);
  }
  PressCancel = false;
}

void frmListLcn::Form_Activate() {
  // Only Apply reports a table to send.
  PressCancel = true;
  // form_ is replaced whole on each showing, so edits from a cancelled showing never carry over.
  form_ = LoadLcnTable(s_, ChannelSelectList);
  for (int i = 0; i < kLcnRows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const LcnRow& row = form_.rows[k];
    lblLcnService_[k]->setText(row.description);
    // A number the list has no item for shows none and goes back as it was.
    SelectQuietly(cmbLcnService_[k], LcnItemIndex(row.lcn));
    // A hidden row hides all three of its widgets, which leaves no gap in the column.
    for (QWidget* w : {static_cast<QWidget*>(lblLcnService_[k]), static_cast<QWidget*>(lblIndex_[k]),
                       static_cast<QWidget*>(cmbLcnService_[k])})
      w->setVisible(row.visible);
  }
  const int n = form_.shownRows;
  const int buttonTop = kit::TwipsToPixels(LcnButtonTopTwips(n));
  // The width left over by the three buttons is split into four equal gaps: one at each edge and
  // one between each pair of buttons. In a 400-pixel window, (400 - 336) / 4 gives 16.
  const int gap = (kit::TwipsToPixels(kLcnWidthTwips) - 3 * kButtonWidth) / 4;
  cmdApply_->setGeometry(gap, buttonTop, kButtonWidth, 26);
  cmdReset_->setGeometry(2 * gap + kButtonWidth, buttonTop, kButtonWidth, 26);
  cmdCancel_->setGeometry(3 * gap + 2 * kButtonWidth, buttonTop, kButtonWidth, 26);
  // The new height keeps the window centred where it was placed.
  const QPoint centre = frameGeometry().center();
  SetHeightTwips(LcnHeightTwips(n));
  move(pos() + centre - frameGeometry().center());
}

void frmListLcn::cmbLcnService_Click(int row, int index) {
  // The row must lie inside the table and the index must be a real item; anything else leaves
  // form_ as it is.
  if (row < 0 || row >= kLcnRows || index < 0) return;
  // The item's index, not its text, is what becomes the row's lcn.
  form_.rows[static_cast<std::size_t>(row)].lcn = static_cast<int16_t>(index);
}

void frmListLcn::cmdApply_Click() {
  CommitLcnTable(s_, ChannelSelectList, form_);
  done(QDialog::Accepted);
  PressCancel = false;
}

void frmListLcn::cmdReset_Click() {
  const QString& lang = s_.LanguageCode;
  // If the user declines, nothing is sent and the dialog stays open.
  if (!platform::notifier().question(LcnResetTitle(lang), LcnResetQuestion(lang))) return;
  CommitLcnReset(s_, ChannelSelectList);
  // After a reset the dialog closes as rejected, so the opener does not also send the table.
  done(QDialog::Rejected);
  PressCancel = true;
}

void frmListLcn::cmdCancel_Click() {
  done(QDialog::Rejected);
  PressCancel = true;
}
