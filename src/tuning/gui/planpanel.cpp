/*
 * Two FlexGrids that show what the core PlanPicker holds. The user's moves and clicks go to the
 * picker together with the attached choice_. The picker may return a ChannelPick. After a move the
 * grids are re-rendered from the picker, and any pick is then handed to onPick. The handlers do
 * nothing while choice_ is null or while rendering_ is set.
 */
#include "tuning/gui/planpanel.h"

#include <QLabel>

#include "app/filehelpers.h"
#include "ui/kit/flexgrid.h"
#include "ui/kit/modaldialog.h"
#include "tuning/gui/tuninglayout.h"


PlanPanel::PlanPanel(QWidget* dialog, AppState& state, tuning::PlanUser user)
    : QObject(dialog), s_(state), user_(user) {
  lblRegions_ = kit::PlainLabel(dialog, QStringLiteral("lblRegions"));
  lblChannel_ = kit::PlainLabel(dialog, QStringLiteral("lblChannel"));
  // The region grid has two columns (headers 59 and 57); the channel grid has three (60, 16 and
  // 26).
  gridRegions_ = tuninglayout::PickerGrid(dialog, QStringLiteral("gridRegions"), 2);
  gridChannels_ = tuninglayout::PickerGrid(dialog, QStringLiteral("gridChannels"), 3);
  tuninglayout::CodeNameColumns(gridRegions_);
  tuninglayout::EvenColumns(gridChannels_);
  connect(gridRegions_, &kit::FlexGrid::RowColChange, this, &PlanPanel::gridRegions_RowColChange);
  connect(gridChannels_, &kit::FlexGrid::RowColChange, this, &PlanPanel::gridChannels_RowColChange);
  connect(gridChannels_, &kit::FlexGrid::Click, this, &PlanPanel::gridChannels_Click);
}

void PlanPanel::Load() {
  picker_.Load(s_.TerrestrialIniPath, s_.LanguageCode, s_.DecimalSeparator);
  Render();
}

void PlanPanel::Render() {
  // ShowRows moves the grids' current cells, which emits RowColChange. The flag makes the handlers
  // return, so a render does not feed back into the picker.
  rendering_ = true;
  tuninglayout::ShowRows(gridRegions_, picker_.RegionRows(), picker_.RegionRow(), picker_.RegionCol());
  tuninglayout::ShowRows(gridChannels_, picker_.ChannelRows(), picker_.ChannelRow(), picker_.ChannelCol());
  rendering_ = false;
  // Reapplied with the stored regions label because the channel label depends on picker state that
  // may just have changed.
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
  // While no choice is attached, the label is built from the choice ReadChoice gives for index 0.
  lblChannel_->setText(picker_.ChannelLabel(choice_ ? *choice_ : tuning::ReadChoice(s_, user_, 0), lc));
}

void PlanPanel::gridRegions_RowColChange() {
  if (rendering_ || !choice_) return;
  const auto pick = picker_.SetRegionCell(*choice_, gridRegions_->Row(), gridRegions_->Col());
  // Render runs before Picked, so the grids show the picker's new rows before the dialog's fields
  // change.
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
  // A click does not re-render; it only may yield a pick.
  const auto pick = picker_.ClickChannel(*choice_);
  Picked(pick);
}

void PlanPanel::Picked(const std::optional<tuning::ChannelPick>& pick) {
  // An empty pick, or no handler set, changes nothing.
  if (pick && onPick) onPick(pick);
}
