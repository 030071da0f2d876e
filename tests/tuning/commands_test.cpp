/*
 * Tests the tune commands' choice of dialog and their finishing step, with no window involved.
 * TuneInDialog and TuneOutDialog map a channel type string to the dialog to show, or to None.
 * FinishTuning takes the state, dialog, channel, cancel flag and language. It sets or withdraws
 * the pending tuner or channel request and returns the status text. FreshState gives each case a
 * new AppState, so requests from one case cannot carry into the next.
 */
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "tuning_fixtures.h"

#include "tuning/tunecommands.h"

namespace {

using namespace tuning;
using tuning_test::FreshState;

TEST(TuneCommands, TheChannelsTypeChoosesTheDialog) {
  // The strings match case-sensitively, so "dvb-t" gives no dialog. An empty type picks the
  // satellite input and the DVB-T output. Inputs take both the short and the "DVB-" forms, while
  // outputs take only the "DVB-" forms.
  const struct {
    const char* type;
    TuningDialog in;
    TuningDialog out;
  } cases[] = {
      {"", TuningDialog::SatelliteInput, TuningDialog::DvbtOutput},
      {"SAT", TuningDialog::SatelliteInput, TuningDialog::None},
      {"DVB-SAT", TuningDialog::SatelliteInput, TuningDialog::None},
      {"DTT", TuningDialog::TerrestrialInput, TuningDialog::None},
      {"DVB-DTT", TuningDialog::TerrestrialInput, TuningDialog::None},
      {"ASI", TuningDialog::None, TuningDialog::None},
      {"DVB-ASI", TuningDialog::None, TuningDialog::None},
      {"NONE", TuningDialog::None, TuningDialog::None},
      {"DVB-T", TuningDialog::None, TuningDialog::DvbtOutput},
      {"DVB-C", TuningDialog::None, TuningDialog::DvbcOutput},
      {"DVB-S", TuningDialog::None, TuningDialog::DvbsOutput},
      {"DVB-ETH", TuningDialog::None, TuningDialog::IpOutput},
      {"dvb-t", TuningDialog::None, TuningDialog::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TuneInDialog(c.type), c.in) << c.type;
    EXPECT_EQ(TuneOutDialog(c.type), c.out) << c.type;
  }
}

TEST(TuneCommands, AfterTheDialogTheRequestIsAssignedAndTheStatusWritten) {
  const struct {
    TuningDialog dialog;
    const char* status;
  } dialogs[] = {
      {TuningDialog::SatelliteInput, "Setup Tune for Satellite Input ..."},
      {TuningDialog::TerrestrialInput, "Setup Tune for Terrestrial Input ..."},
      {TuningDialog::DvbtOutput, "Setup Channel for Terrestrial Output ..."},
      {TuningDialog::DvbcOutput, "Setup Channel for Cable Output ..."},
      {TuningDialog::DvbsOutput, "Setup Channel for Satellite Output ..."},
      {TuningDialog::IpOutput, "Setup Channel for Ethernet Output ..."},
  };
  // Each dialog is finished on both channels, first with Tune and then with cancel on the same
  // state.
  for (const auto& d : dialogs) {
    for (int channel : {0, 1}) {
      AppState s = FreshState();
      EXPECT_EQ(FinishTuning(s, d.dialog, channel, false, "eng"), d.status);
      const bool input = IsInputDialog(d.dialog);
      // An input dialog sets only its own channel's tuner flag. Output dialogs set
      // RequestSetChannel, a single flag shared by both channels.
      EXPECT_EQ(s.RequestSetTuner[channel], input ? kTrue : kFalse);
      EXPECT_EQ(s.RequestSetTuner[1 - channel], kFalse);
      EXPECT_EQ(s.RequestSetChannel, input ? kFalse : kTrue);
      // A cancel withdraws the request still pending, and says the same.
      EXPECT_EQ(FinishTuning(s, d.dialog, channel, true, "eng"), d.status);
      EXPECT_EQ(s.RequestSetTuner[channel], kFalse);
      EXPECT_EQ(s.RequestSetChannel, kFalse);
    }
  }
}

// A type with no dialog gives None. FinishTuning then returns an empty text and leaves every
// pending flag set, even with the cancel flag true.
TEST(TuneCommands, NoDialogChangesNothing) {
  AppState s = FreshState();
  s.RequestSetTuner = {kTrue, kTrue};
  s.RequestSetChannel = kTrue;
  EXPECT_EQ(FinishTuning(s, TuneInDialog("ASI"), 0, true, "eng"), "");
  EXPECT_EQ(s.RequestSetTuner, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.RequestSetChannel, kTrue);
  EXPECT_EQ(StatusTextNumber(TuningDialog::None), 0);
  // The status text follows the language.
  EXPECT_NE(FinishTuning(s, TuningDialog::DvbcOutput, 1, false, "deu"),
            FinishTuning(s, TuningDialog::DvbcOutput, 1, false, "eng"));
}

}  // namespace
