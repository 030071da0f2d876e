/*
 * Builds and fills the widgets of the configuration dialogs: group boxes holding caption and value
 * label pairs laid out in columns, and a service frame with a grid. AddRowsFrame and
 * AddServiceFrame create the widgets. ShowFrame copies a configrows::Frame into the labels.
 * SetUpServiceGrid sizes the grid's columns, and FillServiceGrid writes the lines below the header
 * row.
 */
#include "configfiles/gui/configframes.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <cmath>

#include "app/filehelpers.h"
#include "ui/kit/flexgrid.h"
#include "ui/kit/modaldialog.h"
#include "ui/widgets/iconlist.h"

namespace configgui {

std::vector<RowLabels> AddRows(QWidget* parent, QGridLayout* grid, const QString& prefix, int count, int perColumn) {
  std::vector<RowLabels> rows;
  for (int n = 1; n <= count; ++n) {
    RowLabels r;
    r.caption = kit::PlainLabel(parent, prefix + QString::number(n) + QStringLiteral("_Index"));
    r.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.value = kit::PlainLabel(parent, prefix + QString::number(n));
    QFont bold = r.value->font();
    bold.setBold(true);
    r.value->setFont(bold);
    r.value->setMinimumWidth(150);
    // Each column of rows takes two grid columns; with perColumn 5, row 7 goes to row 1 of grid
    // columns 2 and 3.
    const int column = (n - 1) / perColumn;
    const int row = (n - 1) % perColumn;
    grid->addWidget(r.caption, row, column * 2);
    grid->addWidget(r.value, row, column * 2 + 1);
    rows.push_back(r);
  }
  return rows;
}

RowsFrame AddRowsFrame(QWidget* parent, QBoxLayout* into, const QString& name, const QString& prefix, int count,
                       int perColumn, const QString& pictureName) {
  RowsFrame f;
  f.box = new QGroupBox(parent);
  f.box->setObjectName(name);
  f.grid = new QGridLayout(f.box);
  if (!pictureName.isEmpty()) {
    f.picture = new QLabel(f.box);
    f.picture->setObjectName(pictureName);
    f.picture->setFixedSize(IconList::kSize * 2, IconList::kSize * 2);
    f.picture->setAlignment(Qt::AlignCenter);
    f.picture->setTextFormat(Qt::PlainText);
    // The picture sits in grid column 4 across two rows, to the right of the two label column
    // pairs.
    f.grid->addWidget(f.picture, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
  }
  f.rows = AddRows(f.box, f.grid, prefix, count, perColumn);
  // Only the value columns 1 and 3 stretch, so extra width goes to the values.
  f.grid->setColumnStretch(1, 1);
  f.grid->setColumnStretch(3, 1);
  into->addWidget(f.box);
  return f;
}

ServiceFrame AddServiceFrame(QWidget* parent, QBoxLayout* into) {
  ServiceFrame f;
  f.box = new QGroupBox(parent);
  f.box->setObjectName(QStringLiteral("frameService"));
  auto* layout = new QVBoxLayout(f.box);
  f.grid = new kit::FlexGrid(f.box);
  f.grid->setObjectName(QStringLiteral("gridService"));
  f.grid->setFixedSize(640, 200);
  layout->addWidget(f.grid);
  into->addWidget(f.box);
  return f;
}

void ServiceCaptions(const ServiceFrame& frame, const QString& lc) {
  frame.box->setTitle(GetLangString(lc, 74));
  frame.grid->SetTextMatrix(0, 0, GetLangString(lc, 78));
  frame.grid->SetTextMatrix(0, 1, GetLangString(lc, 79));
}

void ShowFrame(QGroupBox* box, const std::vector<RowLabels>& labels, const configrows::Frame& frame) {
  box->setTitle(frame.caption);
  box->setVisible(frame.visible);
  for (size_t k = 0; k < labels.size(); ++k) {
    // Labels beyond the frame's rows get an empty row, and rows beyond the labels are dropped.
    const configrows::Row row = k < frame.rows.size() ? frame.rows[k] : configrows::Row{};
    labels[k].caption->setText(row.caption);
    labels[k].value->setText(row.value);
  }
}

void SetUpServiceGrid(kit::FlexGrid* grid, const std::vector<int>& sixths) {
  grid->SetCols(static_cast<int>(sixths.size()));
  grid->SetFixedRows(1);
  grid->SetRows(1);
  grid->setWordWrap(true);
  // The grid width less 350 twips is split in sixths; sixths {4, 1, 1} over 9000 twips give 6000,
  // 1500 and 1500.
  const int usable = grid->WidthTwips() - 350;
  for (size_t c = 0; c < sixths.size(); ++c) {
    const int col = static_cast<int>(c);
    grid->SetColWidthTwips(col, static_cast<int>(std::lround(usable * sixths[c] / 6.0)));
    // Only the first column is left-aligned; the others are centred.
    grid->SetColAlignment(col, c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    grid->SetCellBold(0, col, true);
  }
}

void FillServiceGrid(kit::FlexGrid* grid, const std::vector<QStringList>& lines) {
  grid->SetRows(1);
  grid->SetRows(1 + static_cast<int>(lines.size()));
  for (size_t r = 0; r < lines.size(); ++r)
    for (int c = 0; c < lines[r].size() && c < grid->Cols(); ++c)
      grid->SetTextMatrix(static_cast<int>(r) + 1, c, lines[r][c]);
  grid->resizeRowsToContents();
}

}  // namespace configgui
