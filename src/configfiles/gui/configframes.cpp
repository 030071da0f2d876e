#include "configfiles/gui/configframes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <cmath>

#include "mainwindow/kit/flexgrid.h"
#include "mainwindow/kit/modaldialog.h"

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
    const int column = (n - 1) / perColumn;
    const int row = (n - 1) % perColumn;
    grid->addWidget(r.caption, row, column * 2);
    grid->addWidget(r.value, row, column * 2 + 1);
    rows.push_back(r);
  }
  return rows;
}

void ShowFrame(QGroupBox* box, const std::vector<RowLabels>& labels, const configrows::Frame& frame) {
  box->setTitle(frame.caption);
  box->setVisible(frame.visible);
  for (size_t k = 0; k < labels.size(); ++k) {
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
  const int usable = grid->WidthTwips() - 350;
  for (size_t c = 0; c < sixths.size(); ++c) {
    const int col = static_cast<int>(c);
    grid->SetColWidthTwips(col, static_cast<int>(std::lround(usable * sixths[c] / 6.0)));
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
