/*
 * Converts between the application state and the LCN dialog's form: which channel is edited, how
 * many of its sixteen positions are shown, the selector items, the window's height, and the
 * requests Apply and Reset raise. Loading reads PositionTable, while both commits raise a
 * per-channel request flag and stamp LcnTableSerial with the unit's serial.
 */
#include "settings/lcntable.h"

#include <algorithm>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "ui/display/displaytypes.h"

namespace settings {
namespace {
// Units below this software version show all sixteen rows regardless of free-channel counts.
constexpr float kFreeChannelGate = 7.2f;
// One-row height and button top; each extra row adds kLcnRowStepTwips. For 16 rows the height is
// 2325 + 315 × 15 = 7050 and the button top is 1050 + 4725 = 5775, while 0 rows give a height of
// 2010.
constexpr int kHeightOneRow = 2325;
constexpr int kButtonTopOneRow = 1050;
}  // namespace

int LcnChannel(const AppState& s, int inputTabShown) {
  if (s.WorkingMode != QLatin1String("REMULTIPLEXER")) return 0;
  return inputTabShown == 1 ? 1 : 0;
}

int LcnShownRows(const AppState& s, int channel) {
  if (!VersionAtLeast(s.SoftwareVersion, kFreeChannelGate)) return kLcnRows;
  const int ch = display::ChannelIndex(channel);
  // Outside "REMULTIPLEXER" the count is output A's code, doubled because codes there are half the
  // channel number. Code 5 shows 10 rows, and code 9 or above is capped at 16.
  const int n = s.WorkingMode == QLatin1String("REMULTIPLEXER") ? s.FreeChannelCount[ch]
                                                                 : 2 * s.FreeChannelCount[0];
  return std::min(n, kLcnRows);
}

LcnForm LoadLcnTable(const AppState& s, int channel) {
  const int ch = display::ChannelIndex(channel);
  LcnForm f;
  f.shownRows = LcnShownRows(s, ch);
  for (int i = 0; i < kLcnRows; ++i) {
    const PositionEntry& p = s.PositionTable[ch][i];
    // Hidden rows keep the unit's numbers too, so Apply sends them unchanged.
    f.rows[i] = {p.Description, p.Lcn, i < f.shownRows};
  }
  return f;
}

QString LcnItemText(int index) {
  if (index == 0) return QStringLiteral("-");
  return QStringLiteral("LCN ") + QString::number(index);
}

QStringList LcnItems() {
  QStringList out;
  out.reserve(kLcnItems);
  for (int i = 0; i < kLcnItems; ++i) out << LcnItemText(i);
  return out;
}

// Values 0 to 999 map to their own item; anything else gives -1.
int LcnItemIndex(int16_t lcn) { return SelectorIndex(lcn, kLcnItems); }

int LcnHeightTwips(int shownRows) { return kHeightOneRow + kLcnRowStepTwips * (shownRows - 1); }
int LcnButtonTopTwips(int shownRows) { return kButtonTopOneRow + kLcnRowStepTwips * (shownRows - 1); }

void CommitLcnTable(AppState& s, int channel, const LcnForm& form) {
  const int ch = display::ChannelIndex(channel);
  // Every row is written, hidden rows included.
  for (int i = 0; i < kLcnRows; ++i) s.LcnTable[ch][i] = form.rows[i].lcn;
  s.RequestServiceAddLcnTable[ch] = kTrue;
  s.LcnTableSerial = s.DeviceSerial;
}

void CommitLcnReset(AppState& s, int channel) {
  s.RequestServiceResetLcn[display::ChannelIndex(channel)] = kTrue;
  s.LcnTableSerial = s.DeviceSerial;
}

std::vector<NamedText> LcnCaptions(const QString& lang) {
  return {{QStringLiteral("frmListLcn"), QStringLiteral("Logical Channel Number")},
          {QStringLiteral("lblDescription"), GetLangString(lang, 347)},
          {QStringLiteral("lblPosition"), GetLangString(lang, 348)},
          {QStringLiteral("lblLCN"), QStringLiteral("LCN")},
          {QStringLiteral("cmdApply"), GetLangString(lang, 75)},
          {QStringLiteral("cmdReset"), GetLangString(lang, 232)},
          {QStringLiteral("cmdCancel"), GetLangString(lang, 4)}};
}

QString LcnResetTitle(const QString& lang) { return GetLangString(lang, 345); }
QString LcnResetQuestion(const QString& lang) { return GetLangString(lang, 346); }

}  // namespace settings
