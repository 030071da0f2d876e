/*
 * Opens and commits the terrestrial input and DVB-T output dialogs. Each dialog builds its form
 * from the record with ReadChoice and PlanPicker::Open, lets ApplyPick copy channel picks into the
 * form, and commits through CommitChoice. List controls hold positions in the form, with -1
 * meaning none selected. Any list still at -1 at commit time writes back the code read at opening,
 * so an unselected list never changes its field.
 */
#include "tuning/terrestrialtuning.h"

#include "app/utility.h"
#include "state/codetables.h"
#include "state/numberformat.h"
#include "tuning/boxrules.h"

namespace tuning {
namespace {
// VersionAtLeast against this value disables the DVB-T mode list from this hardware on.
constexpr float kSevenValueHardware = 3.0f;

QString OpeningFrequency(float mhz, const QString& separator) {
  return codes::FormatVarPatternSingle(mhz, codes::kFrequencyPattern, separator);
}
}  // namespace

// Example: code 5 in a 3-item list gives -1, so no item is selected.
int ListPosition(int code, int items) { return code >= 0 && code < items ? code : -1; }

uint8_t CodeOfPosition(int position, uint8_t opening) {
  // Example: position -1 keeps the opening code, and position 2 writes code 2.
  return position >= 0 && position <= 255 ? static_cast<uint8_t>(position) : opening;
}

std::optional<int> BandPositionOfMHz(int mhz) {
  // Band list order is 8, 7, 6 MHz. Any other value, including ChannelPick's 0, returns nothing,
  // and the band stays as it is.
  switch (mhz) {
    case 6: return 2;
    case 7: return 1;
    case 8: return 0;
    default: return std::nullopt;
  }
}

QString LeavePlanFrequency(const QString& text, const QString& decimalSeparator) {
  return LeaveText(*FindBox(TerrestrialInputBoxes(), u"txtFrequencyTV"), text, decimalSeparator);
}

TerrestrialInputForm OpenTerrestrialInput(const AppState& s, int channel, PlanPicker& picker,
                                          const QString& decimalSeparator) {
  const InputRecord& in = s.Input[channel];
  TerrestrialInputForm form;
  form.Plan = ReadChoice(s, PlanUser::TerrestrialInput, channel);
  // Open may move the picker's cells and change form.Plan; the frequency text it would pick is
  // replaced just below.
  picker.Open(form.Plan, in.DttFrequency);
  // The reported values replace whatever the picks wrote.
  form.FrequencyText = OpeningFrequency(in.DttFrequency, decimalSeparator);
  form.OpeningBand = in.DttBand;
  form.Band = ListPosition(in.DttBand, static_cast<int>(codes::BandwidthItems().size()));
  return form;
}

// Both dialogs with a bandwidth list take a pick the same way.
template <typename Form>
void ApplyBandPick(Form& form, const std::optional<ChannelPick>& pick) {
  if (!pick) return;
  // No pick means the cell did not change or the row has nothing to put in the fields, so the form
  // is left alone.
  if (const auto band = BandPositionOfMHz(pick->BandMHz)) form.Band = *band;
  form.FrequencyText = pick->FrequencyText;
}

void ApplyPick(TerrestrialInputForm& form, const std::optional<ChannelPick>& pick) { ApplyBandPick(form, pick); }

void CommitTerrestrialInput(AppState& s, int channel, const TerrestrialInputForm& form, const PlanPicker& picker,
                            const QString& decimalSeparator) {
  InputRecord& in = s.Input[channel];
  // Computed before CommitChoice, which names this committed frequency in the channel list.
  in.ReqDttFrequency = static_cast<float>(ReadDecimal(form.FrequencyText, decimalSeparator));
  in.ReqDttBand = CodeOfPosition(form.Band, form.OpeningBand);
  CommitChoice(s, PlanUser::TerrestrialInput, channel, form.Plan, picker, in.ReqDttFrequency);
}

DvbtOutputForm OpenDvbtOutput(const AppState& s, int channel, PlanPicker& picker, const QString& decimalSeparator) {
  const OutputRecord& out = s.Output[channel];
  DvbtOutputForm form;
  form.Plan = ReadChoice(s, PlanUser::DvbtOutput, channel);
  picker.Open(form.Plan, out.DvbtFrequency);
  form.FrequencyText = OpeningFrequency(out.DvbtFrequency, decimalSeparator);
  form.OpeningBand = out.DvbtBand;
  form.OpeningFec = out.DvbtFec;
  form.OpeningMapping = out.DvbtMapping;
  form.OpeningMode = out.DvbtMode;
  form.OpeningGuard = out.DvbtGuard;
  // All opening codes are kept above so that a list left at -1 still commits its old code.
  form.Band = ListPosition(out.DvbtBand, static_cast<int>(codes::BandwidthItems().size()));
  form.Fec = ListPosition(out.DvbtFec, kDvbtFecItems);
  form.Mapping = ListPosition(out.DvbtMapping, kDvbtMappingItems);
  form.Mode = ListPosition(out.DvbtMode, kDvbtModeItems);
  form.Guard = ListPosition(out.DvbtGuard, kDvbtGuardItems);
  form.InDepth = out.DvbtInDepth;
  form.CellId = out.DvbtCellIdStatus;
  // An unticked cell id still shows its stored value.
  form.CellIdText = QString::number(out.DvbtCellIdValue);
  const bool advanced = s.AdvancedMode != 0;
  form.ModulationEnabled = advanced;
  // Outside advanced mode every modulation list is disabled. The mode list is also disabled from
  // the hardware gate on.
  form.ModeEnabled = advanced && !VersionAtLeast(s.HardwareVersion, kSevenValueHardware);
  form.CellIdTextEnabled = advanced && form.CellId == 1;
  return form;
}

void ApplyPick(DvbtOutputForm& form, const std::optional<ChannelPick>& pick) { ApplyBandPick(form, pick); }

void SetCellId(DvbtOutputForm& form, bool ticked, int16_t advancedMode) {
  form.CellId = ticked ? 1 : 0;
  form.CellIdTextEnabled = ticked && advancedMode != 0;
  // Unticking resets the text to "0", so a commit after it stores 0 as the cell id value.
  if (!ticked) form.CellIdText = QStringLiteral("0");
}

void CommitDvbtOutput(AppState& s, int channel, const DvbtOutputForm& form, const PlanPicker& picker,
                      const QString& decimalSeparator) {
  OutputRecord& out = s.Output[channel];
  // Unlike the input dialog, the output commit writes the record's own fields and not request
  // fields.
  out.DvbtFrequency = static_cast<float>(ReadDecimal(form.FrequencyText, decimalSeparator));
  out.DvbtFec = CodeOfPosition(form.Fec, form.OpeningFec);
  out.DvbtMapping = CodeOfPosition(form.Mapping, form.OpeningMapping);
  out.DvbtBand = CodeOfPosition(form.Band, form.OpeningBand);
  out.DvbtMode = CodeOfPosition(form.Mode, form.OpeningMode);
  out.DvbtGuard = CodeOfPosition(form.Guard, form.OpeningGuard);
  out.DvbtInDepth = form.InDepth;
  out.DvbtCellIdStatus = form.CellId;
  out.DvbtCellIdValue = ReadWhole(form.CellIdText);
  CommitChoice(s, PlanUser::DvbtOutput, channel, form.Plan, picker, out.DvbtFrequency);
}

}  // namespace tuning
