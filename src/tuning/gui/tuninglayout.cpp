#include "tuning/gui/tuninglayout.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/kit/flexgrid.h"
#include "tuning/gui/planpanel.h"

namespace tuninglayout {

QStringList BandItems() {
  return {QStringLiteral("8 MHz"), QStringLiteral("7 MHz"), QStringLiteral("6 MHz"), QStringLiteral("5 MHz")};
}

QStringList RolloffItems(const QStringList& values, const QString& decimalSeparator) {
  QStringList items;
  for (QString v : values) items << v.replace(u'.', decimalSeparator.isEmpty() ? QStringLiteral(".") : decimalSeparator);
  return items;
}

namespace {
QVBoxLayout* Buttons(QPushButton* tune, QPushButton* cancel) {
  auto* buttons = new QVBoxLayout;
  tune->setMinimumWidth(110);
  cancel->setMinimumWidth(110);
  buttons->addWidget(tune);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  return buttons;
}
}  // namespace

void WithButtons(QDialog* dialog, QLayout* fields, QPushButton* tune, QPushButton* cancel) {
  auto* top = new QHBoxLayout(dialog);
  top->addLayout(fields, 1);
  top->addSpacing(16);
  top->addLayout(Buttons(tune, cancel));
  top->setSizeConstraint(QLayout::SetFixedSize);
}

void WithPicker(QDialog* dialog, QLayout* fields, PlanPanel& plan, QPushButton* tune, QPushButton* cancel) {
  auto* outer = new QVBoxLayout(dialog);
  auto* top = new QHBoxLayout;
  top->addLayout(fields);
  top->addStretch(1);
  top->addLayout(Buttons(tune, cancel));
  outer->addLayout(top);
  auto* rule = new QFrame(dialog);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  outer->addWidget(rule);
  auto* grids = new QGridLayout;
  grids->addWidget(plan.lblRegions(), 0, 0);
  grids->addWidget(plan.gridRegions(), 1, 0);
  grids->addWidget(plan.lblChannel(), 0, 1);
  grids->addWidget(plan.gridChannels(), 1, 1);
  outer->addLayout(grids);
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tuninglayout
