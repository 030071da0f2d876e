#include "tuning/planpicker.h"

#include "app/filehelpers.h"
#include "link/parsers/planname.h"

#include <algorithm>
#include <tuple>

namespace tuning {
namespace {
const QString kPreselectedRegion = QStringLiteral("0146");
const QString kNone = QStringLiteral("None");
constexpr int kTextNone = 89;
constexpr int kTextChannelOn = 58;

// A channel row's name: the entry's first field, blank for a missing entry.
QString NameOf(const QString& entry) { return entry == kEmptyPlanEntry ? QString() : EntryFields(entry).value(0); }

// The record fields a dialog's picker works on: region keys, saved region
// index, channel list, saved channel index, channel name.
template <typename S>
auto RolesOf(S& s, PlanUser user, int ch) {
  auto& in = s.Input[ch];
  auto& out = s.Output[ch];
  switch (user) {
    case PlanUser::TerrestrialInput:
      return std::tie(in.DttRegionKeys, in.DttRegionIndex, in.DttChannelEntries, in.DttChannelIndex, in.DttChannelName);
    case PlanUser::DvbtOutput:
      return std::tie(out.DvbtRegionKeys, out.DvbtRegionIndex, out.DvbtChannelEntries, out.DvbtChannelIndex,
                      out.DvbtChannelName);
    case PlanUser::DvbcOutput: break;
  }
  return std::tie(out.DvbcRegionKeys, out.DvbcRegionIndex, out.DvbcChannelEntries, out.DvbcChannelIndex,
                  out.DvbcChannelName);
}
}  // namespace

PlanChoice ReadChoice(const AppState& s, PlanUser user, int channel) {
  const auto [keys, regionIndex, entries, channelIndex, name] = RolesOf(s, user, channel);
  PlanChoice c;
  c.RegionKeys = keys;
  c.RegionIndex = regionIndex;
  c.ChannelEntries = entries;
  c.ChannelIndex = channelIndex;
  c.ChannelName = name;
  return c;
}

void WriteChoice(AppState& s, PlanUser user, int channel, const PlanChoice& choice) {
  auto [keys, regionIndex, entries, channelIndex, name] = RolesOf(s, user, channel);
  regionIndex = choice.RegionIndex;
  channelIndex = choice.ChannelIndex;
  name = choice.ChannelName;
  if (!choice.ChannelEntriesChanged) return;
  if (user == PlanUser::TerrestrialInput) {
    for (InputRecord& in : s.Input) in.DttChannelEntries = choice.ChannelEntries;
  } else {
    entries = choice.ChannelEntries;
  }
}

void CommitChoice(AppState& s, PlanUser user, int channel, PlanChoice choice, const PlanPicker& picker,
                  float committedFrequency) {
  choice.RegionIndex = static_cast<int16_t>(std::clamp(picker.RegionRow() - 1, 0, 32767));
  choice.ChannelIndex = static_cast<int16_t>(std::clamp(picker.ChannelRow() - 1, 0, 32767));
  choice.ChannelName = ChannelPlanName(choice.ChannelEntries, committedFrequency);
  WriteChoice(s, user, channel, choice);
}

void LoadPlanChoice(AppState& s, PlanUser user, const QString& planPath) {
  LoadPlanChoice(s, user, PlanFile::Read(planPath));
}

void LoadPlanChoice(AppState& s, PlanUser user, const PlanFile& plan) {
  // The preselection reads `plan` and the picker is never shown, so neither
  // the file's path nor the separator of the grid's texts is needed.
  PlanPicker picker;
  picker.lang_ = s.LanguageCode;
  PlanChoice choice = ReadChoice(s, user, 0);
  picker.LoadFrom(plan, choice);
  for (int ch = 0; ch < 2; ++ch) std::get<0>(RolesOf(s, user, ch)) = choice.RegionKeys;
  WriteChoice(s, user, 0, choice);
}

void PlanPicker::Load(const QString& planPath, const QString& lang, const QString& decimalSeparator) {
  path_ = planPath;
  lang_ = lang;
  separator_ = decimalSeparator;
  // The preselection only sets up the grids: the records are start-up's.
  PlanChoice scratch;
  LoadFrom(PlanFile::Read(planPath), scratch);
}

void PlanPicker::LoadFrom(const PlanFile& plan, PlanChoice& choice) {
  const QList<std::pair<QString, QString>> list = plan.List();
  choice.RegionKeys.clear();
  choice.RegionKeys.reserve(list.size());
  for (const auto& entry : list) choice.RegionKeys << entry.first;

  regionNames_.clear();
  if (list.isEmpty()) {
    regionRows_ = {{QStringLiteral("-"), QStringLiteral("-")}};
    channelsLoaded_ = true;
    gridEntries_.clear();
    return;
  }
  regionRows_.clear();
  for (const auto& [key, name] : list) {
    regionNames_ << name;
    regionRows_ << (name.isEmpty() ? QStringList{QStringLiteral("-"), GetLangString(lang_, kTextNone)}
                                   : QStringList{key, name});
  }
  for (qsizetype p = 0; p < list.size(); ++p) {
    if (list[p].first == kPreselectedRegion && !regionNames_[p].isEmpty())
      MoveRegionCell(choice, static_cast<int>(p) + 1, 0, &plan);
  }
}

void PlanPicker::Open(PlanChoice& choice, float frequency) {
  active_ = true;
  if (choice.RegionIndex >= 0 && choice.RegionIndex < choice.RegionKeys.size()) {
    const int row = choice.RegionIndex + 1;
    // A cancelled showing leaves the grid on a region whose list the record
    // never took; the record's own list is shown again before its row is
    // searched, so the row found is a row of the list on screen. A list never
    // loaded stays so.
    if (row == regionRow_ && !choice.ChannelEntries.isEmpty() && choice.ChannelEntries != GridList()) {
      RegionChange(choice, nullptr);
      Pick(choice);
    } else {
      SetRegionCell(choice, row, 0);
    }
  }
  int row = 1;
  if (!choice.ChannelEntries.isEmpty()) {
    const auto found = FindPlanEntry(choice.ChannelEntries, frequency);
    row = found ? static_cast<int>(*found) + 1 : choice.ChannelIndex + 1;
  }
  if (row >= 1 && row <= ChannelRowCount()) SetChannelCell(choice, row, 0);
}

std::optional<ChannelPick> PlanPicker::SetRegionCell(PlanChoice& choice, int row, int col) {
  return MoveRegionCell(choice, row, col, nullptr);
}

std::optional<ChannelPick> PlanPicker::MoveRegionCell(PlanChoice& choice, int row, int col, const PlanFile* plan) {
  if (row < 1 || row > regionRows_.size() || (row == regionRow_ && col == regionCol_)) return std::nullopt;
  regionRow_ = row;
  regionCol_ = col;
  if (choice.RegionKeys.isEmpty()) return std::nullopt;
  RegionChange(choice, plan);
  return active_ ? Pick(choice) : std::nullopt;
}

std::optional<ChannelPick> PlanPicker::SetChannelCell(PlanChoice& choice, int row, int col) {
  if (row < 1 || row > ChannelRowCount() || (row == channelRow_ && col == channelCol_)) return std::nullopt;
  channelRow_ = row;
  channelCol_ = col;
  return Pick(choice);
}

std::optional<ChannelPick> PlanPicker::ClickChannel(PlanChoice& choice) { return Pick(choice); }

void PlanPicker::RegionChange(PlanChoice& choice, const PlanFile* plan) {
  const qsizetype at = regionRow_ - 1;
  if (at >= choice.RegionKeys.size()) return;
  const QString key = choice.RegionKeys[at];
  choice.ChannelEntries = plan ? plan->Entries(key) : PlanFile::Read(path_).Entries(key);
  choice.ChannelEntriesChanged = true;
  gridEntries_ = choice.ChannelEntries.first(choice.ChannelEntries.size() - 1);
  channelsLoaded_ = true;
  const int rows = ChannelRowCount();
  // Row 1 becomes current; what its pick writes is replaced below or, while
  // the dialog is shown, written again by the pick the caller gets back.
  channelRow_ = 1;
  channelCol_ = 0;
  if (choice.ChannelIndex < 0 || choice.ChannelIndex + 1 > rows) choice.ChannelIndex = 0;
  // The "-" row of a region without channels names nothing.
  const qsizetype named = choice.ChannelIndex;
  choice.ChannelName = named < gridEntries_.size() ? NameOf(gridEntries_[named]) : QString();
}

std::optional<ChannelPick> PlanPicker::Pick(PlanChoice& choice) {
  const qsizetype at = channelRow_ - 1;
  // Only a row of a real entry with a frequency that reads as a number picks:
  // the "-" row and the blank row of a missing entry change nothing.
  if (at < 0 || at >= gridEntries_.size() || !PlanEntryFrequency(gridEntries_[at])) return std::nullopt;
  const QString& entry = gridEntries_[at];
  choice.ChannelName = NameOf(entry);
  return ChannelPick{PlanFrequencyText(entry, separator_), BandMHzOfText(PlanBandText(entry))};
}

int PlanPicker::ChannelRowCount() const { return static_cast<int>(std::max<qsizetype>(gridEntries_.size(), 1)); }

QList<QStringList> PlanPicker::ChannelRows() const {
  if (!channelsLoaded_) return {{QString(), QString(), QString()}};
  if (gridEntries_.isEmpty()) return {{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}};
  QList<QStringList> rows;
  rows.reserve(gridEntries_.size());
  for (const QString& entry : gridEntries_) {
    if (entry == kEmptyPlanEntry) {
      rows << QStringList{QString(), QString(), QString()};
    } else {
      rows << QStringList{NameOf(entry), PlanFrequencyText(entry, separator_), PlanBandText(entry)};
    }
  }
  return rows;
}

QStringList PlanPicker::GridList() const { return gridEntries_ + QStringList{QString()}; }

QString PlanPicker::ChannelLabel(const PlanChoice& choice, const QString& lang) const {
  QString name = kNone;
  if (!choice.RegionKeys.isEmpty()) {
    const qsizetype at = regionRow_ - 1;
    name = at < regionNames_.size() ? regionNames_[at] : kNone;
  }
  return GetLangString(lang, kTextChannelOn) + u' ' + name;
}

}  // namespace tuning
