#include "tuning/gui/planpanel.h"

#include <QLabel>

#include "app/filehelpers.h"
#include "mainwindow/kit/flexgrid.h"
#include "mainwindow/kit/modaldialog.h"

namespace {
constexpr int kGridWidthTwips = 4800;
constexpr int kGridHeightTwips = 2700;
// Room the old grids left for their scroll bar.
constexpr int kScrollAllowanceTwips = 320;

kit::FlexGrid* MakeGrid(QWidget* parent, const QString& name, int cols) {
  auto* grid = new kit::FlexGrid(parent);
  grid->setObjectName(name);
  grid->SetCols(cols);
  grid->SetFixedRows(1);
  grid->SetRows(2);
  grid->SetSelectionByRow(true);
  grid->setWordWrap(true);
  grid->setFixedSize(kGridWidthTwips / kit::FlexGrid::kTwipsPerPixel, kGridHeightTwips / kit::FlexGrid::kTwipsPerPixel);
  return grid;
}

void Fill(kit::FlexGrid* grid, const QList<QStringList>& rows) {
  grid->SetRows(static_cast<int>(rows.size()) + 1);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < grid->Cols(); ++c) grid->SetTextMatrix(r + 1, c, rows[r].value(c));
}
}  // namespace

PlanPanel::PlanPanel(QWidget* dialog, AppState& state, tuning::PlanUser user)
    : QObject(dialog), s_(state), user_(user) {
  lblRegions_ = kit::PlainLabel(dialog, QStringLiteral("lblRegions"));
  lblChannel_ = kit::PlainLabel(dialog, QStringLiteral("lblChannel"));
  gridRegions_ = MakeGrid(dialog, QStringLiteral("gridRegions"), 2);
  gridChannels_ = MakeGrid(dialog, QStringLiteral("gridChannels"), 3);
  const int inner = kGridWidthTwips - kScrollAllowanceTwips;
  gridRegions_->SetColWidthTwips(0, inner / 3);
  gridRegions_->SetColWidthTwips(1, inner * 2 / 3);
  gridRegions_->SetColAlignment(0, Qt::AlignCenter);
  gridRegions_->SetColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
  for (int c = 0; c < 3; ++c) {
    gridChannels_->SetColWidthTwips(c, inner / 3);
    gridChannels_->SetColAlignment(c, Qt::AlignCenter);
  }
  connect(gridRegions_, &kit::FlexGrid::RowColChange, this, &PlanPanel::gridRegions_RowColChange);
  connect(gridChannels_, &kit::FlexGrid::RowColChange, this, &PlanPanel::gridChannels_RowColChange);
  connect(gridChannels_, &kit::FlexGrid::Click, this, &PlanPanel::gridChannels_Click);
}

void PlanPanel::Load() {
  const QString path = s_.TerrestrialIniPath;
  picker_.Load(s_, user_, path, s_.LanguageCode, s_.DecimalSeparator);
  Render();
}

void PlanPanel::Render() {
  rendering_ = true;
  Fill(gridRegions_, picker_.RegionRows());
  Fill(gridChannels_, picker_.ChannelRows());
  gridRegions_->SetRowCol(picker_.RegionRow(), picker_.RegionCol());
  gridChannels_->SetRowCol(picker_.ChannelRow(), picker_.ChannelCol());
  gridRegions_->SetTopRow(picker_.RegionRow());
  gridChannels_->SetTopRow(picker_.ChannelRow());
  rendering_ = false;
  RefreshLanguage(regionsLabel_);
}

void PlanPanel::RefreshLanguage(const QString& regionsLabel) {
  regionsLabel_ = regionsLabel;
  const QString& lc = s_.LanguageCode;
  lblRegions_->setText(regionsLabel.isEmpty() ? GetLangString(lc, 57) : regionsLabel);
  gridRegions_->SetTextMatrix(0, 0, GetLangString(lc, 59));
  gridRegions_->SetTextMatrix(0, 1, GetLangString(lc, 57));
  gridChannels_->SetTextMatrix(0, 0, GetLangString(lc, 60));
  gridChannels_->SetTextMatrix(0, 1, GetLangString(lc, 16));
  gridChannels_->SetTextMatrix(0, 2, GetLangString(lc, 26));
  lblChannel_->setText(picker_.ChannelLabel(choice_ ? *choice_ : tuning::ReadChoice(s_, user_, 0), lc));
}

void PlanPanel::gridRegions_RowColChange() {
  if (rendering_ || !choice_) return;
  const auto pick = picker_.SetRegionCell(*choice_, gridRegions_->Row(), gridRegions_->Col());
  Render();
  Picked(pick);
}

void PlanPanel::gridChannels_RowColChange() {
  if (rendering_ || !choice_) return;
  const auto pick = picker_.SetChannelCell(*choice_, gridChannels_->Row(), gridChannels_->Col());
  Render();
  Picked(pick);
}

void PlanPanel::gridChannels_Click() {
  if (rendering_ || !choice_) return;
  const auto pick = picker_.ClickChannel(*choice_);
  Picked(pick);
}

void PlanPanel::Picked(const std::optional<tuning::ChannelPick>& pick) {
  if (pick && onPick) onPick(pick);
}
