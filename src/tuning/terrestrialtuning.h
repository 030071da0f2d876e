#pragma once
// The terrestrial input and the DVB-T output: frequency and band from the
// terrestrial plan or typed, and the DVB-T output's modulation.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "tuning/planpicker.h"

namespace tuning {

// A drop-down list's position for a record code: the code itself when the
// list shows it, else -1 (nothing selected), which commits the code back.
int ListPosition(int code, int items);
uint8_t CodeOfPosition(int position, uint8_t opening);

// cmbBand position of a picked band: 6 MHz 2, 7 MHz 1, 8 MHz 0; nothing for 0.
std::optional<int> BandPositionOfMHz(int mhz);

// The frequency box of the three plan dialogs after it loses the focus:
// 48..858 MHz on the rounded value, written "#.##0".
QString LeavePlanFrequency(const QString& text, const QString& decimalSeparator);

struct TerrestrialInputForm {
  QString FrequencyText;  // txtFrequencyTV
  int Band = -1;          // cmbBand position
  PlanChoice Plan;
  uint8_t OpeningBand = 0;

  bool operator==(const TerrestrialInputForm&) const = default;
};

TerrestrialInputForm OpenTerrestrialInput(const AppState& s, int channel, PlanPicker& picker,
                                          const QString& decimalSeparator);
// What a channel pick puts into the form.
void ApplyPick(TerrestrialInputForm& form, const std::optional<ChannelPick>& pick);
void CommitTerrestrialInput(AppState& s, int channel, const TerrestrialInputForm& form, const PlanPicker& picker,
                            const QString& decimalSeparator);

// Check boxes hold the record's code: 0 clear, 1 ticked; any other code shows
// undecided and is committed back unless the user ticks or clears the box.
struct DvbtOutputForm {
  QString FrequencyText;
  int Band = -1, Fec = -1, Mapping = -1, Mode = -1, Guard = -1;
  uint8_t InDepth = 0;
  uint8_t CellId = 0;   // chkCellID
  QString CellIdText;   // txtCellID
  // Enabling by the view and the unit's hardware.
  bool ModulationEnabled = false;  // cmbFEC, cmbMapping, cmbGuard, chkCellID
  bool ModeEnabled = false;        // cmbMode, chkInDepth
  bool CellIdTextEnabled = false;  // txtCellID
  PlanChoice Plan;
  uint8_t OpeningBand = 0, OpeningFec = 0, OpeningMapping = 0, OpeningMode = 0, OpeningGuard = 0;

  bool operator==(const DvbtOutputForm&) const = default;
};

// The items of the DVB-T output's lists: the first codes of each set.
constexpr int kDvbtFecItems = 5;
constexpr int kDvbtMappingItems = 3;
constexpr int kDvbtModeItems = 3;
constexpr int kDvbtGuardItems = 4;

DvbtOutputForm OpenDvbtOutput(const AppState& s, int channel, PlanPicker& picker, const QString& decimalSeparator);
void ApplyPick(DvbtOutputForm& form, const std::optional<ChannelPick>& pick);
// chkCellID clicked: ticked enables the value; cleared disables it and shows 0.
void SetCellId(DvbtOutputForm& form, bool ticked, int16_t advancedMode);
void CommitDvbtOutput(AppState& s, int channel, const DvbtOutputForm& form, const PlanPicker& picker,
                      const QString& decimalSeparator);

}  // namespace tuning
