/*
 * Checks ComputeLanguageLayout, which turns the fixture's AppState into a LanguageLayout. The
 * layout says which input and output tabs show and how many sit in a row, gives the tab captions
 * and the caption of each named control, and lists combo box items and the refresh requests a
 * language change should raise. Results are read through caption(), isVisible() and picture(),
 * where std::nullopt means the layout leaves that control as the form designed it. The last tests
 * cover ApplyLanguageRequests, which copies those requests into the state's flags, and
 * UnitConnected, which decides the connected argument from the link type, status icon and remote
 * selection.
 */
#include "display_test_support.h"

#include "ui/display/controlnames.h"
#include "ui/display/languagelayout.h"

namespace {

using namespace display;

// Each test edits the inherited state s, which DisplayTest sets to English with "." as decimal
// separator, before computing a layout.
class LanguageLayoutTest : public DisplayTest {
 protected:
  // Defaults to an unconnected unit, so no refresh requests are expected unless a test passes
  // true.
  LanguageLayout layout(bool connected = false) const { return ComputeLanguageLayout(s, connected); }
};

TEST_F(LanguageLayoutTest, OfflineFirstShow) {
  // Nothing has answered yet: empty identity texts, software "0.00".
  const LanguageLayout l = layout();
  // With no input kinds known, both input tabs stay shown and their captions fall back to the
  // satellite texts with A and B suffixes, while the output side shows a single terrestrial tab.
  EXPECT_EQ(l.TableInput.tabShown, (std::array<bool, 2>{true, true}));
  EXPECT_EQ(l.TableInput.tabsPerRow, 2);
  EXPECT_EQ(l.TableInput.caption[0], std::optional<QString>("DVB-S/S2 - Input A"));
  EXPECT_EQ(l.TableInput.caption[1], std::optional<QString>("DVB-S/S2 - Input B"));
  EXPECT_EQ(l.TableOutput.tabShown, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(l.TableOutput.tabsPerRow, 1);
  EXPECT_EQ(l.TableOutput.caption[0], std::optional<QString>("DVB-T - Output"));

  // Row 1 of input A and of output A reads "Frequency :" even before any kind is known.
  EXPECT_EQ(l.caption("lblTuner1_A_Index"), std::optional<QString>("Frequency :"));
  // Row 6 stays blank on both channels because "0.00" is not above 6.15, the version from which
  // the DiSEqC row appears.
  EXPECT_EQ(l.caption("lblTuner6_A_Index"), std::optional<QString>(""));
  EXPECT_EQ(l.caption("lblTuner6_B_Index"), std::optional<QString>(""));
  EXPECT_EQ(l.caption("lblModulator1_A_Index"), std::optional<QString>("Frequency :"));
  // Requests are only made for a connected unit, so an offline layout has none set.
  EXPECT_FALSE(l.requests.any());
}

// The first input is always satellite and both outputs are cable here, so only the second input
// type and the working mode decide the tab layout.
TEST_F(LanguageLayoutTest, TabLayoutByInputsAndWorkingMode) {
  const struct {
    const char* secondInput;
    const char* mode;
    std::array<bool, 2> inputTabs;
    int inputPerRow;
    std::array<bool, 2> outputTabs;
    int outputPerRow;
    const char* inputA;
    const char* outputA;
    const char* outputB;
  } cases[] = {
      {"NONE", "REMULTIPLEXER", {true, false}, 1, {true, false}, 1, "DVB-S/S2 - Input", "DVB-C - Output",
       "DVB-C - Output B"},
      {"NONE", "", {true, false}, 1, {true, false}, 1, "DVB-S/S2 - Input", "DVB-C - Output", "DVB-C - Output B"},
      {"SAT", "REMULTIPLEXER", {true, true}, 2, {true, true}, 2, "DVB-S/S2 - Input A", "DVB-C - Output A",
       "DVB-C - Output B"},
      {"SAT", "MULTIPLEXER", {true, true}, 2, {true, false}, 1, "DVB-S/S2 - Input A", "DVB-C - Output",
       "DVB-C - Output B"},
      {"DVB-DTT", "", {true, true}, 2, {true, false}, 1, "DVB-S/S2 - Input A", "DVB-C - Output",
       "DVB-C - Output B"},
  };
  // A "NONE" second input hides input tab B and drops the letter from input A. Only REMULTIPLEXER
  // with two inputs shows both output tabs, and a single output tab also loses its letter. Output
  // caption B is still written as "DVB-C - Output B" while that tab is hidden.
  for (const auto& c : cases) {
    s.InputType = {"SAT", c.secondInput};
    s.OutputType = {"DVB-C", "DVB-C"};
    s.WorkingMode = c.mode;
    const LanguageLayout l = layout();
    // Labels each failure with its case, since the loop reuses one fixture.
    SCOPED_TRACE(std::string(c.secondInput) + " / " + c.mode);
    EXPECT_EQ(l.TableInput.tabShown, c.inputTabs);
    EXPECT_EQ(l.TableInput.tabsPerRow, c.inputPerRow);
    EXPECT_EQ(l.TableOutput.tabShown, c.outputTabs);
    EXPECT_EQ(l.TableOutput.tabsPerRow, c.outputPerRow);
    EXPECT_EQ(l.TableInput.caption[0], std::optional<QString>(c.inputA));
    EXPECT_EQ(l.TableOutput.caption[0], std::optional<QString>(c.outputA));
    EXPECT_EQ(l.TableOutput.caption[1], std::optional<QString>(c.outputB));
  }
}

// With software 7.20, the type string picks the satellite, terrestrial or ASI caption set for
// channel A's eight rows and its level, quality and tune-in controls.
TEST_F(LanguageLayoutTest, InputCaptionsByKind) {
  s.SoftwareVersion = "7.20";
  const struct {
    const char* type;
    const char* tab;
    std::array<const char*, 8> rows;
    bool tuned;
    int tuneInPicture;
  } cases[] = {
      {"DVB-SAT", "DVB-S/S2 - Input A",
       {"Frequency :", "Symbol Rate :", "Polarization :", "22 KHz Tone :", "Oscillator :", "DiSEqC :", "", ""},
       true, 8},
      {"DTT", "DVB-T/T2 - Input A",
       {"Frequency :", "Band :", "FEC :", "Mapping :", "Offset :", "Mode :", "Guard :", "Cell ID :"}, true, 9},
      {"ASI", "DVB-ASI - Input A", {"", "", "", "", "", "", "", "Type :"}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Only the first input varies; the second is satellite, so two tabs show and captions carry
    // the "A" suffix.
    s.InputType = {c.type, "SAT"};
    const LanguageLayout l = layout();
    EXPECT_EQ(l.TableInput.caption[0], std::optional<QString>(c.tab));
    // InputNames(0) supplies channel A's control names, so the row and label names are not written
    // out here.
    const InputControlNames& n = InputNames(0);
    // All eight row captions must match, including the empty strings for rows a kind does not use.
    for (std::size_t r = 0; r < 8; ++r) EXPECT_EQ(l.caption(n.rowCaptions[r]), std::optional<QString>(c.rows[r]));
    // Level, quality and the tune-in button are visible for the two tuned kinds and hidden for
    // ASI.
    EXPECT_EQ(l.isVisible(n.levelCaption), c.tuned);
    EXPECT_EQ(l.isVisible(n.qualityCaption), c.tuned);
    EXPECT_EQ(l.isVisible(n.tuneIn), c.tuned);
    if (c.tuned) {
      EXPECT_EQ(l.caption(n.levelCaption), std::optional<QString>("Level :"));
      EXPECT_EQ(l.caption(n.qualityCaption), std::optional<QString>("Quality :"));
      // The tune-in picture number differs per kind, as given in the table.
      EXPECT_EQ(l.picture(n.tuneIn), c.tuneInPicture);
    } else {
      // For ASI the level caption and the tune-in picture are left unset rather than blanked.
      EXPECT_EQ(l.caption(n.levelCaption), std::nullopt);
      EXPECT_EQ(l.picture(n.tuneIn), std::nullopt);
    }
    // The download, bitrate, lock and service captions are set for every kind.
    EXPECT_EQ(l.caption(n.downloadBarCaption), std::optional<QString>("Download :"));
    EXPECT_EQ(l.caption(n.downloadLedCaption), std::optional<QString>("Download"));
    // Whatever the kind.
    EXPECT_EQ(l.caption(n.bitrateCaption), std::optional<QString>("Bitrate Input :"));
    EXPECT_EQ(l.caption(n.lockCaption), std::optional<QString>("Locked"));
    EXPECT_EQ(l.caption(n.addService), std::optional<QString>("Add Service"));
    EXPECT_EQ(l.caption(n.serviceFilterFrame), std::optional<QString>("Service Filter"));
  }
}

// Versions below 6.0 name the terrestrial input "DVB-T", and from 6.0 on it is "DVB-T/T2". "5.99"
// and "6.0" show that the versions compare as numbers, and an unparsable version counts as old.
TEST_F(LanguageLayoutTest, TerrestrialCaptionBeforeSoftware6) {
  // The second input is "NONE", so the caption has no letter suffix.
  s.InputType = {"DVB-DTT", "NONE"};
  const struct {
    const char* version;
    const char* tab;
  } cases[] = {{"5.9", "DVB-T - Input"}, {"5.99", "DVB-T - Input"}, {"6.0", "DVB-T/T2 - Input"},
               {"6.00", "DVB-T/T2 - Input"}, {"7.2", "DVB-T/T2 - Input"}, {"junk", "DVB-T - Input"}};
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    EXPECT_EQ(layout().TableInput.caption[0], std::optional<QString>(c.tab)) << c.version;
  }
}

// The DiSEqC caption on row 6 appears only for versions strictly above 6.15; 6.15 itself still
// gives an empty row, on both channels.
TEST_F(LanguageLayoutTest, DiseqcRowAbove615) {
  s.InputType = {"SAT", "SAT"};
  const struct {
    const char* version;
    const char* row6;
  } cases[] = {{"6.14", ""}, {"6.15", ""}, {"6.16", "DiSEqC :"}, {"7.00", "DiSEqC :"}};
  for (const auto& c : cases) {
    s.SoftwareVersion = c.version;
    const LanguageLayout l = layout();
    EXPECT_EQ(l.caption("lblTuner6_A_Index"), std::optional<QString>(c.row6)) << c.version;
    EXPECT_EQ(l.caption("lblTuner6_B_Index"), std::optional<QString>(c.row6)) << c.version;
  }
}

// REMULTIPLEXER with two satellite inputs shows both output tabs, so the captions get " A" and "
// B" and both channels' rows are checked.
TEST_F(LanguageLayoutTest, OutputCaptionsByKind) {
  s.InputType = {"SAT", "SAT"};
  s.WorkingMode = "REMULTIPLEXER";
  const struct {
    const char* type;
    const char* tab;
    std::array<const char*, 8> rows;
  } cases[] = {
      {"", "DVB-T - Output",
       {"Frequency :", "Band :", "FEC :", "Mode :", "Cell ID :", "Mapping :", "Guard :", "In-Depth :"}},
      {"DVB-T", "DVB-T - Output",
       {"Frequency :", "Band :", "FEC :", "Mode :", "Cell ID :", "Mapping :", "Guard :", "In-Depth :"}},
      {"DVB-C", "DVB-C - Output", {"Frequency :", "Mapping :", "Rolloff :", "Symbol Rate :", "Band :", "", "", ""}},
      {"DVB-S", "DVB-S - Output", {"Frequency :", "FEC :", "Rolloff :", "Symbol Rate :", "Band :", "", "", ""}},
      {"DVB-ETH", "DVB-ETH - Output",
       {"", "MAC Address :", "Source IP :", "Destination IP :", "Output Rate :", "Port :", "Port :", "Mode :"}},
  };
  // An empty type gets the DVB-T captions. Cable and satellite leave rows 6 to 8 empty, and
  // Ethernet leaves row 1 empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Both outputs use the same type, so one row table serves channels A and B.
    s.OutputType = {c.type, c.type};
    const LanguageLayout l = layout();
    EXPECT_EQ(l.TableOutput.caption[0], std::optional<QString>(QString(c.tab) + " A"));
    EXPECT_EQ(l.TableOutput.caption[1], std::optional<QString>(QString(c.tab) + " B"));
    // OutputNames(ch) gives each channel's own label names; the shared FIFO, bitrate, lock and
    // service captions must match on both.
    for (int ch = 0; ch < 2; ++ch) {
      const OutputControlNames& n = OutputNames(ch);
      for (std::size_t r = 0; r < 8; ++r) {
        EXPECT_EQ(l.caption(n.rowCaptions[r]), std::optional<QString>(c.rows[r])) << "row " << r + 1;
      }
      EXPECT_EQ(l.caption(n.fifoAverageCaption), std::optional<QString>("FIFO Average :"));
      EXPECT_EQ(l.caption(n.fifoMaxCaption), std::optional<QString>("FIFO Max :"));
      EXPECT_EQ(l.caption(n.remuxBitrateCaption), std::optional<QString>("Bitrate Remux :"));
      EXPECT_EQ(l.caption(n.outputBitrateCaption), std::optional<QString>("Bitrate Output :"));
      EXPECT_EQ(l.caption(n.lockCaption), std::optional<QString>("Locked"));
      EXPECT_EQ(l.caption(n.overflowCaption), std::optional<QString>("Overflow"));
      EXPECT_EQ(l.caption(n.removeService), std::optional<QString>("Remove Service"));
      EXPECT_EQ(l.caption(n.removeAllServices), std::optional<QString>("Remove All Services"));
      EXPECT_EQ(l.caption(n.overflowFrame), std::optional<QString>("Overflow Count"));
    }
  }
}

// An unrecognised output type, and input B on a single-input unit, get nullopt: their captions are
// left as they were, not emptied.
TEST_F(LanguageLayoutTest, UnknownKindsKeepTheirCaptions) {
  s.InputType = {"SAT", "NONE"};
  s.OutputType = {"DVB-X", "DVB-X"};
  const LanguageLayout l = layout();
  // With "NONE" as second input, tab B's caption and channel B's tuner rows and level label are
  // not touched.
  EXPECT_EQ(l.TableInput.caption[1], std::nullopt);
  EXPECT_EQ(l.caption("lblTuner1_B_Index"), std::nullopt);
  EXPECT_EQ(l.isVisible("lblLevel_B"), std::nullopt);
  EXPECT_EQ(l.TableOutput.caption[0], std::nullopt);
  EXPECT_EQ(l.caption("lblModulator1_A_Index"), std::nullopt);
  // The texts every kind shares are still set.
  EXPECT_EQ(l.caption("lblLockSat_B"), std::optional<QString>("Locked"));
  EXPECT_EQ(l.caption("lblFIFOLevel_A"), std::optional<QString>("FIFO Average :"));
}

// After the link is lost the state keeps the last unit's input and output types, so the captions
// still follow those kinds.
TEST_F(LanguageLayoutTest, LinkLostKeepsTheKindsOfTheLastUnit) {
  // A two-input REMULTIPLEXER unit with terrestrial inputs after the
  // device-state reset: mode cleared, software back to "0.00".
  s.InputType = {"DTT", "DTT"};
  s.OutputType = {"DVB-T", "DVB-T"};
  // An empty working mode is not REMULTIPLEXER, so only one output tab shows even with two inputs.
  s.WorkingMode = "";
  s.SoftwareVersion = "0.00";
  const LanguageLayout l = layout();
  // "0.00" is below 6.0, so the terrestrial input reads "DVB-T" rather than "DVB-T/T2".
  EXPECT_EQ(l.TableInput.caption[0], std::optional<QString>("DVB-T - Input A"));
  EXPECT_EQ(l.TableInput.caption[1], std::optional<QString>("DVB-T - Input B"));
  EXPECT_EQ(l.TableOutput.tabShown, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(l.TableOutput.caption[0], std::optional<QString>("DVB-T - Output"));
}

// Each named menu entry must carry GetLangString's text for its number in the current language,
// checked for three languages.
TEST_F(LanguageLayoutTest, MenuCaptionsFollowTheLanguage) {
  const struct {
    const char* name;
    int text;
  } menus[] = {{"menuFile", 271},        {"cmdLoad", 154},          {"cmdInfo", 249},
               {"cmdReport", 333},       {"cmdExit", 76},           {"menuRemote", 278},
               {"cmdRefresh", 272},      {"cmdLanguageSelect", 1},  {"cmdAdvanced", 164},
               {"menuPassword", 251},    {"cmdConfigPassword", 253}, {"cmdResetPassword", 254},
               {"cmdCamInfoB", 229},     {"cmdCamConfigA", 236},    {"cmdLanguage(3)", 248},
               {"cmdLanguage(4)", 277},  {"cmdResetSerialPort", 319}, {"cmdAbout", 163},
               {"menuLcnTable", 345},    {"menuFreeChannel", 368}};
  // layout() returns a value, so it is recomputed after each language change.
  for (const char* lang : {"eng", "ita", "deu"}) {
    s.LanguageCode = lang;
    const LanguageLayout l = layout();
    for (const auto& m : menus) {
      const QString expected = GetLangString(lang, m.text);
      // An empty expected text would make the comparison meaningless, so a missing text stops the
      // case.
      ASSERT_FALSE(expected.isEmpty()) << m.text;
      EXPECT_EQ(l.caption(m.name), std::optional<QString>(expected)) << lang << " " << m.name;
    }
  }
  s.LanguageCode = "eng";
  const LanguageLayout l = layout();
  // Language entries are translated too: "cmdLanguage(1)" reads "Italian" in English.
  EXPECT_EQ(l.caption("cmdLanguage(1)"), std::optional<QString>("Italian"));
  EXPECT_EQ(l.caption("menuLcnTable"), std::optional<QString>("Allocation LCN"));
  // Captions that are the same in every language are left to the design.
  for (const char* fixed : {"cmdTuneIn(0)", "cmdTuneOut(0)", "cmdSplash", "cmdReset", "cmdWorkingMode", "cmdNIT",
                            "menuHelp", "lblNetworkIdInput_A_index", "lblCamMonitor_A"}) {
    // These controls have no entry in captions, so caption() gives nullopt.
    EXPECT_EQ(l.caption(fixed), std::nullopt) << fixed;
  }
  // No caption may keep an '&', which Qt widgets read as a shortcut marker.
  for (const NamedText& c : l.captions) EXPECT_FALSE(c.text.contains(u'&')) << c.name.toStdString();
}

TEST_F(LanguageLayoutTest, GermanChangesEveryLanguageCaption) {
  s.InputType = {"SAT", "SAT"};
  const LanguageLayout english = layout();
  s.LanguageCode = "deu";
  const LanguageLayout german = layout();
  // Switching to German changes texts without adding or dropping entries, so the caption count
  // matches English.
  ASSERT_EQ(english.captions.size(), german.captions.size());
  // Composite captions are the language text plus a fixed suffix: the tab text plus " A", the row
  // text plus " :".
  EXPECT_EQ(german.TableInput.caption[0], GetLangString("deu", 72) + " A");
  EXPECT_EQ(german.caption("lblTuner2_A_Index"), GetLangString("deu", 17) + " :");
  // Combo items are translated as well: the first item of combo 0 takes text 274 in German.
  EXPECT_EQ(german.combos[0].items.at(0), GetLangString("deu", 274));
}

// The layout returns four filter combo boxes, the CA pair before the service-type pair; items are
// compared exactly, trailing space included.
TEST_F(LanguageLayoutTest, FilterBoxesAreRefilled) {
  const LanguageLayout l = layout();
  ASSERT_EQ(l.combos.size(), 4u);
  EXPECT_EQ(l.combos[0].name, "cmbServiceCA(0)");
  EXPECT_EQ(l.combos[1].name, "cmbServiceCA(1)");
  EXPECT_EQ(l.combos[2].name, "cmbServiceType(0)");
  EXPECT_EQ(l.combos[3].name, "cmbServiceType(1)");
  EXPECT_EQ(l.combos[0].items, (QStringList{"All", "Free to Air", "Scrambled"}));
  // Channel B's boxes get the same items as channel A's.
  EXPECT_EQ(l.combos[1].items, l.combos[0].items);
  EXPECT_EQ(l.combos[2].items, (QStringList{"All", "Video", "Radio", "Data "}));
  EXPECT_EQ(l.combos[3].items, l.combos[2].items);
}

// LanguageRequests holds, in order, the per-channel reread flags, the restore-password fetch and
// the per-channel filter resets.
TEST_F(LanguageLayoutTest, RequestsOnlyWhileConnected) {
  const struct {
    const char* secondInput;
    const char* version;
    bool connected;
    LanguageRequests expected;
  } cases[] = {
      {"SAT", "6.02", false, {}},
      {"SAT", "6.01", true, {{true, true}, false, {true, true}}},
      {"SAT", "6.02", true, {{true, true}, true, {true, true}}},
      {"NONE", "7.20", true, {{true, false}, true, {true, true}}},
  };
  // A connected unit gets filter resets on both channels and a reread for each present input. The
  // restore-password fetch needs 6.02 or later, so 6.01 leaves it false.
  for (const auto& c : cases) {
    s.InputType = {"SAT", c.secondInput};
    s.SoftwareVersion = c.version;
    EXPECT_EQ(layout(c.connected).requests, c.expected) << c.secondInput << " " << c.version;
  }
}

// ApplyLanguageRequests turns each request into state flags and leaves the other flags at kFalse.
TEST_F(LanguageLayoutTest, ApplyRaisesExactlyTheRequestedFlags) {
  LanguageRequests r;
  r.rereadChannel = {true, false};
  r.getRestorePassword = true;
  r.filterReset = {true, true};
  ApplyLanguageRequests(s, r);
  // The reread of channel A raises the tuner get, the channel list and the three display-dirty
  // flags for A only.
  EXPECT_EQ(s.RequestGetTuner, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.RequestListTuner, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.RequestListChannel, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.InputDisplayDirty, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.OutputDisplayDirty, (ChannelFlag{kTrue, kFalse}));
  EXPECT_EQ(s.NitDisplayDirty, (ChannelFlag{kTrue, kFalse}));
  // The filter reset on both channels raises the tuner list and the input tree rebuild for both.
  EXPECT_EQ(s.InputTreeRebuild, (ChannelFlag{kTrue, kTrue}));
  EXPECT_EQ(s.RequestGetRestorePassword, kTrue);
  // Version and NIT requests are not part of a language change.
  EXPECT_EQ(s.RequestVersion, kFalse);
  EXPECT_EQ(s.RequestGetNit, (ChannelFlag{kFalse, kFalse}));

  // Empty requests on a fresh state leave its flags low.
  AppState untouched;
  ApplyLanguageRequests(untouched, LanguageRequests{});
  EXPECT_EQ(untouched.RequestListTuner, (ChannelFlag{kFalse, kFalse}));
  EXPECT_EQ(untouched.RequestGetRestorePassword, kFalse);
}

// On link type 0 a status icon of 3 or 5 counts as connected and 1 does not, even with a remote
// device selected. On link type 1 a selected remote device counts, here even with icon 1, and an
// unselected one does not. Link type 2 is not connected in this table.
TEST_F(LanguageLayoutTest, ReachableUnitTest) {
  const struct {
    int32_t linkType;
    int32_t statusIcon;
    Flag remoteSelected;
    bool connected;
  } cases[] = {{0, 1, kTrue, false}, {0, 3, kFalse, true}, {0, 5, kFalse, true},
               {1, 5, kFalse, false}, {1, 1, kTrue, true}, {2, 5, kTrue, false}};
  for (const auto& c : cases) {
    s.LinkType = c.linkType;
    s.StatusIcon = c.statusIcon;
    s.RemoteDeviceSelected = c.remoteSelected;
    EXPECT_EQ(UnitConnected(s), c.connected) << c.linkType << "/" << c.statusIcon;
  }
}

}  // namespace
