#pragma once
// The region / channel picker over terrestrial.ini, shared by the terrestrial
// input, DVB-T output and DVB-C output dialogs. The picker keeps the two grids
// and their current cells for the whole run; what it changes in a record it
// changes in a PlanChoice, a copy the dialog's commit writes back, so a
// cancelled showing leaves the record as it was.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "state/appstate.h"
#include "tuning/planfiles.h"

namespace tuning {

// The dialogs that show the terrestrial plan, each on its own record fields.
enum class PlanUser : uint8_t { TerrestrialInput, DvbtOutput, DvbcOutput };

// The picker's part of one record.
struct PlanChoice {
  QStringList RegionKeys;
  int16_t RegionIndex = 0;
  // n entries and one closing empty element; empty when no region was ever
  // loaded for this record.
  QStringList ChannelEntries;
  int16_t ChannelIndex = 0;
  QString ChannelName;
  // A region change loaded ChannelEntries while the dialog was shown.
  bool ChannelEntriesChanged = false;

  bool operator==(const PlanChoice&) const = default;
};

PlanChoice ReadChoice(const AppState& s, PlanUser user, int channel);
// Writes the indexes and the name; the channel list only when a region change
// loaded one, into both inputs for the terrestrial input, else into the
// channel's own output.
void WriteChoice(AppState& s, PlanUser user, int channel, const PlanChoice& choice);

// Start-up's part of a plan dialog's loading, on the records of `user`: the
// plan's region keys into both records, and the region "0146" preselected for
// channel A, which loads its channels (into both inputs for the terrestrial
// input), clamps channel A's saved channel index to them and names it.
void LoadPlanChoice(AppState& s, PlanUser user, const QString& planPath);
// The same from a plan already read.
void LoadPlanChoice(AppState& s, PlanUser user, const PlanFile& plan);

class PlanPicker;
// Tune, the picker's part: the rows the grids show as the saved indexes, and
// the name of the committed frequency in the record's channel list.
void CommitChoice(AppState& s, PlanUser user, int channel, PlanChoice choice, const PlanPicker& picker,
                  float committedFrequency);

// What a channel pick puts into the dialog's fields.
struct ChannelPick {
  QString FrequencyText;  // the frequency cell as the grid shows it
  int BandMHz = 0;        // 6, 7 or 8; 0 leaves the band as it is
};

class PlanPicker {
 public:
  PlanPicker() = default;

  // Loading, once when the dialog is made: the region grid from [List] and
  // the region "0146" selected, which shows its channels. The records took
  // what loading gives them at start-up (LoadPlanChoice).
  void Load(const QString& planPath, const QString& lang, const QString& decimalSeparator);

  // Opening: the saved region selected again, then the channel row of
  // `frequency` (or of the saved channel index). The dialog is active until Close().
  void Open(PlanChoice& choice, float frequency);
  void Close() { active_ = false; }
  bool Active() const { return active_; }

  // The current cell moved, by the user or by the dialog. The region change or
  // channel pick runs only when the cell really changes; a pick comes back
  // when it puts something into the fields.
  std::optional<ChannelPick> SetRegionCell(PlanChoice& choice, int row, int col);
  std::optional<ChannelPick> SetChannelCell(PlanChoice& choice, int row, int col);
  // A click in the channel grid picks the current row again.
  std::optional<ChannelPick> ClickChannel(PlanChoice& choice);

  // The grids as shown: region rows (key, name) and channel rows (name,
  // frequency, band), without the header row; rows count from 1 as shown.
  const QList<QStringList>& RegionRows() const { return regionRows_; }
  QList<QStringList> ChannelRows() const;
  int RegionRow() const { return regionRow_; }
  int RegionCol() const { return regionCol_; }
  int ChannelRow() const { return channelRow_; }
  int ChannelCol() const { return channelCol_; }
  // Text 58, a blank and the name of the current region, "None" without one.
  QString ChannelLabel(const PlanChoice& choice, const QString& lang) const;

 private:
  friend void LoadPlanChoice(AppState& s, PlanUser user, const PlanFile& plan);
  // The grids from `plan` and the preselection run on `choice`, whose region
  // keys become the plan's.
  void LoadFrom(const PlanFile& plan, PlanChoice& choice);
  // `plan` is the plan being loaded, which the preselection reads rather than
  // the file a second time; null for a move of the user's or the opening's.
  std::optional<ChannelPick> MoveRegionCell(PlanChoice& choice, int row, int col, const PlanFile* plan);
  void RegionChange(PlanChoice& choice, const PlanFile* plan);
  std::optional<ChannelPick> Pick(PlanChoice& choice);
  // Rows of the channel grid: one even when it shows no entry.
  int ChannelRowCount() const;
  // The channel list the grid shows, laid out as a record keeps it.
  QStringList GridList() const;

  QString path_;
  QString lang_;  // of the rows without a name
  QString separator_;
  // Before loading each grid has one blank row below its header.
  QList<QStringList> regionRows_{{QString(), QString()}};
  QStringList regionNames_;  // [List] value of each key
  // The channel grid shows one blank row until a region or an empty plan is
  // loaded, then a row for each entry of gridEntries_, or one "-" row for none.
  bool channelsLoaded_ = false;
  QStringList gridEntries_;  // the plan entry of each channel row shown
  int regionRow_ = 1, regionCol_ = 0;
  int channelRow_ = 1, channelCol_ = 0;
  bool active_ = false;
};

}  // namespace tuning
