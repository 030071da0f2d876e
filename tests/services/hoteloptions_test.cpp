// frmChannelHotel's own rules: the position list by working mode, input and
// software version, the position shown and handed back, and lists without it.
#include "serviceoptionsfixture.h"

// Each row sets the records the list depends on and checks the first number and the length. Below
// 7.2 a twin input splits sixteen positions into two blocks of eight, so input B starts at 8. From
// 7.2 the length is the free-channel count of the chosen list, so remux from 7.2 with free {3, 6}
// and list 1 gives 6 entries. A single input below 7.2 always gets 16, and zero free channels from
// 7.2 give an empty list.
TEST_F(ServiceOptions, HotelPositionListsByModeInputAndVersion) {
  const struct {
    const char* what;
    const char* mode;
    bool twin;
    const char* version;
    const char* separator;
    std::array<uint8_t, 2> free;
    int16_t list, service;
    int first, count;
  } table[] = {
      {"remux below 7.2", "REMULTIPLEXER", true, "7.10", ".", {6, 6}, 1, 1, 0, 16},
      {"remux from 7.2", "REMULTIPLEXER", true, "7.20", ".", {3, 6}, 1, 1, 0, 6},
      {"twin, input A below 7.2", "MULTIPLEXER", true, "7.10", ".", {4, 0}, 0, 0, 0, 8},
      {"twin, input B below 7.2", "MULTIPLEXER", true, "7.10", ".", {4, 0}, 0, 1, 8, 8},
      {"twin, input A from 7.2", "MULTIPLEXER", true, "7.20", ".", {4, 0}, 0, 0, 0, 4},
      {"twin, input B from 7.2", "MULTIPLEXER", true, "7.20", ".", {4, 0}, 0, 1, 4, 4},
      {"comma locale reads 7.20 as 7.2", "MULTIPLEXER", true, "7.20", ",", {4, 0}, 0, 1, 4, 4},
      {"one input below 7.2", "MULTIPLEXER", false, "6.15", ".", {5, 0}, 0, 0, 0, 16},
      {"one input from 7.2", "MULTIPLEXER", false, "7.30", ".", {5, 0}, 0, 0, 0, 5},
      {"free channels not known yet", "REMULTIPLEXER", false, "7.20", ".", {0, 0}, 0, 0, 0, 0},
  };
  for (const auto& row : table) {
    s.WorkingMode = row.mode;
    s.HasTwinInput = row.twin ? kTrue : kFalse;
    s.SoftwareVersion = row.version;
    // The "comma locale" row keeps version "7.20" while the separator is ",", and expects the same
    // list as the "." row for 7.2.
    s.DecimalSeparator = row.separator;
    s.FreeChannelCount = row.free;
    // In the twin rows the service argument (0 or 1) picks the input block; in the remux rows the
    // list argument picks which free count is used.
    const HotelPositionList list = HotelPositions(s, row.list, row.service);
    EXPECT_EQ(list.First, row.first) << row.what;
    QStringList expected;
    // Entries are shown one-based: first 4 and count 4 expect "5" to "8".
    for (int n = row.first + 1; n <= row.first + row.count; ++n) expected << QString::number(n);
    EXPECT_EQ(list.Entries, expected) << row.what;
  }
}

// Under the fixture's defaults the list has 16 entries. Key "P3" is shown as "4" with combo index
// 3, and the name loses both the "[123]" id and the " - on Channel [9]" suffix. The position
// handed back is the combo index, "3".
TEST_F(ServiceOptions, HotelRemultiplexerEditOfP3) {
  Node(0, "S0123", "[123]Alpha - on Channel [9]", "12", "P3");
  const ServiceOptionsForm f = ShowHotel();
  EXPECT_EQ(f.cmbPositionEntries.size(), 16);
  EXPECT_EQ(f.lblPosition, "4");
  EXPECT_EQ(f.cmbPosition, 3);
  EXPECT_EQ(f.cmbPositionEntries[f.cmbPosition], "4");
  EXPECT_EQ(f.lblName, "Alpha");
  const ServiceOptionsResult r = Change(f);
  EXPECT_EQ(r.Position, "3");
  EXPECT_EQ(r.Channel, 0);
}

// Below 7.2, input B's block starts at "9", so key P10 is shown as "11" at combo index 11 - 9 = 2.
// Picking index 0 ("9") hands back "0": the combo index, not the shown number. The loop checks
// that the name is read the same with or without the channel suffix.
TEST_F(ServiceOptions, HotelTwinInputBBlock) {
  s.WorkingMode = "MULTIPLEXER";
  s.HasTwinInput = kTrue;
  for (const char* text : {"B - [55]Gamma", "B - [55]Gamma - on Channel [11]"}) {
    Node(0, "S155", text, "12", "P10");
    ServiceOptionsForm f = ShowHotel(0, 1);
    EXPECT_EQ(f.lblPosition, "11") << text;
    EXPECT_EQ(f.cmbPosition, 2) << text;
    EXPECT_EQ(f.cmbPositionEntries[2], "11") << text;
    EXPECT_EQ(f.lblName, "Gamma") << text;
    PickPosition(f, 0);
    EXPECT_EQ(f.cmbPositionEntries[0], "9");
    EXPECT_EQ(Change(f).Position, "0") << text;
  }
}

// A node without a position key shows "N.D.". Input B's block from 7.2 with four free channels is
// "5" to "8", its first entry is preselected, and committing hands back index "0".
TEST_F(ServiceOptions, HotelAddFromInputBFrom72) {
  s.WorkingMode = "MULTIPLEXER";
  s.HasTwinInput = kTrue;
  s.SoftwareVersion = "7.20";
  s.DecimalSeparator = ",";
  s.FreeChannelCount = {4, 0};
  Node(1, "S155", "[55]Gamma");
  const ServiceOptionsForm f = ShowHotel(1, 1);
  EXPECT_EQ(f.lblPosition, "N.D.");
  EXPECT_EQ(f.cmbPositionEntries, QStringList({"5", "6", "7", "8"}));
  EXPECT_EQ(f.cmbPosition, 0);
  EXPECT_EQ(Change(f).Position, "0");
}

// The same form shows list 1 (six free, P5 at index 5) and then list 0 (three free, P1 at index
// 1). The second list does not keep the first one's six entries.
TEST_F(ServiceOptions, HotelListRebuiltAtEveryShowing) {
  s.SoftwareVersion = "7.20";
  s.FreeChannelCount = {3, 6};
  Node(0, "S0123", "[123]Alpha", "12", "P1");
  Node(1, "S1123", "[123]Alpha", "12", "P5");
  const ServiceOptionsForm first = ShowHotel(1, 1);
  EXPECT_EQ(first.cmbPositionEntries.size(), 6);
  EXPECT_EQ(first.cmbPosition, 5);
  const ServiceOptionsForm second = ShowHotel(0, 0);
  EXPECT_EQ(second.cmbPositionEntries, QStringList({"1", "2", "3"}));
  EXPECT_EQ(second.cmbPosition, 1);
}

// P6 is shown as "7", but four free channels give only "1" to "4". Nothing is selected, Change
// stays disabled and committing yields nothing. Index 4 is past the end and does not enable
// Change; index 3 does.
TEST_F(ServiceOptions, HotelPositionWithoutEntryWaitsForAPick) {
  s.SoftwareVersion = "7.20";
  s.FreeChannelCount = {4, 0};
  Node(0, "S0123", "[123]Alpha", "12", "P6");
  ServiceOptionsForm f = ShowHotel();
  EXPECT_EQ(f.lblPosition, "7");
  EXPECT_EQ(f.cmbPosition, -1);
  EXPECT_FALSE(ChangeEnabled(f));
  EXPECT_EQ(CommitServiceOptions(s, f), std::nullopt);
  PickPosition(f, 4);
  EXPECT_FALSE(ChangeEnabled(f));
  PickPosition(f, 3);
  EXPECT_EQ(Change(f).Position, "3");
}

// With no entries, a pick of index 0 still does not allow a commit. Cancel hands back "0".
TEST_F(ServiceOptions, HotelEmptyListSelectsNothing) {
  s.SoftwareVersion = "7.20";
  s.FreeChannelCount = {0, 0};
  Node(0, "S0123", "[123]Alpha");
  ServiceOptionsForm f = ShowHotel();
  EXPECT_TRUE(f.cmbPositionEntries.isEmpty());
  EXPECT_EQ(f.cmbPosition, -1);
  EXPECT_FALSE(ChangeEnabled(f));
  PickPosition(f, 0);
  EXPECT_EQ(CommitServiceOptions(s, f), std::nullopt);
  EXPECT_EQ(CancelServiceOptions(f).Position, "0");
}

// A "P" key without digits is treated like a missing key: "N.D." and no selection.
TEST_F(ServiceOptions, HotelUnreadablePositionKey) {
  Node(0, "S0123", "[123]Alpha", "12", "Pxx");
  const ServiceOptionsForm f = ShowHotel();
  EXPECT_EQ(f.lblPosition, "N.D.");
  EXPECT_EQ(f.cmbPosition, -1);
  EXPECT_FALSE(ChangeEnabled(f));
}
