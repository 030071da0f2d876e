// The grid wrapper's rules: the cells as the old grid numbered them, the
// current cell, and a change event that reports only real changes.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/kit/flexgrid.h"

namespace {

using kit::FlexGrid;

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A shown grid of a header and four rows of three columns, with its events
// written into a log.
class KitFlexGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    before = new QLineEdit(&window);
    grid = new FlexGrid(&window);
    layout->addWidget(before);
    layout->addWidget(grid);
    window.resize(400, 300);
    grid->SetCols(3);
    grid->SetRows(5);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c) grid->SetTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    QObject::connect(grid, &FlexGrid::RowColChange, [this] { log.push_back(cell("change")); });
    QObject::connect(grid, &FlexGrid::Click, [this] { log.push_back(cell("click")); });
    window.show();
    window.activateWindow();
    Settle();
  }

  std::string cell(const char* what) const {
    return std::string(what) + " " + std::to_string(grid->Row()) + "," + std::to_string(grid->Col());
  }

  void mouseClick(int row, int col) {
    const QPoint at = grid->visualItemRect(grid->item(row - grid->FixedRows(), col)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &release);
  }

  void keyPress(int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &press);
  }

  QWidget window;
  QLineEdit* before = nullptr;
  FlexGrid* grid = nullptr;
  std::vector<std::string> log;
};

TEST(KitFlexGridFresh, StartsAsTheOldGridDid) {
  FlexGrid g;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 0);
}

TEST_F(KitFlexGrid, RowZeroIsTheHeaderRow) {
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "0.1");
  EXPECT_EQ(grid->item(0, 1)->text(), "1.1");
  EXPECT_EQ(grid->TextMatrix(4, 2), "4.2");
  EXPECT_EQ(grid->rowCount(), 4);
}

TEST_F(KitFlexGrid, CellsOutsideTheGridReadEmptyAndAreNotWritten) {
  grid->SetTextMatrix(5, 0, QStringLiteral("x"));
  grid->SetTextMatrix(0, 3, QStringLiteral("x"));
  grid->SetTextMatrix(-1, 0, QStringLiteral("x"));
  EXPECT_EQ(grid->TextMatrix(5, 0), "");
  EXPECT_EQ(grid->TextMatrix(-1, 0), "");
  EXPECT_EQ(grid->Rows(), 5);
  EXPECT_EQ(grid->Cols(), 3);
}

TEST_F(KitFlexGrid, ChangeEventOnlyWhenTheCurrentCellChanges) {
  EXPECT_TRUE(grid->SetRow(1));  // already current
  EXPECT_TRUE(grid->SetRowCol(1, 0));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(grid->SetRow(3));
  EXPECT_TRUE(grid->SetRow(3));
  EXPECT_TRUE(grid->SetCol(2));
  EXPECT_FALSE(grid->SetRow(5));
  EXPECT_FALSE(grid->SetCol(-1));
  EXPECT_EQ(log, (std::vector<std::string>{"change 3,0", "change 3,2"}));
  EXPECT_EQ(grid->currentRow(), 2);  // the view shows it, below the header
  EXPECT_EQ(grid->currentColumn(), 2);
}

TEST_F(KitFlexGrid, ClickReportsAfterTheChangeAndAgainOnTheCurrentCell) {
  mouseClick(2, 1);
  mouseClick(2, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"change 2,1", "click 2,1", "click 2,1"}));
}

TEST_F(KitFlexGrid, ArrowKeysMoveTheCurrentCell) {
  grid->setFocus(Qt::TabFocusReason);
  Settle();
  log.clear();
  keyPress(Qt::Key_Down);
  keyPress(Qt::Key_Right);
  EXPECT_EQ(log, (std::vector<std::string>{"change 2,0", "change 2,1"}));
}

TEST_F(KitFlexGrid, GettingTheFocusMovesNothing) {
  // Left on the header row by code, the grid shows no current cell; the
  // view's habit of picking its first cell on focus must not count as a move.
  ASSERT_TRUE(grid->SetRow(0));
  log.clear();
  grid->setFocus(Qt::TabFocusReason);
  Settle();
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(grid->Row(), 0);
  EXPECT_EQ(grid->currentRow(), -1);
}

TEST_F(KitFlexGrid, ShrinkingBelowTheCurrentRowMovesItAndReports) {
  ASSERT_TRUE(grid->SetRow(4));
  log.clear();
  grid->SetRows(3);
  EXPECT_EQ(log, (std::vector<std::string>{"change 2,0"}));
  grid->SetRows(6);  // growing keeps it
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(log.size(), 1u);
  grid->SetRows(0);  // never fewer rows than fixed ones
  EXPECT_EQ(grid->Rows(), 1);
  EXPECT_EQ(grid->Row(), 0);
  EXPECT_EQ(grid->TextMatrix(0, 2), "0.2");
}

TEST_F(KitFlexGrid, HandlersRunNestedInsideTheCallThatMovedTheCell) {
  FlexGrid other(&window);
  other.SetRows(4);
  QObject::connect(&other, &FlexGrid::RowColChange, [&] { log.push_back("other " + std::to_string(other.Row())); });
  QObject::connect(grid, &FlexGrid::RowColChange, [&] {
    log.push_back("selecting");
    other.SetRow(3);
    log.push_back("selected");
  });
  grid->SetRow(2);
  EXPECT_EQ(log, (std::vector<std::string>{"change 2,0", "selecting", "other 3", "selected"}));
}

TEST_F(KitFlexGrid, WholeRowSelection) {
  grid->SetSelectionByRow(true);
  grid->SetRow(3);
  EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex()));
  EXPECT_EQ(grid->selectedItems().size(), 3);
  grid->SetSelectionByRow(false);
  grid->SetRow(2);
  EXPECT_EQ(grid->selectedItems().size(), 1);
}

TEST_F(KitFlexGrid, CellsCannotBeEdited) {
  grid->setFocus(Qt::TabFocusReason);
  grid->SetRow(2);
  keyPress(Qt::Key_F2);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, grid->visualItemRect(grid->item(1, 0)).center(), QPointF(),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(grid->viewport(), &dbl);
  Settle();
  // An open cell editor would be a line edit over the cells.
  EXPECT_TRUE(grid->viewport()->findChildren<QLineEdit*>().isEmpty());
  EXPECT_FALSE(grid->item(1, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(KitFlexGrid, ClearEmptiesEveryCellAndKeepsTheSize) {
  grid->Clear();
  EXPECT_EQ(grid->Rows(), 5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid->TextMatrix(r, c), "") << r << "," << c;
}

TEST_F(KitFlexGrid, NoFixedRowMakesTheHeaderTextsTheFirstRow) {
  grid->SetFixedRows(0);
  EXPECT_EQ(grid->Rows(), 5);
  EXPECT_EQ(grid->TextMatrix(0, 1), "0.1");
  EXPECT_EQ(grid->TextMatrix(4, 1), "4.1");
  EXPECT_TRUE(grid->horizontalHeader()->isHidden());
  grid->SetFixedRows(1);
  EXPECT_EQ(grid->Rows(), 5);
  EXPECT_EQ(grid->TextMatrix(0, 1), "0.1");
  EXPECT_EQ(grid->TextMatrix(1, 1), "1.1");
  EXPECT_FALSE(grid->horizontalHeader()->isHidden());
}

TEST_F(KitFlexGrid, TopRowScrollsTheRowUnderTheHeader) {
  grid->SetRows(60);
  grid->SetTextMatrix(40, 0, QStringLiteral("forty"));
  grid->SetTopRow(40);
  Settle();
  EXPECT_EQ(grid->TopRow(), 40);
  EXPECT_TRUE(log.empty());  // scrolling is no move
}

TEST_F(KitFlexGrid, ColumnLookInTwips) {
  grid->SetColWidthTwips(0, 1500);
  EXPECT_EQ(grid->columnWidth(0), 100);
  EXPECT_EQ(grid->ColWidthTwips(0), 1500);
  grid->SetColAlignment(1, Qt::AlignCenter);
  grid->SetRows(6);
  grid->SetTextMatrix(5, 1, QStringLiteral("new"));
  EXPECT_EQ(Qt::Alignment(grid->item(0, 1)->textAlignment()), Qt::AlignCenter);
  EXPECT_EQ(Qt::Alignment(grid->item(4, 1)->textAlignment()), Qt::AlignCenter);
  grid->SetCellBold(0, 2, true);
  grid->SetCellForeColor(2, 2, Qt::red);
  EXPECT_TRUE(grid->CellBold(0, 2));
  EXPECT_FALSE(grid->CellBold(1, 2));
  EXPECT_EQ(grid->CellForeColor(2, 2), QColor(Qt::red));
}

// A title wider than its column: cut off by default; with wrapped titles it
// goes on a second line and the header row grows to show it whole, and
// shrinks back once every title fits on one line again.
TEST_F(KitFlexGrid, WrappedTitlesGrowTheHeaderRowToShowThemWhole) {
  const QString wide = QStringLiteral("Symbol Rate");
  const int column = grid->fontMetrics().horizontalAdvance(wide) * 3 / 4;
  grid->setColumnWidth(1, column);
  grid->SetTextMatrix(0, 1, wide);
  Settle();
  const int oneLine = grid->horizontalHeader()->height();
  const QFontMetrics metrics(grid->horizontalHeader()->font());
  const auto wrappedHeight = [&] {
    return metrics.boundingRect(QRect(0, 0, column - 8, 1000), Qt::AlignCenter | Qt::TextWordWrap, wide).height();
  };
  ASSERT_GT(wrappedHeight(), metrics.height()) << "the title fits its column: no test";
  EXPECT_LT(oneLine, wrappedHeight());

  grid->SetWrapTitles(true);
  Settle();
  EXPECT_GE(grid->horizontalHeader()->height(), wrappedHeight());
  EXPECT_TRUE(grid->horizontalHeader()->defaultAlignment() & Qt::TextWordWrap);
  // The body keeps its rows under the taller header.
  EXPECT_EQ(grid->rowViewportPosition(0), 0);

  grid->SetTextMatrix(0, 1, QStringLiteral("Name"));
  Settle();
  EXPECT_EQ(grid->horizontalHeader()->height(), oneLine);
  // A column made narrow later wraps its title too.
  grid->SetTextMatrix(0, 1, wide);
  grid->setColumnWidth(1, 400);
  Settle();
  EXPECT_EQ(grid->horizontalHeader()->height(), oneLine);
  grid->setColumnWidth(1, column);
  Settle();
  EXPECT_GE(grid->horizontalHeader()->height(), wrappedHeight());

  // One word wider than its column cannot go on two lines: the titles take a
  // smaller font in which it fits, and the grid's font again once it is gone.
  const QString word = QStringLiteral("Polarizzazione");
  const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid->horizontalHeader());
  grid->setColumnWidth(1, grid->fontMetrics().horizontalAdvance(word) * 4 / 5);
  grid->SetTextMatrix(0, 1, word);
  Settle();
  const QFont titles = grid->horizontalHeader()->font();
  EXPECT_LT(titles.pointSizeF(), grid->font().pointSizeF());
  EXPECT_LE(QFontMetricsF(titles).horizontalAdvance(word), grid->columnWidth(1) - 2 * margin);
  grid->SetTextMatrix(0, 1, QStringLiteral("Name"));
  Settle();
  EXPECT_EQ(grid->horizontalHeader()->font(), grid->font());
}

}  // namespace
