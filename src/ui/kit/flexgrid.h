#pragma once
// A grid of text cells with the old grid control's rules, over QTableWidget.
//
// - Rows and Cols count every row and column, the fixed ones too; row 0 is the
//   header row when FixedRows is 1 (it stays in view when the grid scrolls).
//   FixedRows is 0 or 1, and no column is fixed.
// - TextMatrix(row, col) reads and writes any cell, the header cells too. A
//   cell outside the grid reads as empty and is not written.
// - Row and Col name the current cell; they are the grid's own values and
//   keep their value while the grid grows. Row may be a fixed row (only code
//   puts it there), and the grid then shows no current cell.
// - RowColChange is raised whenever the current cell changes, by the user
//   (click, arrow keys) or by code, and only then: setting the cell that is
//   already current raises nothing. It is raised at once, inside the call
//   that changed the cell, so a handler that selects a row in another grid
//   runs that grid's handler nested.
// - Click is raised for every mouse click on a cell, after the RowColChange
//   that the click caused, so clicking the current row again still reports.
// - Cells are read-only; with SelectionByRow the whole current row is marked.
// - Widths are in twips (15 to a pixel).
#include <QColor>
#include <QTableWidget>

namespace kit {

class FlexGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  int Rows() const;
  void SetRows(int rows);  // at least FixedRows; the current row follows a shrink
  int Cols() const { return columnCount(); }
  void SetCols(int cols);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int fixedRows);  // 0 or 1; the cells keep their texts

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  // Empties every cell, the header's too, keeping the size.
  void Clear();

  int Row() const { return row_; }
  int Col() const { return col_; }
  // Out-of-range values are refused (false) and change nothing.
  bool SetRow(int row);
  bool SetCol(int col);
  bool SetRowCol(int row, int col);

  bool SelectionByRow() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
  void SetSelectionByRow(bool byRow);

  // The first body row in view; SetTopRow scrolls that row to the top.
  int TopRow() const;
  void SetTopRow(int row);

  int ColWidthTwips(int col) const { return columnWidth(col) * kTwipsPerPixel; }
  void SetColWidthTwips(int col, int twips);
  int WidthTwips() const { return width() * kTwipsPerPixel; }
  // The alignment of a column's body cells, present and future.
  void SetColAlignment(int col, Qt::Alignment alignment);
  // Header titles wider than their column go on further lines, and the
  // header row grows to show them whole; a single word wider than its column
  // is shown in a smaller font (off by default).
  void SetWrapTitles(bool wrap);
  bool CellBold(int row, int col) const;
  void SetCellBold(int row, int col, bool bold);
  QColor CellForeColor(int row, int col) const;
  void SetCellForeColor(int row, int col, const QColor& color);

  static constexpr int kTwipsPerPixel = 15;

 signals:
  void RowColChange();
  void Click();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QTableWidgetItem* cell(int row, int col) const;
  QTableWidgetItem* cellForWrite(int row, int col);
  QTableWidgetItem* newItem(int col) const;
  void onCurrentCellChanged(int row, int col);
  // Shows Row/Col as the view's current cell, raising nothing.
  void showCurrent();
  // Moves the current cell and raises RowColChange when it changed.
  void moveCurrent(int row, int col);
  // The header row's height for the longest wrapped title.
  void fitTitles();

  int fixedRows_ = 1;
  int row_ = 1;
  int col_ = 0;
  int quiet_ = 0;  // nesting depth of changes the view makes on our behalf
  bool wrapTitles_ = false;
  QList<Qt::Alignment> alignments_;
};

}  // namespace kit
