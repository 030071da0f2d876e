/*
 * A QTableWidget addressed by grid rows, where an optional single fixed row is shown as the
 * horizontal header. Grid rows below fixedRows_ map to header items; the others map to body row
 * (row - fixedRows_). The grid keeps its own current cell in row_ and col_, and showCurrent
 * mirrors it onto the view. The quiet_ counter makes onCurrentCellChanged ignore the view's
 * signals while the code changes rows, columns or the current cell, so only moves the code did not
 * make come back. RowColChange fires only when row_ or col_ actually change. With wrapped titles,
 * fitTitles picks the header font and height.
 */
#include "ui/kit/flexgrid.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace kit {
namespace {
constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

// Half a point smaller, down to a size still read with ease; false at the floor.
bool Smaller(QFont& font) {
  // Point-sized fonts step down by half a point and pixel-sized fonts by one pixel. For example
  // 7.0 pt becomes 6.5 pt, but at 6.5 pt the next step would be 6.0 and is refused; at 9 px the
  // same happens.
  constexpr qreal kSmallestPoints = 6.5;
  constexpr int kSmallestPixels = 9;
  if (font.pointSizeF() > 0) {
    if (font.pointSizeF() - 0.5 < kSmallestPoints) return false;
    font.setPointSizeF(font.pointSizeF() - 0.5);
    return true;
  }
  if (font.pixelSize() - 1 < kSmallestPixels) return false;
  font.setPixelSize(font.pixelSize() - 1);
  return true;
}
}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid for the next control, as it leaves any other control.
  setTabKeyNavigation(false);
  setSortingEnabled(false);
  verticalHeader()->hide();
  // The header row is text, not a handle: pressing it selects nothing.
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  // Only the new row and column matter; the previous cell is ignored.
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { onCurrentCellChanged(row, col); });
  connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit Click(); });
  // Building the columns and the first row changes the view's current cell; quiet_ keeps that from
  // moving row_ and col_.
  ++quiet_;
  setColumnCount(2);
  alignments_ = {kDefaultAlignment, kDefaultAlignment};
  for (int c = 0; c < 2; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem);
  setRowCount(1);
  --quiet_;
  showCurrent();
}

// Counts the header row as a grid row when it is fixed.
int FlexGrid::Rows() const { return rowCount() + fixedRows_; }

void FlexGrid::SetRows(int rows) {
  // Never fewer rows than fixed rows. With one fixed row, SetRows(0) leaves one grid row and no
  // body rows.
  rows = std::max(rows, fixedRows_);
  ++quiet_;
  setRowCount(rows - fixedRows_);
  --quiet_;
  // A current cell that fell off the end moves to the new last row, which emits RowColChange.
  if (row_ >= rows) {
    moveCurrent(rows - 1, col_);
  } else {
    showCurrent();
  }
}

void FlexGrid::SetCols(int cols) {
  // At least one column. New columns get the default alignment and a header item; shrinking drops
  // the extra alignments.
  cols = std::max(cols, 1);
  const int old = columnCount();
  ++quiet_;
  setColumnCount(cols);
  alignments_.resize(cols);
  for (int c = old; c < cols; ++c) {
    alignments_[c] = kDefaultAlignment;
    setHorizontalHeaderItem(c, new QTableWidgetItem);
  }
  --quiet_;
  if (col_ >= cols) {
    moveCurrent(row_, cols - 1);
  } else {
    showCurrent();
  }
}

void FlexGrid::SetFixedRows(int fixedRows) {
  // Only 0 or 1 fixed rows are supported. Switching swaps the header row and body row 0, and the
  // grid's row count stays the same.
  fixedRows = std::clamp(fixedRows, 0, 1);
  if (fixedRows == fixedRows_) return;
  ++quiet_;
  if (fixedRows == 0) {
    // The header row becomes the first body row, with its texts.
    insertRow(0);
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* it = newItem(c);
      if (const QTableWidgetItem* h = horizontalHeaderItem(c)) it->setText(h->text());
      setItem(0, c, it);
      if (QTableWidgetItem* h = horizontalHeaderItem(c)) h->setText(QString());
    }
    horizontalHeader()->hide();
  } else {
    // With no body rows, an empty row is inserted so there is a row 0 to lift; the titles then
    // come out empty. Only texts move into the header, and the body row's font and colour are
    // dropped with it.
    if (rowCount() == 0) insertRow(0);
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* h = horizontalHeaderItem(c);
      if (!h) setHorizontalHeaderItem(c, h = new QTableWidgetItem);
      const QTableWidgetItem* it = item(0, c);
      h->setText(it ? it->text() : QString());
    }
    removeRow(0);
    horizontalHeader()->show();
  }
  fixedRows_ = fixedRows;
  --quiet_;
  showCurrent();
}

// Returns nullptr out of range or when no item exists yet; it never creates one.
QTableWidgetItem* FlexGrid::cell(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
  if (row < fixedRows_) return horizontalHeaderItem(col);
  return item(row - fixedRows_, col);
}

// New body cells can be selected but not edited, and take their column's alignment.
QTableWidgetItem* FlexGrid::newItem(int col) const {
  auto* it = new QTableWidgetItem;
  it->setFlags(kCellFlags);
  it->setTextAlignment(col < alignments_.size() ? alignments_[col] : kDefaultAlignment);
  return it;
}

// Creates a missing item on first write, with quiet_ up while it is inserted. Header items are
// created plain, without the cell flags or alignment.
QTableWidgetItem* FlexGrid::cellForWrite(int row, int col) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
  if (QTableWidgetItem* it = cell(row, col)) return it;
  ++quiet_;
  QTableWidgetItem* it = nullptr;
  if (row < fixedRows_) {
    it = new QTableWidgetItem;
    setHorizontalHeaderItem(col, it);
  } else {
    it = newItem(col);
    setItem(row - fixedRows_, col, it);
  }
  --quiet_;
  return it;
}

// An out-of-range or empty cell reads as an empty string, and a write out of range is ignored.
QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (QTableWidgetItem* it = cellForWrite(row, col)) it->setText(text);
}

// Blanks text only. Existing items keep their font, colour and alignment, cells without items are
// left alone, and row and column counts do not change.
void FlexGrid::Clear() {
  for (int r = 0; r < Rows(); ++r) {
    for (int c = 0; c < Cols(); ++c) {
      if (QTableWidgetItem* it = cell(r, c)) it->setText(QString());
    }
  }
}

bool FlexGrid::SetRow(int row) { return SetRowCol(row, col_); }
bool FlexGrid::SetCol(int col) { return SetRowCol(row_, col); }

// The fixed row can become the current row; showCurrent then clears the view's current cell. Out
// of range, nothing moves and the result is false.
bool FlexGrid::SetRowCol(int row, int col) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return false;
  moveCurrent(row, col);
  return true;
}

// row_ and col_ are stored before the signal, so RowColChange handlers read the new cell.
void FlexGrid::moveCurrent(int row, int col) {
  const bool changed = row != row_ || col != col_;
  row_ = row;
  col_ = col;
  showCurrent();
  if (changed) emit RowColChange();
}

void FlexGrid::showCurrent() {
  ++quiet_;
  // A current cell on the header row or outside the grid leaves the view with no current cell and
  // no selection.
  if (row_ < fixedRows_ || row_ >= Rows() || col_ >= Cols()) {
    setCurrentIndex(QModelIndex());
    clearSelection();
  } else {
    setCurrentCell(row_ - fixedRows_, col_);
  }
  --quiet_;
}

void FlexGrid::onCurrentCellChanged(int row, int col) {
  if (quiet_ > 0 || row < 0 || col < 0) return;
  // The view reports body coordinates, shifted back here by fixedRows_. A negative row or column
  // means the view lost its current cell and is ignored.
  moveCurrent(row + fixedRows_, col);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  // The view would make its first cell current on getting the focus; the
  // grid's current cell only moves when the user or the code moves it.
  ++quiet_;
  QTableWidget::focusInEvent(event);
  --quiet_;
  // Puts the view back on the grid's own cell after the view's focus handling.
  showCurrent();
}

void FlexGrid::SetSelectionByRow(bool byRow) {
  setSelectionBehavior(byRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  // Re-applies the current cell so the new behaviour takes effect on it at once.
  showCurrent();
}

int FlexGrid::TopRow() const {
  const int r = rowAt(0);
  // rowAt(0) is -1 when no body row is at the top of the viewport; the result is then the first
  // grid row after the fixed row.
  return r < 0 ? fixedRows_ : r + fixedRows_;
}

void FlexGrid::SetTopRow(int row) {
  // The fixed row and rows past the end cannot be scrolled to, so the call is ignored.
  if (row < fixedRows_ || row >= Rows()) return;
  // Rows added since the last paint have not reached the scroll bar yet.
  updateGeometries();
  scrollTo(model()->index(row - fixedRows_, 0), QAbstractItemView::PositionAtTop);
}

void FlexGrid::SetColWidthTwips(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  // Rounds to the nearest pixel rather than down, and a negative width counts as zero.
  setColumnWidth(col, (std::max(twips, 0) + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

void FlexGrid::SetWrapTitles(bool wrap) {
  // Returning early on an unchanged value keeps the connections below from being made twice.
  if (wrap == wrapTitles_) return;
  wrapTitles_ = wrap;
  QHeaderView* header = horizontalHeader();
  Qt::Alignment alignment = header->defaultAlignment();
  alignment.setFlag(static_cast<Qt::AlignmentFlag>(Qt::TextWordWrap), wrap);
  header->setDefaultAlignment(alignment);
  if (wrap) {
    // Any column resize or title change refits the titles while wrapping is on.
    connect(header, &QHeaderView::sectionResized, this, &FlexGrid::fitTitles);
    connect(model(), &QAbstractItemModel::headerDataChanged, this, &FlexGrid::fitTitles);
  } else {
    disconnect(header, &QHeaderView::sectionResized, this, &FlexGrid::fitTitles);
    disconnect(model(), &QAbstractItemModel::headerDataChanged, this, &FlexGrid::fitTitles);
  }
  fitTitles();
}

void FlexGrid::fitTitles() {
  QHeaderView* header = horizontalHeader();
  // Without wrapping, the header goes back to its natural height and to the table's font.
  if (!wrapTitles_) {
    header->setMinimumHeight(0);
    if (header->font() != font()) header->setFont(font());
    return;
  }
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  // The label's room as the style lays it out, less a margin each side.
  const auto room = [this, margin](int c) { return std::max(1, columnWidth(c) - 2 * margin); };
  // A line breaks only between words: a word wider than its column (some
  // languages name a column in one long word) takes a smaller font instead.
  QFont titleFont = font();
  // Starts from the table's font and shrinks until every word of every title fits its column, or
  // the font can shrink no further. At that floor a word may still overflow.
  for (;;) {
    const QFontMetricsF words(titleFont);
    bool fits = true;
    for (int c = 0; c < columnCount() && fits; ++c) {
      const QTableWidgetItem* title = horizontalHeaderItem(c);
      if (!title) continue;
      for (const QString& word : title->text().split(u' ', Qt::SkipEmptyParts))
        if (words.horizontalAdvance(word) > room(c)) fits = false;
    }
    if (fits || !Smaller(titleFont)) break;
  }
  if (header->font() != titleFont) header->setFont(titleFont);

  const QFontMetrics metrics(titleFont);
  int lines = 1;
  for (int c = 0; c < columnCount(); ++c) {
    const QTableWidgetItem* title = horizontalHeaderItem(c);
    if (!title || title->text().isEmpty()) continue;
    // The very tall rectangle lets the text wrap freely, so the result gives the wrapped height.
    // The line count rounds up; for example a height of 40 with a line spacing of 15 gives (40 +
    // 14) / 15 = 3 lines.
    const QRect needed = metrics.boundingRect(QRect(0, 0, room(c), 1 << 16),
                                              Qt::AlignCenter | Qt::TextWordWrap, title->text());
    lines = std::max(lines, (needed.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
  }
  // One line is what the header asks for by itself.
  header->setMinimumHeight(lines > 1 ? 2 * margin + lines * metrics.lineSpacing() + 2 : 0);
}

void FlexGrid::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  // A font or style change alters widths and margins, so the titles are fitted again, or the
  // table's font is restored when wrapping is off.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitTitles();
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment) {
  if (col < 0 || col >= Cols()) return;
  // Only existing body items get the new alignment here; cells created later get it through
  // newItem. Header items keep theirs.
  alignments_[col] = alignment;
  for (int r = 0; r < rowCount(); ++r) {
    if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(alignment);
  }
}

bool FlexGrid::CellBold(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  // A cell with no item reads as not bold.
  return it && it->font().bold();
}

void FlexGrid::SetCellBold(int row, int col, bool bold) {
  // Creates the cell if needed, so setting bold on an empty cell leaves an item behind.
  QTableWidgetItem* it = cellForWrite(row, col);
  if (!it) return;
  QFont f = it->font();
  f.setBold(bold);
  it->setFont(f);
}

QColor FlexGrid::CellForeColor(int row, int col) const {
  const QTableWidgetItem* it = cell(row, col);
  // Without a foreground brush of its own, the cell reports the palette's text colour.
  if (it && it->foreground().style() != Qt::NoBrush) return it->foreground().color();
  return palette().color(QPalette::Text);
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor& color) {
  if (QTableWidgetItem* it = cellForWrite(row, col)) it->setForeground(color);
}

}  // namespace kit
