#pragma once
// Layout pieces the tuning dialogs share.
#include <QList>
#include <QStringList>

class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class PlanPanel;
namespace kit {
class FlexGrid;
}

namespace tuninglayout {
// "8 MHz", "7 MHz", "6 MHz", "5 MHz": positions equal the records' bandwidth codes.
QStringList BandItems();
// The roll-off items with the locale's separator.
QStringList RolloffItems(const QStringList& values, const QString& decimalSeparator);
// The fields top left, Tune above Cancel on the right, a rule, then the region
// grid and the channel grid side by side, each under its label.
void WithPicker(QDialog* dialog, QLayout* fields, PlanPanel& plan, QPushButton* tune, QPushButton* cancel);
// The fields on the left, Tune above Cancel on the right.
void WithButtons(QDialog* dialog, QLayout* fields, QPushButton* tune, QPushButton* cancel);
// Tune above Cancel, both of one width, room below.
QVBoxLayout* Buttons(QPushButton* tune, QPushButton* cancel);

// The pickers' grids (plan regions and channels, satellites and
// transponders): `cols` columns under one header row, whole rows selected,
// one fixed size.
kit::FlexGrid* PickerGrid(QWidget* parent, const QString& name, int cols);
// A code and a name: the code a third of the room beside the scroll bar,
// centred, the name the rest, left-aligned.
void CodeNameColumns(kit::FlexGrid* grid);
// Every column of an equal share of that room, centred.
void EvenColumns(kit::FlexGrid* grid);
// The rows under the header, the current cell set and scrolled to the top.
void ShowRows(kit::FlexGrid* grid, const QList<QStringList>& rows, int row, int col);
// Two grids side by side, each under its label.
QGridLayout* GridsSideBySide(QLabel* leftLabel, QWidget* left, QLabel* rightLabel, QWidget* right);
}  // namespace tuninglayout
