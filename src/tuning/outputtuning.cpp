/*
 * Moves the three output dialogs' values between the output record s.Output[channel] and their
 * forms. Each Open function turns the record into box texts and list positions and keeps the
 * opening codes alongside. The matching Commit function parses the form back into the same record,
 * passing each list position to CodeOfPosition together with its opening code. The DVB-C form also
 * carries a PlanChoice that the PlanPicker opens and commits, and ApplyPick lets a picked channel
 * replace the frequency and, through its band, the rate box.
 */
#include "tuning/outputtuning.h"

#include "app/utility.h"
#include "state/codetables.h"
#include "state/numberformat.h"
#include "tuning/boxrules.h"
#include "tuning/terrestrialtuning.h"

namespace tuning {
namespace {
constexpr int kCableMappingItems = 5;
constexpr int kRolloffItems = 3;
constexpr int kSatelliteFecItems = 5;

// Reads the value as its unsigned 16-bit pattern in base 16, upper-cased and padded to two digits:
// 10 gives "A", then "0A".
QString HexByte(int16_t value) { return PadLeftZeros(QString::number(static_cast<uint16_t>(value), 16).toUpper(), 2); }
}  // namespace

CableOutputForm OpenCableOutput(const AppState& s, int channel, PlanPicker& picker, const QString& decimalSeparator) {
  const OutputRecord& out = s.Output[channel];
  CableOutputForm form;
  form.Plan = ReadChoice(s, PlanUser::DvbcOutput, channel);
  // Open takes the form's Plan by reference and may update it before the form is returned, because
  // setting the saved region and channel rows can reload the channel list.
  picker.Open(form.Plan, out.DvbcFrequency);
  form.FrequencyText = codes::FormatVarPatternSingle(out.DvbcFrequency, codes::kFrequencyPattern, decimalSeparator);
  form.OpeningMapping = out.DvbcMapping;
  form.OpeningRolloff = out.DvbcRolloff;
  form.Mapping = ListPosition(out.DvbcMapping, kCableMappingItems);
  form.Rolloff = ListPosition(out.DvbcRolloff, kRolloffItems);
  // The rate band is opened from the roll-off list position, not from the record's code.
  form.Rate = OpenRateBand(CableRateLimits(), form.Rolloff, out.DvbcSymbolRate, decimalSeparator);
  form.AdvancedEnabled = s.AdvancedMode != 0;
  return form;
}

void ApplyPick(CableOutputForm& form, const std::optional<ChannelPick>& pick, const QString& decimalSeparator) {
  if (!pick) return;
  // A band of 0 is what BandMHzOfText gives for an unknown text; in that case the symbol rate is
  // left as it was and only the frequency is replaced. A nullopt pick changes nothing.
  if (pick->BandMHz != 0) SetBand(form.Rate, CableRateLimits(), form.Rolloff, pick->BandMHz, decimalSeparator);
  form.FrequencyText = pick->FrequencyText;
}

void CommitCableOutput(AppState& s, int channel, const CableOutputForm& form, const PlanPicker& picker,
                       const QString& decimalSeparator) {
  OutputRecord& out = s.Output[channel];
  // The frequency is parsed with the same separator it was shown with, then narrowed to float.
  out.DvbcFrequency = static_cast<float>(ReadDecimal(form.FrequencyText, decimalSeparator));
  out.DvbcMapping = CodeOfPosition(form.Mapping, form.OpeningMapping);
  out.DvbcRolloff = CodeOfPosition(form.Rolloff, form.OpeningRolloff);
  // The whole number typed goes through Saturate into the record's 16-bit field.
  out.DvbcSymbolRate = Saturate<int16_t>(ReadWhole(form.Rate.SymbolRateText));
  // This comes after the frequency is stored, so CommitChoice names the channel from the frequency
  // just written to out.DvbcFrequency.
  CommitChoice(s, PlanUser::DvbcOutput, channel, form.Plan, picker, out.DvbcFrequency);
}

SatelliteOutputForm OpenSatelliteOutput(const AppState& s, int channel, const QString& decimalSeparator) {
  const OutputRecord& out = s.Output[channel];
  SatelliteOutputForm form;
  form.FrequencyText = codes::FormatVarPatternSingle(out.DvbsFrequency, codes::kFrequencyPattern, decimalSeparator);
  form.OpeningFec = out.DvbsFec;
  form.OpeningRolloff = out.DvbsRolloff;
  form.Fec = ListPosition(out.DvbsFec, kSatelliteFecItems);
  form.Rolloff = ListPosition(out.DvbsRolloff, kRolloffItems);
  form.Rate = OpenRateBand(SatelliteRateLimits(), form.Rolloff, out.DvbsSymbolRate, decimalSeparator);
  form.AdvancedEnabled = s.AdvancedMode != 0;
  return form;
}

QString LeaveSatelliteOutputFrequency(const QString& text, const QString& decimalSeparator) {
  // The rule is looked up by name and dereferenced without a check, so DvbsOutputBoxes must
  // contain "txtFrequencyTV".
  return LeaveText(*FindBox(DvbsOutputBoxes(), u"txtFrequencyTV"), text, decimalSeparator);
}

void CommitSatelliteOutput(AppState& s, int channel, const SatelliteOutputForm& form,
                           const QString& decimalSeparator) {
  OutputRecord& out = s.Output[channel];
  out.DvbsFrequency = static_cast<float>(ReadDecimal(form.FrequencyText, decimalSeparator));
  out.DvbsFec = CodeOfPosition(form.Fec, form.OpeningFec);
  out.DvbsRolloff = CodeOfPosition(form.Rolloff, form.OpeningRolloff);
  out.DvbsSymbolRate = Saturate<int16_t>(ReadWhole(form.Rate.SymbolRateText));
  // A DVB-S output has no channel plan, so it is never named.
  out.DvbsChannelName.clear();
}

IpOutputForm OpenIpOutput(const AppState& s, int channel) {
  const OutputRecord& out = s.Output[channel];
  IpOutputForm form;
  // All six MAC bytes are shown, including the three that are not editable.
  for (std::size_t k = 0; k < form.Mac.size(); ++k) form.Mac[k] = HexByte(out.EthMacAddress[k]);
  for (std::size_t k = 0; k < 4; ++k) {
    form.SourceIp[k] = QString::number(out.EthSourceIp[k]);
    form.DestinationIp[k] = QString::number(out.EthDestinationIp[k]);
  }
  form.SourcePort = QString::number(out.EthSourcePort);
  form.DestinationPort = QString::number(out.EthDestinationPort);
  form.OutputRate = QString::number(out.EthOutputRate);
  // Any nonzero mode shows as 1, so only 0 and 1 reach the option buttons.
  form.OutputMode = out.EthOutputMode != 0 ? 1 : 0;
  return form;
}

void CommitIpOutput(AppState& s, int channel, const IpOutputForm& form) {
  OutputRecord& out = s.Output[channel];
  // All six bytes are written back from the form, the unit's own three included, each read as hex
  // into 16 bits.
  for (std::size_t k = 0; k < form.Mac.size(); ++k) out.EthMacAddress[k] = Saturate<int16_t>(ReadHex(form.Mac[k]));
  for (std::size_t k = 0; k < 4; ++k) {
    out.EthSourceIp[k] = Saturate<int16_t>(ReadWhole(form.SourceIp[k]));
    out.EthDestinationIp[k] = Saturate<int16_t>(ReadWhole(form.DestinationIp[k]));
  }
  out.EthSourcePort = ReadWhole(form.SourcePort);
  out.EthDestinationPort = ReadWhole(form.DestinationPort);
  out.EthOutputRate = ReadWhole(form.OutputRate);
  out.EthOutputMode = form.OutputMode == 0 ? 0 : 1;
}

}  // namespace tuning
