#pragma once
// Layout pieces the tuning dialogs share.
#include <QStringList>

class QDialog;
class QLayout;
class QPushButton;
class PlanPanel;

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
}  // namespace tuninglayout
