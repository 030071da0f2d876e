/*
 * Unit tests for the output dialogs' form logic: the coupled symbol-rate and band boxes under each
 * roll-off, and the cable, satellite, terrestrial and IP output forms. Each form test opens a form
 * from an `OutputRecord`, edits its boxes or picks plan rows through a `PlanPicker`, then commits
 * it. The test then checks which record fields change and which stored codes survive. Terrestrial
 * and cable picks need a plan file written by `PlanDir` and loaded both into the state and into
 * the picker before a form is opened.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "tuning_fixtures.h"

#include "state/codetables.h"
#include "tuning/boxrules.h"
#include "tuning/outputtuning.h"
#include "tuning/terrestrialtuning.h"

namespace {

using namespace tuning;
using tuning_test::FreshState;
using tuning_test::PlanDir;

// ---- symbol rate, roll-off and band --------------------------------------

enum class Step { SymbolRate, Band, Rolloff };

// One scripted step on a freshly opened rate/band pair: its starting roll-off position and box
// texts, the edit to make, and the two box texts expected afterwards.
struct RateCase {
  const char* what;
  int rolloff;        // position selected before the step
  const char* rate;   // symbol-rate box before the step
  const char* band;   // band box before the step (for Step::Band)
  Step step;
  int newRolloff;     // for Step::Rolloff
  const char* rateAfter;
  const char* bandAfter;
};

// Each case opens its own `RateBand`, so no state leaks between rows; the case name is streamed
// into both expectations to identify a failing row.
void RunCases(const RateLimits& limits, std::initializer_list<RateCase> cases) {
  for (const auto& c : cases) {
    // `QString::toInt` yields 0 for an empty or non-numeric text, so the "SR empty" row opens at
    // rate 0 and expects the clamp to the lower limit, 870.
    RateBand rb = OpenRateBand(limits, c.rolloff, QString::fromLatin1(c.rate).toInt(), ".");
    switch (c.step) {
      case Step::SymbolRate:
        rb.SymbolRateText = QString::fromLatin1(c.rate);
        // Leaving the rate box clamps the rate and derives the band as rate times one plus
        // roll-off, for example 9000 clamped to 7200, then 7200 × 1.15 = 8280 kHz, shown as
        // "8.28".
        LeaveSymbolRate(rb, limits, c.rolloff, ".");
        break;
      case Step::Band:
        rb.BandText = QString::fromLatin1(c.band);
        // Leaving the band box derives the rate as band over one plus roll-off, then clamps it and
        // rederives the band, for example 5 / 1.15 = 4.348 MHz, giving "4348" and "5.00".
        LeaveBand(rb, limits, c.rolloff, ".");
        break;
      case Step::Rolloff:
        // A roll-off change keeps the band and recomputes the rate. At 6957 and 0.15 the band is
        // 8.00, and 8 / 1.12 gives 7143. From 0.18 at 7200 the band 8.50 gives 7589, which clamps
        // to 7200 and turns the band into "8.06".
        ChangeRolloff(rb, limits, c.newRolloff, ".");
        break;
    }
    EXPECT_EQ(rb.SymbolRateText, c.rateAfter) << c.what;
    EXPECT_EQ(rb.BandText, c.bandAfter) << c.what;
  }
}

// The expectations put the cable limits at 870 to 7200 kBd, with positions 0, 1 and 2 standing for
// roll-offs 0.12, 0.15 and 0.18.
TEST(RateBand, CableCoupling) {
  RunCases(CableRateLimits(), {
      {"SR 500 at 0.15", 1, "500", "", Step::SymbolRate, 0, "870", "1.00"},
      {"SR 500 at 0.12", 0, "500", "", Step::SymbolRate, 0, "870", "0.97"},
      {"SR 500 at 0.18", 2, "500", "", Step::SymbolRate, 0, "870", "1.03"},
      {"SR 9000 at 0.15", 1, "9000", "", Step::SymbolRate, 0, "7200", "8.28"},
      {"SR 9000 at 0.12", 0, "9000", "", Step::SymbolRate, 0, "7200", "8.06"},
      {"SR 9000 at 0.18", 2, "9000", "", Step::SymbolRate, 0, "7200", "8.50"},
      {"SR empty", 1, "", "", Step::SymbolRate, 0, "870", "1.00"},
      {"band 0.5 at 0.12", 0, "870", "0.5", Step::Band, 0, "870", "0.97"},
      {"band 9 at 0.18", 2, "870", "9", Step::Band, 0, "7200", "8.50"},
      {"band 1 at 0.15", 1, "870", "1", Step::Band, 0, "870", "1.00"},
      {"band 5 at 0.15", 1, "870", "5", Step::Band, 0, "4348", "5.00"},
      {"band 7.5 at 0.12", 0, "870", "7.5", Step::Band, 0, "6696", "7.50"},
      {"band empty", 1, "870", "", Step::Band, 0, "870", "1.00"},
      {"0.18 to 0.12 at 7200", 2, "7200", "", Step::Rolloff, 0, "7200", "8.06"},
      {"0.12 to 0.18 at 870", 0, "870", "", Step::Rolloff, 2, "870", "1.03"},
      {"0.15 to 0.12 at 6957", 1, "6957", "", Step::Rolloff, 0, "7143", "8.00"},
      {"0.15 to 0.18 at 5000", 1, "5000", "", Step::Rolloff, 2, "4873", "5.75"},
  });
}

// The satellite limits are 1000 to 16000 kBd, with positions 0 to 2 for roll-offs 0.20, 0.25 and
// 0.35. For example, a 10.00 MHz band at 0.35 gives 10 / 1.35 = 7407.
TEST(RateBand, SatelliteCoupling) {
  RunCases(SatelliteRateLimits(), {
      {"SR 500 at 0.20", 0, "500", "", Step::SymbolRate, 0, "1000", "1.20"},
      {"SR 20000 at 0.20", 0, "20000", "", Step::SymbolRate, 0, "16000", "19.20"},
      {"band 1 at 0.25", 1, "1000", "1", Step::Band, 0, "1000", "1.25"},
      {"band 25 at 0.20", 0, "1000", "25", Step::Band, 0, "16000", "19.20"},
      {"band 5 at 0.35", 2, "1000", "5", Step::Band, 0, "3704", "5.00"},
      {"0.35 to 0.20 at 16000", 2, "16000", "", Step::Rolloff, 0, "16000", "19.20"},
      {"0.20 to 0.35 at 1000", 0, "1000", "", Step::Rolloff, 2, "1000", "1.35"},
      {"0.25 to 0.35 at 8000", 1, "8000", "", Step::Rolloff, 2, "7407", "10.00"},
  });
}

// Plan channel widths of 6, 7 and 8 MHz, each converted at the three cable roll-offs. For example,
// 8 MHz gives 8 / 1.12 = 7143, 8 / 1.15 = 6957 and 8 / 1.18 = 6780.
TEST(RateBand, APlanChannelsBandGivesTheRateAtEachRolloff) {
  const struct {
    double band;
    const char* rates[3];
  } rows[] = {
      {6, {"5357", "5217", "5085"}},
      {7, {"6250", "6087", "5932"}},
      {8, {"7143", "6957", "6780"}},
  };
  for (const auto& row : rows) {
    for (int ro = 0; ro < 3; ++ro) {
      RateBand rb = OpenRateBand(CableRateLimits(), ro, 0, ",");
      SetBand(rb, CableRateLimits(), ro, row.band, ",");
      EXPECT_EQ(rb.SymbolRateText, row.rates[ro]) << row.band << " MHz at roll-off " << ro;
      // The band text uses the separator passed in, so 8 with "," is expected as "8,00".
      EXPECT_EQ(rb.BandText, QString::number(row.band) + ",00");
    }
  }
}

// ---- DVB-C ------------------------------------------------------------------

TEST(CableOutput, OpensOnTheRecordAndCommitsWhatTheBoxesHold) {
  PlanDir dir;
  AppState s = FreshState();
  PlanPicker picker;
  // Each channel line reads name, MHz, two further fields and a band code. S23 carries band code
  // 0, which the later pick expects as a 6 MHz band.
  const QString plan = dir.write("terrestrial.ini", {"[List]", "0010=Cable", "[0010]", "0=3", "1=S21,306.000,0,0,2",
                                                      "2=S22,314.000,0,0,1", "3=S23,322,0,0,0"});
  LoadPlanChoice(s, PlanUser::DvbcOutput, plan);
  picker.Load(plan, "eng", ".");
  // A zeroed record: 16QAM, roll-off 0.12, nothing clamped.
  CableOutputForm zero = OpenCableOutput(s, 0, picker, ".");
  EXPECT_EQ(zero.FrequencyText, "0.000");
  EXPECT_EQ(zero.Mapping, 0);
  EXPECT_EQ(zero.Rolloff, 0);
  EXPECT_EQ(zero.Rate.SymbolRateText, "0");
  EXPECT_EQ(zero.Rate.BandText, "0.00");
  picker.Close();

  OutputRecord& out = s.Output[1];
  out.DvbcFrequency = 314.0f;
  out.DvbcMapping = 9;  // no item shows it
  out.DvbcRolloff = 1;
  out.DvbcSymbolRate = 6957;
  s.AdvancedMode = 0;
  CableOutputForm form = OpenCableOutput(s, 1, picker, ".");
  EXPECT_EQ(form.Rate.BandText, "8.00");
  // An out-of-list mapping code opens as -1, while the commit below still expects the stored 9, so
  // an unshown code is kept rather than overwritten.
  EXPECT_EQ(form.Mapping, -1);
  EXPECT_FALSE(form.AdvancedEnabled);
  // The only region is already current, so output B's list is not loaded
  // until the region is clicked; then its first channel fills the boxes.
  EXPECT_TRUE(form.Plan.ChannelEntries.isEmpty());
  form.FrequencyText = "100.000";
  // Clicking region row 1, column 1 loads that region and applies its first channel, S21 at 306
  // MHz. The typed 100.000 is replaced.
  ApplyPick(form, picker.SetRegionCell(form.Plan, 1, 1), ".");
  EXPECT_EQ(form.FrequencyText, "306.000");
  EXPECT_EQ(form.Plan.ChannelName, "S21");
  EXPECT_EQ(form.Rate.SymbolRateText, "6957");
  // A pick at roll-off 0.15 of a 6 MHz channel, also with the rate box disabled.
  ApplyPick(form, picker.SetChannelCell(form.Plan, 3, 0), ".");
  EXPECT_EQ(form.FrequencyText, "322.000");
  // The 6 MHz band at roll-off 0.15 gives 6 / 1.15 = 5.217 MHz, so the rate becomes 5217 even
  // though the rate box is disabled.
  EXPECT_EQ(form.Rate.SymbolRateText, "5217");
  EXPECT_EQ(form.Rate.BandText, "6.00");
  picker.Close();
  // The picker is closed before the commit.
  CommitCableOutput(s, 1, form, picker, ".");
  EXPECT_EQ(out.DvbcFrequency, 322.0f);
  EXPECT_EQ(out.DvbcMapping, 9);
  EXPECT_EQ(out.DvbcRolloff, 1);
  EXPECT_EQ(out.DvbcSymbolRate, 5217);
  // Row 3 of the channel grid is stored as channel index 2, and the stored entry list holds four
  // items for the region's three channels.
  EXPECT_EQ(out.DvbcChannelIndex, 2);
  EXPECT_EQ(out.DvbcChannelName, "S23");
  EXPECT_EQ(out.DvbcChannelEntries.size(), 4);
  EXPECT_EQ(s.Output[0].DvbcChannelEntries.size(), 0);  // not output A's
}

// ---- DVB-S ------------------------------------------------------------------

TEST(SatelliteOutput, FrequencyRateAndCommit) {
  const struct {
    const char* text;
    const char* sep;
    const char* out;
  } frequencies[] = {
      {"949.6", ".", "949.600"}, {"2150.5", ".", "2150.500"}, {"2150.6", ".", "2150.000"},
      {"800", ",", "950,000"},   {"949,4", ",", "950,000"},    {"1210", ".", "1210.000"},
  };
  // The table pins the clamp at the 950 and 2150 MHz edges: 949.6 and 2150.5 are kept as typed,
  // while 949,4, 800 and 2150.6 snap to the nearest edge. The output always has three decimals
  // with the given separator.
  for (const auto& c : frequencies)
    EXPECT_EQ(LeaveSatelliteOutputFrequency(c.text, c.sep), c.out) << c.text;

  AppState s = FreshState(",");
  OutputRecord& out = s.Output[0];
  out.DvbsChannelName = "stale";
  // This form is opened with the "," separator that the state was built with, so zeros show as
  // "0,000" and "0,00".
  SatelliteOutputForm zero = OpenSatelliteOutput(s, 0, ",");
  EXPECT_EQ(zero.FrequencyText, "0,000");
  EXPECT_EQ(zero.Fec, 0);
  EXPECT_EQ(zero.Rolloff, 0);
  EXPECT_EQ(zero.Rate.BandText, "0,00");

  out.DvbsFrequency = 1210.0f;
  out.DvbsFec = 2;
  out.DvbsRolloff = 4;  // no item shows it
  out.DvbsSymbolRate = 27500;
  s.AdvancedMode = 1;
  SatelliteOutputForm form = OpenSatelliteOutput(s, 0, ",");
  // Roll-off code 4 has no item, so the form opens with no roll-off selected. The commit still
  // expects the stored 4.
  EXPECT_EQ(form.Rolloff, -1);
  EXPECT_TRUE(form.AdvancedEnabled);
  form.FrequencyText = LeaveSatelliteOutputFrequency("949,6", ",");
  CommitSatelliteOutput(s, 0, form, ",");
  EXPECT_FLOAT_EQ(out.DvbsFrequency, 949.6f);
  EXPECT_EQ(out.DvbsFec, 2);
  EXPECT_EQ(out.DvbsRolloff, 4);
  EXPECT_EQ(out.DvbsSymbolRate, 27500);  // 27500 stays until its box loses the focus
  // Committing clears the stale channel name, since a satellite output has no plan pick.
  EXPECT_EQ(out.DvbsChannelName, "");
}

// ---- DVB-T ------------------------------------------------------------------

TEST(DvbtOutput, EnablingFollowsTheViewAndTheHardware) {
  PlanPicker picker;
  const struct {
    int16_t advanced;
    const char* hardware;
    uint8_t cellId;
    bool modulation, mode, cellText;
  } cases[] = {
      {0, "0.00", 1, false, false, false},
      {1, "0.00", 0, true, true, false},
      {1, "0.00", 1, true, true, true},
      {1, "5.00", 1, true, false, true},
      {1, "3.00", 0, true, false, false},
      {1, "2.99", 0, true, true, false},
  };
  // The rows show three things. Advanced mode 0 disables all three controls. Hardware "3.00" and
  // "5.00" disable the mode list while "2.99" enables it. The cell-ID text follows the stored
  // cell-ID status.
  for (const auto& c : cases) {
    AppState s = FreshState();
    s.AdvancedMode = c.advanced;
    s.HardwareVersion = c.hardware;
    s.Output[0].DvbtCellIdStatus = c.cellId;
    const DvbtOutputForm form = OpenDvbtOutput(s, 0, picker, ".");
    EXPECT_EQ(form.ModulationEnabled, c.modulation) << c.advanced << " " << c.hardware;
    EXPECT_EQ(form.ModeEnabled, c.mode) << c.advanced << " " << c.hardware;
    EXPECT_EQ(form.CellIdTextEnabled, c.cellText) << c.advanced << " " << c.hardware;
    picker.Close();
  }
}

TEST(DvbtOutput, CellIdAndCodesTheListsDoNotShow) {
  PlanPicker picker;
  AppState s = FreshState();
  s.AdvancedMode = 1;
  OutputRecord& out = s.Output[0];
  out.DvbtFrequency = 642.0f;
  out.DvbtFec = 7;      // 1/3: beyond the dialog's five rates
  out.DvbtMapping = 3;  // 256QAM
  out.DvbtMode = 1;
  out.DvbtGuard = 6;
  out.DvbtBand = 2;
  out.DvbtInDepth = 2;  // neither ticked nor cleared
  out.DvbtCellIdStatus = 0;
  out.DvbtCellIdValue = 1234;
  DvbtOutputForm form = OpenDvbtOutput(s, 0, picker, ".");
  // Codes 7 for FEC, 3 for mapping and 6 for guard lie outside their dialog lists and open as -1.
  // The commit below must keep all three unchanged, and in-depth 2 as well.
  EXPECT_EQ(form.Fec, -1);
  EXPECT_EQ(form.Mapping, -1);
  EXPECT_EQ(form.Mode, 1);
  EXPECT_EQ(form.Guard, -1);
  EXPECT_EQ(form.Band, 2);
  EXPECT_EQ(form.CellIdText, "1234");  // unticked, the stored value still shows
  picker.Close();
  const OutputRecord before = out;
  CommitDvbtOutput(s, 0, form, picker, ".");
  EXPECT_EQ(out.DvbtFec, before.DvbtFec);
  EXPECT_EQ(out.DvbtMapping, before.DvbtMapping);
  EXPECT_EQ(out.DvbtGuard, before.DvbtGuard);
  EXPECT_EQ(out.DvbtInDepth, 2);
  EXPECT_EQ(out.DvbtCellIdStatus, 0);
  EXPECT_EQ(out.DvbtCellIdValue, 1234);

  // Ticked, typed beyond the range, left: 65535; cleared again: 0 and disabled.
  SetCellId(form, true, s.AdvancedMode);
  EXPECT_TRUE(form.CellIdTextEnabled);
  // `LeaveText` applies the `txtCellID` box's own rule from `DvbtOutputBoxes`, clamping 99999 to
  // 65535.
  form.CellIdText = LeaveText(*FindBox(DvbtOutputBoxes(), u"txtCellID"), "99999", ".");
  EXPECT_EQ(form.CellIdText, "65535");
  SetCellId(form, false, s.AdvancedMode);
  EXPECT_EQ(form.CellIdText, "0");
  EXPECT_FALSE(form.CellIdTextEnabled);
  form.Fec = 4;
  // After unticking, the commit stores status 0 and value 0. Setting FEC to 4 shows that a listed
  // index overwrites the stored code.
  CommitDvbtOutput(s, 0, form, picker, ".");
  EXPECT_EQ(out.DvbtCellIdStatus, 0);
  EXPECT_EQ(out.DvbtCellIdValue, 0);
  EXPECT_EQ(out.DvbtFec, 4);
}

TEST(DvbtOutput, ListsAreTheFirstCodesOfEachSet) {
  // Each dialog list is built from a prefix of its full code table, given by the `k…Items` counts.
  // The roll-off lists format their values with the separator passed in.
  EXPECT_EQ(codes::CodeRateItems(kDvbtFecItems), (QStringList{"1/2", "2/3", "3/4", "5/6", "7/8"}));
  EXPECT_EQ(codes::TerrestrialMappingItems(kDvbtMappingItems), (QStringList{"QPSK", "16QAM", "64QAM"}));
  EXPECT_EQ(codes::TransmissionModeItems(kDvbtModeItems), (QStringList{"2K", "8K", "4K"}));
  EXPECT_EQ(codes::GuardIntervalItems(kDvbtGuardItems), (QStringList{"1/32", "1/16", "1/8", "1/4"}));
  EXPECT_EQ(codes::BandwidthItems(), (QStringList{"8 MHz", "7 MHz", "6 MHz", "5 MHz"}));
  EXPECT_EQ(codes::CableMappingItems().size(), 5);
  EXPECT_EQ(codes::DiseqcItems(), (QStringList{"OFF", "A", "B", "C", "D"}));
  EXPECT_EQ(codes::RolloffItems(codes::RolloffList::Cable, ","), (QStringList{"0,12", "0,15", "0,18"}));
  EXPECT_EQ(codes::RolloffItems(codes::RolloffList::Satellite, "."), (QStringList{"0.20", "0.25", "0.35"}));
  // Each item is the text the main window shows for the same code.
  const QStringList all = codes::CodeRateItems();
  // The full code-rate list has nine entries, and each one matches the main window's English text
  // for the same code.
  for (int code = 0; code < all.size(); ++code) EXPECT_EQ(all[code], codes::CodeRateText(code, "eng"));
  EXPECT_EQ(all.size(), 9);
}

// ---- IP ---------------------------------------------------------------------

TEST(IpOutput, OpensAsTheRecordHoldsAndWritesEveryBoxBack) {
  AppState s = FreshState();
  const IpOutputForm zero = OpenIpOutput(s, 1);
  // MAC bytes show as two-digit uppercase hex, so zero shows as "00".
  EXPECT_EQ(zero.Mac, (std::array<QString, 6>{"00", "00", "00", "00", "00", "00"}));
  EXPECT_EQ(zero.SourceIp[0], "0");
  EXPECT_EQ(zero.OutputRate, "0");  // not raised to 1000 until its box loses the focus
  EXPECT_EQ(zero.OutputMode, 0);

  OutputRecord& out = s.Output[1];
  out.EthMacAddress = {0x00, 0x11, 0xAA, 0xBB, 0xCC, 0xFF};
  out.EthSourceIp = {192, 168, 1, 50};
  out.EthDestinationIp = {239, 1, 1, 1};
  out.EthSourcePort = 5000;
  out.EthDestinationPort = 1234;
  out.EthOutputRate = 40000;
  out.EthOutputMode = 2;
  IpOutputForm form = OpenIpOutput(s, 1);
  EXPECT_EQ(form.Mac, (std::array<QString, 6>{"00", "11", "AA", "BB", "CC", "FF"}));
  // Stored output mode 2 opens as list position 1, and the commit writes 1 back. The test restores
  // 2 before comparing the whole record with the copy, to show that no other field changed.
  EXPECT_EQ(form.OutputMode, 1);
  const OutputRecord before = out;
  CommitIpOutput(s, 1, form);
  EXPECT_EQ(out.EthOutputMode, 1);
  out.EthOutputMode = 2;
  EXPECT_TRUE(out == before);  // nothing else moved

  form.Mac[kFirstEditableMacByte] = "07";
  // An empty address part commits as 0.
  form.DestinationIp[3] = "";
  // A 20-digit port saturates to 2147483647, the largest 32-bit signed value, instead of wrapping.
  form.SourcePort = QString(20, u'9');
  CommitIpOutput(s, 1, form);
  EXPECT_EQ(out.EthMacAddress[3], 7);
  EXPECT_EQ(out.EthMacAddress[0], 0x00);
  EXPECT_EQ(out.EthDestinationIp[3], 0);
  EXPECT_EQ(out.EthSourcePort, 2147483647);
}

}  // namespace
