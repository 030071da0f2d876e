// The mode dialogs and the free-channel dialog: what the openers write back,
// the lines that follow, what the lists offer and show.
#include "settings_test_support.h"

#include "settings/modeforms.h"

namespace {
using namespace settings;

// Mode tests use the base fixture's state as it stands.
class ModeForms : public SettingsTest {};

// Each of the three mode dialogs applied with nothing changed still sends the
// mode line, with as many values as the software takes.
TEST_F(ModeForms, ModeLineValueCountByVersionThroughEachDialog) {
  // Software below 6.00 takes three values, 6.00 four and 7.00 five; with TableMode 1 and
  // ParentalMode 0, the fourth value is the table mode and the fifth the parental mode.
  const struct {
    const char* version;
    const char* line;
  } versions[] = {{"5.99", "SETMODE microchip, 1, 1"},
                  {"6.00", "SETMODE microchip, 1, 1, 1"},
                  {"7.00", "SETMODE microchip, 1, 1, 1, 0"}};
  enum Dialog { Working, Table, Parental };
  for (const auto& v : versions) {
    for (Dialog d : {Working, Table, Parental}) {
      // A fresh state for every version and dialog, so no dialog's commit can leak into the next
      // check.
      AppState st;
      st.SoftwareVersion = v.version;
      st.HasTwinInput = kTrue;
      st.WorkingMatrix = 1;
      st.WorkingModulator = 1;
      st.TableMode = 1;
      st.ParentalMode = 0;
      switch (d) {
        case Working: CommitWorkingMode(st, LoadWorkingMode(st)); break;
        case Table: CommitModeSwitch(st, ModeSwitch::Table, LoadModeSwitch(st, ModeSwitch::Table)); break;
        case Parental:
          CommitModeSwitch(st, ModeSwitch::Parental, LoadModeSwitch(st, ModeSwitch::Parental));
          break;
      }
      EXPECT_EQ(st.RequestSetMode, kTrue) << v.version << " dialog " << d;
      EXPECT_EQ(Bytes(lines::SetMode(st)), QByteArray(v.line)) << v.version << " dialog " << d;
    }
  }
}

// The working-mode and parental commits land in the same state, so one SETMODE line carries both:
// matrix and modulator 1, table mode left at 0, parental 1.
TEST_F(ModeForms, ApplyWritesTheChosenValues) {
  s.SoftwareVersion = "7.10";
  s.HasTwinInput = kTrue;
  WorkingModeForm w = LoadWorkingMode(s);
  // With twin input the working-mode form opens with Twin set.
  EXPECT_TRUE(w.Twin);
  w.Matrix = 1;
  w.Modulator = 1;
  CommitWorkingMode(s, w);
  ModeSwitchForm p = LoadModeSwitch(s, ModeSwitch::Parental);
  p.Value = 1;
  CommitModeSwitch(s, ModeSwitch::Parental, p);
  EXPECT_EQ(Bytes(lines::SetMode(s)), QByteArray("SETMODE microchip, 1, 1, 0, 1"));
}

// A value the unit reports that a list has no entry for: no entry shown, and
// the value goes back unchanged.
TEST_F(ModeForms, ValuesTheListsCannotShow) {
  const struct {
    int code;
    int index;
  } cases[] = {{0, 0}, {1, 1}, {2, -1}, {3, -1}, {255, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(SelectorIndex(c.code, WorkingMatrixEntries().size()), c.index) << c.code;
    EXPECT_EQ(SelectorIndex(c.code, WorkingModulatorEntries().size()), c.index) << c.code;
    EXPECT_EQ(SelectorIndex(c.code, ModeSwitchEntries(ModeSwitch::Table).size()), c.index) << c.code;
  }
  s.WorkingModulator = 2;
  s.WorkingMatrix = 3;
  s.TableMode = 2;
  // Opening and applying with no selectable entry must write back the unit's values, not a default
  // or -1.
  CommitWorkingMode(s, LoadWorkingMode(s));
  CommitModeSwitch(s, ModeSwitch::Table, LoadModeSwitch(s, ModeSwitch::Table));
  EXPECT_EQ(s.WorkingModulator, 2);
  EXPECT_EQ(s.WorkingMatrix, 3);
  EXPECT_EQ(s.TableMode, 2);
}

// Values 0 and 1 pick pictures 1 and 2; any other value picks no picture.
TEST_F(ModeForms, PictureFollowsTheValue) {
  EXPECT_EQ(ModeSwitchPicture(0), std::optional<int>(1));
  EXPECT_EQ(ModeSwitchPicture(1), std::optional<int>(2));
  EXPECT_EQ(ModeSwitchPicture(2), std::nullopt);
}

TEST_F(ModeForms, ListEntriesAndCaptions) {
  EXPECT_EQ(WorkingMatrixEntries(), QStringList({"Single Remultiplexer", "Twin Multiplexer"}));
  EXPECT_EQ(WorkingModulatorEntries(), QStringList({"DVB-T", "DVB-C"}));
  EXPECT_EQ(ModeSwitchEntries(ModeSwitch::Table), QStringList({"Mode Normal", "Mode Hotel"}));
  EXPECT_EQ(ModeSwitchEntries(ModeSwitch::Parental), QStringList({"Parental Disable", "Parental Enable"}));
  const auto table = ModeSwitchCaptions(ModeSwitch::Table, "eng");
  EXPECT_EQ(CaptionOf(table, "frmTableMode"), "Change mode Table");
  EXPECT_EQ(CaptionOf(table, "frmSelectMode"), "Select mode Table");
  const auto parental = ModeSwitchCaptions(ModeSwitch::Parental, "deu");
  // Non-English captions come from the language table by number, here in German.
  EXPECT_EQ(CaptionOf(parental, "frmParentalMode"), GetLangString("deu", 359));
  EXPECT_EQ(CaptionOf(parental, "cmdExit"), GetLangString("deu", 76));
}

// Frame captions and row labels of the working-mode dialog's input panels.
TEST_F(ModeForms, WorkingModeInputCaptions) {
  // Each case sets both input types and the version. It then checks the two frame captions, the
  // fifth tuner row's label, and whether input A's level bar is shown. Cases with a second input
  // other than NONE caption both frames with A and B.
  const struct {
    const char* typeA;
    const char* typeB;
    const char* version;
    const char* frameA;
    const char* frameB;  // nullptr: not captioned
    const char* row5A;
    bool barsA;
  } cases[] = {
      {"SAT", "NONE", "7.20", "DVB-S - Input", nullptr, "Oscillator :", true},
      {"", "SAT", "7.20", "DVB-S/S2 - Input A", "DVB-S/S2 - Input B", "Oscillator :", true},
      {"DTT", "NONE", "5.99", "DVB-T - Input", nullptr, "Offset :", true},
      {"DVB-DTT", "DTT", "6.00", "DVB-T/T2 - Input A", "DVB-T/T2 - Input B", "Offset :", true},
      {"ASI", "DVB-ASI", "7.20", "DVB-ASI - Input A", "DVB-ASI - Input B", "Type :", false},
  };
  for (const auto& c : cases) {
    s.InputType = {c.typeA, c.typeB};
    s.SoftwareVersion = c.version;
    const WorkingModeCaptions w = ComputeWorkingModeCaptions(s);
    EXPECT_EQ(CaptionOf(w.captions, "frmInputA"), c.frameA) << c.typeA;
    // A null frameB is compared as an empty string, meaning frmInputB gets no caption.
    EXPECT_EQ(CaptionOf(w.captions, "frmInputB"), c.frameB ? QString(c.frameB) : QString()) << c.typeB;
    EXPECT_EQ(CaptionOf(w.captions, "lblTuner5_A_Index"), c.row5A) << c.typeA;
    // This starts at the opposite of the expected value, so a visibility list without an
    // lblLevel_A entry fails the check instead of passing by default.
    bool shown = !c.barsA;
    for (const auto& f : w.visible) {
      if (f.name == "lblLevel_A") shown = f.value;
    }
    EXPECT_EQ(shown, c.barsA) << c.typeA;
  }
  // A single ASI input blanks the first tuner row's label and the level label.
  s.InputType = {"ASI", "NONE"};
  const WorkingModeCaptions asi = ComputeWorkingModeCaptions(s);
  EXPECT_EQ(CaptionOf(asi.captions, "lblTuner1_A_Index"), "");
  EXPECT_EQ(CaptionOf(asi.captions, "lblLevel_A"), "");
}

// DVB-C outputs caption both twin frames, the single frame and input B's bitrate label.
TEST_F(ModeForms, WorkingModeOutputCaptions) {
  s.OutputType = {"DVB-C", "DVB-C"};
  WorkingModeCaptions w = ComputeWorkingModeCaptions(s);
  EXPECT_EQ(CaptionOf(w.captions, "frmWorkingMode"), "Change Working Mode");
  EXPECT_EQ(CaptionOf(w.captions, "frmTwin(0)"), "DVB-C - Output A");
  EXPECT_EQ(CaptionOf(w.captions, "frmTwin(1)"), "DVB-C - Output B");
  EXPECT_EQ(CaptionOf(w.captions, "frmSingle"), "DVB-C - Output");
  EXPECT_EQ(CaptionOf(w.captions, "lblInputBitrateInput_B_index"), "Bitrate Input :");
  // An unknown output type leaves the frames as they are.
  s.OutputType = {"DVB-X", "DVB-X"};
  w = ComputeWorkingModeCaptions(s);
  // No frmTwin or frmSingle entry may be produced for the unknown type.
  for (const auto& c : w.captions) EXPECT_FALSE(c.name.startsWith("frmTwin") || c.name == "frmSingle") << c.name.toStdString();
}

// Free channels: what the list offers and selects, by working mode.
TEST_F(ModeForms, FreeChannelListAndClamp) {
  // Remultiplexer counts clamp to 16 and select entry count−1. Multiplexer counts clamp to 8 and
  // select entry code−1 in the even-numbered list, so 3 shows "6" and 12 clamps to 8, which shows
  // "16". A count of 0, or an empty mode, selects nothing.
  const struct {
    const char* mode;
    uint8_t count;
    uint8_t code;     // after activation
    int index;        // selected entry, -1 none
    const char* shown;
  } cases[] = {
      {"REMULTIPLEXER", 0, 0, -1, ""},
      {"REMULTIPLEXER", 5, 5, 4, "5"},
      {"REMULTIPLEXER", 16, 16, 15, "16"},
      {"REMULTIPLEXER", 20, 16, 15, "16"},
      {"MULTIPLEXER", 12, 8, 7, "16"},
      {"MULTIPLEXER", 8, 8, 7, "16"},
      {"MULTIPLEXER", 3, 3, 2, "6"},
      {"", 0, 0, -1, ""},
  };
  for (const auto& c : cases) {
    s.WorkingMode = c.mode;
    s.FreeChannelCount = {c.count, 0};
    const FreeChannelForm f = LoadFreeChannel(s, 0);
    EXPECT_EQ(f.FreeChannel, c.code) << c.mode << " " << int(c.count);
    EXPECT_EQ(FreeChannelIndex(f.FreeChannel), c.index) << c.mode << " " << int(c.count);
    const QStringList entries = FreeChannelEntries(c.mode);
    // With no selection the expected text is empty.
    EXPECT_EQ(c.index >= 0 ? entries.at(c.index) : QString(), c.shown) << c.mode << " " << int(c.count);
  }
  EXPECT_EQ(FreeChannelEntries("REMULTIPLEXER").size(), 16);
  EXPECT_EQ(FreeChannelEntries("MULTIPLEXER"), QStringList({"2", "4", "6", "8", "10", "12", "14", "16"}));
}

TEST_F(ModeForms, FreeChannelApplyAndReset) {
  s.WorkingMode = "REMULTIPLEXER";
  s.FreeChannelCount = {0, 9};
  // Never read: Apply without a choice stores 0 and sends it.
  CommitFreeChannel(s, FreeChannelOutput(0), LoadFreeChannel(s, 0));
  EXPECT_EQ(s.RequestSetFreeChannel, kTrue);
  // The line carries both outputs, A first, with B's 9 left as it was.
  EXPECT_EQ(Bytes(lines::SetFreeChannel(s)), QByteArray("SETFREECHANNEL 0, 9"));

  // Reset then Apply: 16, or 8 in pairs.
  EXPECT_EQ(ResetFreeChannel("REMULTIPLEXER").FreeChannel, 16);
  // Reset picks the last entry of each list: 16 for the remultiplexer, and 8 pairs for the
  // multiplexer.
  EXPECT_EQ(ResetFreeChannel("MULTIPLEXER").FreeChannel, 8);

  // Tab B changes output B only; the line carries both, A first.
  s.FreeChannelCount = {4, 9};
  // Under the remultiplexer, a reset on output B gives B 16 while A keeps its 4.
  CommitFreeChannel(s, FreeChannelOutput(1), ResetFreeChannel(s.WorkingMode));
  EXPECT_EQ(s.FreeChannelCount[0], 4);
  EXPECT_EQ(s.FreeChannelCount[1], 16);
  EXPECT_EQ(Bytes(lines::SetFreeChannel(s)), QByteArray("SETFREECHANNEL 4, 16"));
}

// The free-channel dialog's captions, checked in English.
TEST_F(ModeForms, FreeChannelCaptions) {
  const auto c = FreeChannelCaptions("eng");
  EXPECT_EQ(CaptionOf(c, "frmFreeChannel"), "Channels Definition");
  EXPECT_EQ(CaptionOf(c, "lblFreeChannel"), "New Channels available :");
  EXPECT_EQ(CaptionOf(c, "cmdReset"), "Reset");
}

}  // namespace
