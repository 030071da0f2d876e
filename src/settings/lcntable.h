#pragma once
// The LCN table dialog as data: which of a channel's sixteen positions are
// shown, what each row holds, the window's size, and what Apply and Reset
// leave for the engine.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "state/appstate.h"
#include "settings/selector.h"

namespace settings {

constexpr int kLcnRows = 16;
constexpr int kLcnItems = 1000;  // "-" and "LCN 1" .. "LCN 999"
constexpr int kLcnWidthTwips = 5580;

struct LcnRow {
  QString description;  // lblLcnService(i)
  // The value Apply sends: the position's LCN as reported, or the item the
  // user picked. A reported value the list has no item for stays as it was.
  int16_t lcn = 0;
  bool visible = false;
  bool operator==(const LcnRow&) const = default;
};

struct LcnForm {
  std::array<LcnRow, kLcnRows> rows{};
  int shownRows = 0;
  bool operator==(const LcnForm&) const = default;
};

// Channel A unless each input has its own output.
int LcnChannel(const AppState& s, int inputTabShown);
// Below 7.2 all sixteen; from 7.2 the free-channel count (in pairs outside
// "REMULTIPLEXER"), at most sixteen.
int LcnShownRows(const AppState& s, int channel);
LcnForm LoadLcnTable(const AppState& s, int channel);

// The items of every cmbLcnService list.
QString LcnItemText(int index);
QStringList LcnItems();
// The item to select for a row's value; -1 when the list has none.
int LcnItemIndex(int16_t lcn);

int LcnHeightTwips(int shownRows);
int LcnButtonTopTwips(int shownRows);
constexpr int kLcnRowStepTwips = 315;

// Apply: the table for the channel, raised for this unit only.
void CommitLcnTable(AppState& s, int channel, const LcnForm& form);
// Reset answered Yes: the reset is raised for this unit only and no table goes.
void CommitLcnReset(AppState& s, int channel);

std::vector<NamedText> LcnCaptions(const QString& lang);
// The Reset question: title text 345, question text 346.
QString LcnResetTitle(const QString& lang);
QString LcnResetQuestion(const QString& lang);

}  // namespace settings
