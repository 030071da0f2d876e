/*
 * Builds the layout pieces the tuning dialogs share: list items, the Tune and Cancel column,
 * fixed-size picker grids with their column widths, and the two whole-dialog arrangements. Sizes
 * are worked out in twips and turned into pixels through FlexGrid's kTwipsPerPixel. Column widths
 * share the grid's width less the scroll-bar allowance. A dialog builds its fields layout and then
 * calls WithButtons or WithPicker, which installs the top layout on the dialog. ShowRows refills a
 * grid each time its rows change.
 */
#include "tuning/gui/tuninglayout.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/flexgrid.h"
#include "tuning/gui/planpanel.h"

namespace tuninglayout {

QStringList BandItems() {
  return {QStringLiteral("8 MHz"), QStringLiteral("7 MHz"), QStringLiteral("6 MHz"), QStringLiteral("5 MHz")};
}

QStringList RolloffItems(const QStringList& values, const QString& decimalSeparator) {
  QStringList items;
  // Each value is taken by copy, so replace changes only the copy. An empty separator falls back
  // to ".", leaving the text as it is; "0.35" with "," gives "0,35".
  for (QString v : values) items << v.replace(u'.', decimalSeparator.isEmpty() ? QStringLiteral(".") : decimalSeparator);
  return items;
}

namespace {
constexpr int kGridWidthTwips = 4800;
constexpr int kGridHeightTwips = 2700;
// Room the old grids left for their scroll bar.
constexpr int kScrollAllowanceTwips = 320;
// 4800 - 320 = 4480 twips are shared among the columns.
constexpr int kInnerTwips = kGridWidthTwips - kScrollAllowanceTwips;
}  // namespace

QVBoxLayout* Buttons(QPushButton* tune, QPushButton* cancel) {
  auto* buttons = new QVBoxLayout;
  tune->setMinimumWidth(110);
  cancel->setMinimumWidth(110);
  buttons->addWidget(tune);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  return buttons;
}

kit::FlexGrid* PickerGrid(QWidget* parent, const QString& name, int cols) {
  auto* grid = new kit::FlexGrid(parent);
  grid->setObjectName(name);
  grid->SetCols(cols);
  grid->SetFixedRows(1);
  grid->SetRows(2);
  grid->SetSelectionByRow(true);
  grid->setWordWrap(true);
  // The columns have the design's widths; a title longer than its column
  // ("Symbol Rate" in a quarter of the grid) goes on a second line.
  grid->SetWrapTitles(true);
  // The pixel size is the twip size divided by kTwipsPerPixel in whole numbers, so any remainder
  // is dropped.
  grid->setFixedSize(kGridWidthTwips / kit::FlexGrid::kTwipsPerPixel, kGridHeightTwips / kit::FlexGrid::kTwipsPerPixel);
  return grid;
}

void CodeNameColumns(kit::FlexGrid* grid) {
  // 4480 / 3 = 1493 twips for the code and 4480 * 2 / 3 = 2986 for the name; integer division
  // leaves 4479 of the 4480 used.
  grid->SetColWidthTwips(0, kInnerTwips / 3);
  grid->SetColWidthTwips(1, kInnerTwips * 2 / 3);
  grid->SetColAlignment(0, Qt::AlignCenter);
  grid->SetColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
}

void EvenColumns(kit::FlexGrid* grid) {
  for (int c = 0; c < grid->Cols(); ++c) {
    // With four columns each one gets 4480 / 4 = 1120 twips. Cols() must already be set, as
    // PickerGrid does; with zero columns the loop does not run, so there is no division by zero.
    grid->SetColWidthTwips(c, kInnerTwips / grid->Cols());
    grid->SetColAlignment(c, Qt::AlignCenter);
  }
}

void ShowRows(kit::FlexGrid* grid, const QList<QStringList>& rows, int row, int col) {
  // One row more than the data, for the fixed header row, so an empty list leaves only the header.
  // value(c) gives empty text where a row is short, and fields beyond Cols() are ignored.
  grid->SetRows(static_cast<int>(rows.size()) + 1);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < grid->Cols(); ++c) grid->SetTextMatrix(r + 1, c, rows[r].value(c));
  // `row` counts the header as row 0, the same numbering SetTextMatrix uses above, so the first
  // data row is 1.
  grid->SetRowCol(row, col);
  grid->SetTopRow(row);
}

QGridLayout* GridsSideBySide(QLabel* leftLabel, QWidget* left, QLabel* rightLabel, QWidget* right) {
  auto* grids = new QGridLayout;
  grids->addWidget(leftLabel, 0, 0);
  grids->addWidget(left, 1, 0);
  grids->addWidget(rightLabel, 0, 1);
  grids->addWidget(right, 1, 1);
  return grids;
}

void WithButtons(QDialog* dialog, QLayout* fields, QPushButton* tune, QPushButton* cancel) {
  // Giving the dialog as parent makes this its top layout, so only one of WithButtons and
  // WithPicker is called per dialog.
  auto* top = new QHBoxLayout(dialog);
  top->addLayout(fields, 1);
  top->addSpacing(16);
  top->addLayout(Buttons(tune, cancel));
  // SetFixedSize sizes the dialog to the layout's hint and stops it from being resized.
  top->setSizeConstraint(QLayout::SetFixedSize);
}

void WithPicker(QDialog* dialog, QLayout* fields, PlanPanel& plan, QPushButton* tune, QPushButton* cancel) {
  auto* outer = new QVBoxLayout(dialog);
  auto* top = new QHBoxLayout;
  top->addLayout(fields);
  // The stretch pushes the button column to the right edge, whatever the width of the fields.
  top->addStretch(1);
  top->addLayout(Buttons(tune, cancel));
  outer->addLayout(top);
  auto* rule = new QFrame(dialog);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  outer->addWidget(rule);
  outer->addLayout(GridsSideBySide(plan.lblRegions(), plan.gridRegions(), plan.lblChannel(), plan.gridChannels()));
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tuninglayout
