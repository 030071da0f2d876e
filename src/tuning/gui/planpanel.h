#pragma once
// The region / channel picker of the three plan dialogs as controls: two
// grids and their labels over the core's PlanPicker. The picker core decides
// every row and text; the grids only show what it holds, and the user's moves
// and clicks go back to it.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "state/appstate.h"
#include "tuning/planpicker.h"

class QLabel;
class QWidget;
namespace kit {
class FlexGrid;
}

class PlanPanel : public QObject {
  Q_OBJECT
 public:
  PlanPanel(QWidget* dialog, AppState& state, tuning::PlanUser user);

  // Loading: the region grid from the plan and the preselected region shown.
  void Load();
  // The record's choice the picker edits while the dialog is shown; null
  // while it is hidden, when the grids take no moves.
  void SetChoice(tuning::PlanChoice* choice) { choice_ = choice; }
  // Shows what the picker holds: rows, texts and current cells.
  void Render();
  // Header texts and labels; `regionsLabel` replaces text 57 above the region grid.
  void RefreshLanguage(const QString& regionsLabel = QString());

  tuning::PlanPicker& Picker() { return picker_; }
  QLabel* lblRegions() const { return lblRegions_; }
  QLabel* lblChannel() const { return lblChannel_; }
  kit::FlexGrid* gridRegions() const { return gridRegions_; }
  kit::FlexGrid* gridChannels() const { return gridChannels_; }

  // What a channel pick puts into the dialog's fields.
  std::function<void(const std::optional<tuning::ChannelPick>&)> onPick;

 private:
  void gridRegions_RowColChange();
  void gridChannels_RowColChange();
  void gridChannels_Click();
  void Picked(const std::optional<tuning::ChannelPick>& pick);

  AppState& s_;
  tuning::PlanUser user_;
  tuning::PlanPicker picker_;
  tuning::PlanChoice* choice_ = nullptr;
  QString regionsLabel_;
  QLabel* lblRegions_;
  QLabel* lblChannel_;
  kit::FlexGrid* gridRegions_;
  kit::FlexGrid* gridChannels_;
  bool rendering_ = false;
};
