#pragma once
// The frames the apply dialog and the configuration viewer share: a group box
// of caption/value rows (right-aligned captions, bold values), in one column
// or in two, and the service grid; filled from the rows the core builds.
#include <QString>
#include <vector>

#include "configfiles/configrows.h"

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;
namespace kit {
class FlexGrid;
}

namespace configgui {

struct RowLabels {
  QLabel* caption = nullptr;
  QLabel* value = nullptr;
};

// Adds rows first..last (1-based) named "<prefix>N_Index" and "<prefix>N" to
// `grid`, `perColumn` rows to a column.
std::vector<RowLabels> AddRows(QWidget* parent, QGridLayout* grid, const QString& prefix, int count, int perColumn);

// A group box named `name`, added to `into`, holding AddRows' rows in its
// grid, the value columns taking the spare width. With `pictureName`, a step
// picture of that name stands at the grid's top right (column 4).
struct RowsFrame {
  QGroupBox* box = nullptr;
  QGridLayout* grid = nullptr;
  QLabel* picture = nullptr;
  std::vector<RowLabels> rows;
};
RowsFrame AddRowsFrame(QWidget* parent, QBoxLayout* into, const QString& name, const QString& prefix, int count,
                       int perColumn, const QString& pictureName = QString());

// The services' group box with its grid ("gridService"), added to `into`.
struct ServiceFrame {
  QGroupBox* box = nullptr;
  kit::FlexGrid* grid = nullptr;
};
ServiceFrame AddServiceFrame(QWidget* parent, QBoxLayout* into);
// The frame's title and the grid's first two headers.
void ServiceCaptions(const ServiceFrame& frame, const QString& languageCode);

// Puts the frame's caption, visibility and rows into the widgets.
void ShowFrame(QGroupBox* box, const std::vector<RowLabels>& labels, const configrows::Frame& frame);

// Column widths in twips: the grid's width less 350 shared out by `parts`
// (sixths), the first column left-aligned, the others centred, the header bold.
void SetUpServiceGrid(kit::FlexGrid* grid, const std::vector<int>& sixths);
// Cuts the grid back to its header and adds the lines.
void FillServiceGrid(kit::FlexGrid* grid, const std::vector<QStringList>& lines);

}  // namespace configgui
