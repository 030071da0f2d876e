// The service options dialogs as data: layout, colours, lists and captions,
// what a showing makes of the node, the buttons, and what Change and Cancel
// hand back.
#include "serviceoptionsfixture.h"

// Row by row: dropping parental shortens the form by 8625 - 6735 = 1890. Dropping the decrypt
// frame moves the parental frame up from 5355 to 2940 and shortens it by 2415. ButtonsTop is
// FormHeight - 1275 in every row, for example 4320 - 1275 = 3045. ParentalTop is checked only
// where that frame is shown.
TEST(ServiceOptionsLayoutTable, HeightsByCamAndParental) {
  const struct {
    bool cam, parental;
    bool decryptFrame, parentalFrame;
    int parentalTop, height, buttonsTop;
  } table[] = {
      {true, true, true, true, 5355, 8625, 7350},
      {true, false, true, false, 5355, 6735, 5460},
      {false, true, false, true, 2940, 6210, 4935},
      {false, false, false, false, 5355, 4320, 3045},
  };
  for (const auto& row : table) {
    const ServiceOptionsLayout l = LayoutFor(row.cam, row.parental);
    EXPECT_EQ(l.DecryptFrame, row.decryptFrame);
    EXPECT_EQ(l.ParentalFrame, row.parentalFrame);
    EXPECT_EQ(l.FormHeight, row.height) << row.cam << row.parental;
    EXPECT_EQ(l.ButtonsTop, row.buttonsTop) << row.cam << row.parental;
    if (row.parentalFrame) {
      EXPECT_EQ(l.ParentalTop, row.parentalTop);
    }
  }
  EXPECT_EQ(ServiceOptionsLayout::kFormWidth, 5670);
}

// "CAM" serves input 0 only, and "CAMTWIN" serves both. The type must match exactly, so lower case
// serves neither.
TEST(ServiceOptionsCam, WhoDescrambles) {
  const struct {
    const char* cam;
    int16_t input;
    bool serves;
  } table[] = {{"", 0, false},       {"FREE", 0, false},   {"CAM", 0, true},   {"CAM", 1, false},
               {"CAMTWIN", 0, true}, {"CAMTWIN", 1, true}, {"camtwin", 1, false}};
  for (const auto& row : table) EXPECT_EQ(CamServes(row.cam, row.input), row.serves) << row.cam << row.input;
}

// Decryption off lights red on the first button, and on lights green on the second. Parental uses
// yellow on either one. ButtonFace has no fixed RGB, so it gives nullopt.
TEST(ServiceOptionsShades, PairsShowTheState) {
  EXPECT_EQ(DecryptShades(false), (PairShades{Shade::Red, Shade::ButtonFace}));
  EXPECT_EQ(DecryptShades(true), (PairShades{Shade::ButtonFace, Shade::Green}));
  EXPECT_EQ(ParentalShades(false), (PairShades{Shade::Yellow, Shade::ButtonFace}));
  EXPECT_EQ(ParentalShades(true), (PairShades{Shade::ButtonFace, Shade::Yellow}));
  EXPECT_EQ(ShadeRgb(Shade::Red), std::optional<uint32_t>(0xFF0000));
  EXPECT_EQ(ShadeRgb(Shade::Green), std::optional<uint32_t>(0x00FF00));
  EXPECT_EQ(ShadeRgb(Shade::Yellow), std::optional<uint32_t>(0xFFFF00));
  EXPECT_EQ(ShadeRgb(Shade::ButtonFace), std::nullopt);
}

// Entry n is "CH n", so an entry index is the LCN, with "-" at 0. Ages run from 4 to 18, so the
// entry is age - 4: Italian entry 10 is 14.
TEST(ServiceOptionsLists, ChannelAndAgeEntries) {
  const QStringList channels = ChannelEntries();
  ASSERT_EQ(channels.size(), 1000);
  EXPECT_EQ(channels[0], "-");
  EXPECT_EQ(channels[1], "CH 1");
  EXPECT_EQ(channels[999], "CH 999");
  const QStringList ages = ParentalEntries("eng");
  ASSERT_EQ(ages.size(), 15);
  EXPECT_EQ(ages.front(), "4 Years");
  EXPECT_EQ(ages.back(), "18 Years");
  EXPECT_EQ(ParentalEntries("ita")[10], "14 anni");
}

TEST(ServiceOptionsCaptionsTable, ByDialogAndLanguage) {
  const auto find = [](const std::vector<std::pair<QString, QString>>& captions, const QString& name) {
    for (const auto& [control, text] : captions)
      if (control == name) return text;
    return QStringLiteral("<none>");
  };
  const auto plain = ServiceOptionsCaptions("eng", false);
  EXPECT_EQ(find(plain, ""), "Select Channel for Output Service");
  EXPECT_EQ(find(plain, "lblChannel_index"), "Channel :");
  EXPECT_EQ(find(plain, "frameLCN"), "Logical Channel Number");
  EXPECT_EQ(find(plain, "lblNewChannel_index"), "New Channel :");
  EXPECT_EQ(find(plain, "frameDecrypt"), "Decrypt Service");
  EXPECT_EQ(find(plain, "lblParentalAge"), "Age : ");
  EXPECT_EQ(find(plain, "chkAudioDecrypt(7)"), "Audio 7");
  EXPECT_EQ(find(plain, "framePosition"), "<none>");
  const auto hotel = ServiceOptionsCaptions("deu", true);
  EXPECT_EQ(find(hotel, "lblPosition_index"), "Position :");
  EXPECT_EQ(find(hotel, "framePosition"), "Position wählen :");
  EXPECT_EQ(find(hotel, "lblPositionChannel_index"), "Neue Position :");
  EXPECT_EQ(find(hotel, "cmdChange"), "Ändern");
  EXPECT_EQ(find(hotel, "frameServiceInfo"), "Info");
  EXPECT_EQ(find(hotel, "frameLCN"), "<none>");
}

// The SID comes from key S01234, and the name drops the space after the bracket. With no channel
// marker the label reads "N.D." and the list shows entry 0. With parental off, the list still
// stands at entry 14 but is disabled, and Change hands back zeros.
TEST_F(ServiceOptions, InputNodeAddedInRemultiplexerMode) {
  s.ParentalEnabled = kTrue;
  Node(0, "S01234", "[1234] Alpha");
  const ServiceOptionsForm f = Show();
  EXPECT_EQ(f.lblService, "1234");
  EXPECT_EQ(f.Service, "1234");
  EXPECT_EQ(f.lblName, "Alpha");
  EXPECT_EQ(f.lblChannel, "N.D.");
  EXPECT_EQ(f.cmbChannel, 0);
  EXPECT_EQ(f.Decrypt, 0);
  EXPECT_EQ(f.DecryptPair, DecryptShades(false));
  EXPECT_EQ(f.Parental, 0);
  EXPECT_EQ(f.cmbParental, 14);
  EXPECT_FALSE(f.cmbParentalEnabled);
  EXPECT_EQ(f.ParentalPair, ParentalShades(false));
  EXPECT_EQ(f.picType, 12);
  const ServiceOptionsResult r = Change(f);
  EXPECT_FALSE(r.PressCancel);
  EXPECT_EQ(r.Channel, 0);
  EXPECT_EQ(r.Decrypt, 0);
  EXPECT_EQ(r.Parental, 0);
}

// Age 14 is entry 14 - 4 = 10 and goes back as 11. Channel 21 is entry 21 and goes back as 21.
TEST_F(ServiceOptions, OutputNodeWithEveryMarker) {
  s.ParentalEnabled = kTrue;
  Node(0, "S0123", "[123]Alpha - on Channel [21] - Decrypt - Parental [14]", "15");
  const ServiceOptionsForm f = Show();
  EXPECT_EQ(f.lblChannel, "21");
  EXPECT_EQ(f.cmbChannel, 21);
  EXPECT_EQ(f.Decrypt, 1);
  EXPECT_EQ(f.DecryptPair, DecryptShades(true));
  EXPECT_EQ(f.cmbParental, 10);
  EXPECT_TRUE(f.cmbParentalEnabled);
  EXPECT_EQ(f.ParentalPair, ParentalShades(true));
  const ServiceOptionsResult r = Change(f);
  EXPECT_EQ(r.Channel, 21);
  EXPECT_EQ(r.Parental, 11);
  EXPECT_EQ(r.Decrypt, 1);
}

// Markers are read only in the form's language. English markers under "ita" are not recognised, so
// channel, decrypt and parental stay 0. Age 16 is entry 12.
TEST_F(ServiceOptions, ItalianMarkers) {
  s.LanguageCode = "ita";
  Node(0, "S0123", "[123]Rai - sul canale [7] - Decodifica - Parentale [16]");
  const ServiceOptionsForm f = Show();
  EXPECT_EQ(f.lblName, "Rai");
  EXPECT_EQ(f.cmbChannel, 7);
  EXPECT_EQ(f.Decrypt, 1);
  EXPECT_EQ(f.cmbParental, 12);
  Node(0, "S0123", "[123]Rai - on Channel [7] - Decrypt - Parental [16]");
  const ServiceOptionsForm english = Show();
  EXPECT_EQ(english.cmbChannel, 0);
  EXPECT_EQ(english.Decrypt, 0);
  EXPECT_EQ(english.Parental, 0);
}

// In REMULTIPLEXER everything after the bracket is the name, " - Decrypt" included. In MULTIPLEXER
// the name stops before it.
TEST_F(ServiceOptions, NameByWorkingMode) {
  Node(0, "S077", "[77]News - Decrypt");
  EXPECT_EQ(Show().lblName, "News - Decrypt");
  s.WorkingMode = "MULTIPLEXER";
  Node(0, "S077", "A - [77]News - Decrypt");
  EXPECT_EQ(Show().lblName, "News");
}

// Show(0, 1) reads input 1, which CAM does not serve, so the decrypt frame is hidden even though
// the marker reads 1. Change gives an empty service and mask 0, which never asks for audio.
TEST_F(ServiceOptions, OneSlotServesInputAOnly) {
  s.CamType = "CAM";
  s.WorkingMode = "MULTIPLEXER";
  s.HasTwinInput = kTrue;
  s.CiSlot[1].AudioMaskList[0] = {"77", 3};
  Node(0, "S177", "B - [77]News - Decrypt");
  const ServiceOptionsForm f = Show(0, 1);
  EXPECT_EQ(f.Service, "77");
  EXPECT_FALSE(f.Layout.DecryptFrame);
  EXPECT_EQ(f.Decrypt, 1);
  const ServiceOptionsResult r = Change(f);
  EXPECT_EQ(r.Service, "");
  EXPECT_EQ(r.Mask, 0);
  EXPECT_EQ(r.Decrypt, 1);
}

// An unlisted service starts at 255 with Single Audio Select off and no boxes ticked. Disabling
// and re-enabling ticks Single Audio Select and box 0, so the mask becomes 1.
TEST_F(ServiceOptions, TwoSlotsServiceNotListedThenDisableEnable) {
  s.CamType = "CAMTWIN";
  Node(1, "S1123", "[123]Beta - Decrypt");
  ServiceOptionsForm f = Show(1, 1);
  EXPECT_TRUE(f.Layout.DecryptFrame);
  EXPECT_EQ(f.Mask, 255);
  EXPECT_TRUE(f.chkNormalDecryptEnabled);
  EXPECT_FALSE(f.chkNormalDecrypt);
  EXPECT_FALSE(f.AudioBoxesEnabled);
  EXPECT_EQ(f.chkAudioDecrypt, Boxes({}));
  EXPECT_EQ(Change(f).Mask, 255);

  DecryptDisable(f);
  EXPECT_EQ(f.Decrypt, 0);
  EXPECT_EQ(f.DecryptPair, DecryptShades(false));
  EXPECT_FALSE(f.chkNormalDecryptEnabled);
  DecryptEnable(s, f);
  EXPECT_EQ(f.Decrypt, 1);
  EXPECT_EQ(f.DecryptPair, DecryptShades(true));
  EXPECT_TRUE(f.chkNormalDecrypt);
  EXPECT_TRUE(f.AudioBoxesEnabled);
  EXPECT_EQ(f.chkAudioDecrypt, Boxes({0}));
  const ServiceOptionsResult r = Change(f);
  EXPECT_EQ(r.Mask, 1);
  EXPECT_EQ(r.Service, "123");
  EXPECT_EQ(r.Decrypt, 1);
}

// Listed mask 5 is bits 0 and 2. Ticking box 7 gives 128 + 4 + 1 = 0x85.
TEST_F(ServiceOptions, ListedMaskShowsItsTracks) {
  s.CamType = "CAMTWIN";
  s.CiSlot[0].AudioMaskList[3] = {"123", 5};
  Node(0, "S0123", "[123]Beta - Decrypt");
  ServiceOptionsForm f = Show();
  EXPECT_EQ(f.Mask, 5);
  EXPECT_TRUE(f.chkNormalDecrypt);
  EXPECT_TRUE(f.AudioBoxesEnabled);
  EXPECT_EQ(f.chkAudioDecrypt, Boxes({0, 2}));
  AudioBoxChanged(f, 7, true);
  EXPECT_EQ(Change(f).Mask, 0x85);
  // Clearing Single Audio Select keeps the ticks but disables the boxes; all tracks go.
  NormalDecryptChanged(f, false);
  EXPECT_FALSE(f.AudioBoxesEnabled);
  EXPECT_EQ(f.chkAudioDecrypt, Boxes({0, 2, 7}));
  EXPECT_EQ(Change(f).Mask, 255);
}

// Single Audio Select with no box ticked gives mask 0, not 255.
TEST_F(ServiceOptions, SingleAudioSelectWithNoTrackGivesZero) {
  s.CamType = "CAMTWIN";
  Node(0, "S0123", "[123]Beta - Decrypt");
  ServiceOptionsForm f = Show();
  NormalDecryptChanged(f, true);
  EXPECT_TRUE(f.AudioBoxesEnabled);
  EXPECT_EQ(Change(f).Mask, 0);
}

// With decryption off the boxes are cleared and 255 goes back with service 123, so the listed 5
// differs and the audio comparison asks for all tracks.
TEST_F(ServiceOptions, DescramblingOffWithCamGivesAllTracks) {
  s.CamType = "CAM";
  s.CiSlot[0].AudioMaskList[0] = {"123", 5};
  Node(0, "S0123", "[123]Beta - Decrypt");
  ServiceOptionsForm f = Show();
  DecryptDisable(f);
  EXPECT_EQ(f.chkAudioDecrypt, Boxes({}));
  const ServiceOptionsResult r = Change(f);
  EXPECT_EQ(r.Decrypt, 0);
  EXPECT_EQ(r.Mask, 255);
  EXPECT_EQ(r.Service, "123");
}

// The smallest layout row: no decrypt frame, no parental frame.
TEST_F(ServiceOptions, NoCamNoParentalIsTheSmallForm) {
  s.CamType = "FREE";
  s.ParentalEnabled = kFalse;
  Node(0, "S0123", "[123]Beta");
  const ServiceOptionsForm f = Show();
  EXPECT_FALSE(f.Layout.DecryptFrame);
  EXPECT_FALSE(f.Layout.ParentalFrame);
  EXPECT_EQ(f.Layout.FormHeight, 4320);
  EXPECT_EQ(f.Layout.ButtonsTop, 3045);
}

// Age 12 is entry 8. Disabling sends 0 but keeps the entry, so enabling again gives 9. Entry 0
// gives 1.
TEST_F(ServiceOptions, ParentalButtonsKeepTheAge) {
  Node(0, "S0123", "[123]Beta - Parental [12]");
  ServiceOptionsForm f = Show();
  ParentalDisable(f);
  EXPECT_FALSE(f.cmbParentalEnabled);
  EXPECT_EQ(f.ParentalPair, ParentalShades(false));
  EXPECT_EQ(Change(f).Parental, 0);
  ParentalEnable(f);
  EXPECT_TRUE(f.cmbParentalEnabled);
  EXPECT_EQ(f.cmbParental, 8);
  EXPECT_EQ(Change(f).Parental, 9);
  PickParental(f, 0);
  EXPECT_EQ(Change(f).Parental, 1);
}

// Cancel zeros channel, decrypt and parental and sets position "0", but still carries the service
// and mask 255.
TEST_F(ServiceOptions, CancelHandsBackNothing) {
  s.CamType = "CAMTWIN";
  Node(0, "S0123", "[123]Beta - on Channel [4] - Decrypt - Parental [10]");
  const ServiceOptionsForm f = Show();
  const ServiceOptionsResult r = CancelServiceOptions(f);
  EXPECT_TRUE(r.PressCancel);
  EXPECT_EQ(r.Channel, 0);
  EXPECT_EQ(r.Decrypt, 0);
  EXPECT_EQ(r.Parental, 0);
  EXPECT_EQ(r.Position, "0");
  EXPECT_EQ(r.Service, "123");
  EXPECT_EQ(r.Mask, 255);
}

// LCN 1500 has no entry (-1), yet Change is allowed and hands 1500 back. A pick of 7 replaces it,
// and picking 1000, past the last entry, leaves 7.
TEST_F(ServiceOptions, LcnWithoutEntryGoesBackUnchanged) {
  Node(0, "S0123", "[123]Beta - on Channel [1500]");
  ServiceOptionsForm f = Show();
  EXPECT_EQ(f.lblChannel, "1500");
  EXPECT_EQ(f.cmbChannel, -1);
  EXPECT_TRUE(ChangeEnabled(f));
  EXPECT_EQ(Change(f).Channel, 1500);
  PickChannel(f, 7);
  EXPECT_EQ(Change(f).Channel, 7);
  PickChannel(f, 1000);
  EXPECT_EQ(Change(f).Channel, 7);
}

// An LCN that is not a number blocks Change until an entry is picked, and the commit gives nullopt
// meanwhile.
TEST_F(ServiceOptions, LcnThatIsNoNumberWaitsForAPick) {
  Node(0, "S0123", "[123]Beta - on Channel [five]");
  ServiceOptionsForm f = Show();
  EXPECT_EQ(f.lblChannel, "five");
  EXPECT_EQ(f.cmbChannel, -1);
  EXPECT_FALSE(ChangeEnabled(f));
  EXPECT_EQ(CommitServiceOptions(s, f), std::nullopt);
  PickChannel(f, 0);
  EXPECT_EQ(Change(f).Channel, 0);
}

// A stored age goes back as age - 3. Ages 4 to 18 have entries. 21 gives 18 and 258 gives 255 with
// no entry. Age 3 would give 0 and 259 would give 256, so those and non-numbers block Change.
TEST_F(ServiceOptions, AgeWithoutEntryGoesBackUnchanged) {
  const struct {
    const char* text;
    int entry;
    bool change;
    int parental;  // handed back untouched
  } table[] = {
      {"[1]A - Parental [4]", 0, true, 1},
      {"[1]A - Parental [18]", 14, true, 15},
      {"[1]A - Parental [21]", -1, true, 18},
      {"[1]A - Parental [258]", -1, true, 255},
      {"[1]A - Parental [3]", -1, false, 0},
      {"[1]A - Parental [259]", -1, false, 0},
      {"[1]A - Parental [old]", -1, false, 0},
  };
  for (const auto& row : table) {
    Node(0, "S01", row.text);
    ServiceOptionsForm f = Show();
    EXPECT_EQ(f.Parental, 1) << row.text;
    EXPECT_TRUE(f.cmbParentalEnabled) << row.text;
    EXPECT_EQ(f.cmbParental, row.entry) << row.text;
    EXPECT_EQ(ChangeEnabled(f), row.change) << row.text;
    if (row.change) {
      EXPECT_EQ(Change(f).Parental, row.parental) << row.text;
    }
    // A picked entry goes back as entry + 1, whatever the stored age was.
    PickParental(f, 2);
    EXPECT_EQ(Change(f).Parental, 3) << row.text;
    ParentalDisable(f);
    EXPECT_EQ(Change(f).Parental, 0) << row.text;
  }
}

// With no bracket the whole text is the name, and "Channel 4" without brackets is no marker.
TEST_F(ServiceOptions, TextWithoutBracketIsTheName) {
  Node(0, "S0123", "Nameless - on Channel 4");
  const ServiceOptionsForm f = Show();
  EXPECT_EQ(f.lblName, "Nameless - on Channel 4");
  EXPECT_EQ(f.lblChannel, "N.D.");
  EXPECT_TRUE(ChangeEnabled(f));
}

// The copy handed in is used even though the record in the state was cleared.
TEST_F(ServiceOptions, OpenerCopyWinsOverTheRecord) {
  Node(0, "S0123", "[123]Alpha - on Channel [3]");
  const ServiceSelection opened = s.Selection[0];
  s.Selection[0] = ServiceSelection{};
  const ServiceOptionsForm f = LoadServiceOptions(s, false, 0, 0, opened);
  EXPECT_EQ(f.Service, "123");
  EXPECT_EQ(f.cmbChannel, 3);
}

// A list index of 7 and a service index of -1 both fall back to 0.
TEST_F(ServiceOptions, ChannelIndexesOutsideTheRecordsReadChannelA) {
  Node(0, "S0123", "[123]Alpha");
  const ServiceOptionsForm f = LoadServiceOptions(s, true, 7, -1);
  EXPECT_EQ(f.ChannelSelectList, 0);
  EXPECT_EQ(f.ChannelSelectService, 0);
  EXPECT_EQ(f.Service, "123");
}

TEST_F(ServiceOptions, CamRuleReadAgainAtChange) {
  s.CamType = "CAMTWIN";
  Node(0, "S0123", "[123]Beta - Decrypt");
  ServiceOptionsForm f = Show();
  NormalDecryptChanged(f, true);
  AudioBoxChanged(f, 3, true);
  // The link dropped while the dialog was open: the unit's CI slots are unknown again.
  s.CamType = "";
  // The empty CamType is read at Change, so the service and the ticked box 3 are dropped: empty
  // service, mask 0.
  const ServiceOptionsResult r = Change(f);
  EXPECT_EQ(r.Service, "");
  EXPECT_EQ(r.Mask, 0);
}

// The slot list is read when Enable is pressed, not at showing: mask 6 is bits 1 and 2.
TEST_F(ServiceOptions, EnableReadsTheSlotListWhenPressed) {
  s.CamType = "CAMTWIN";
  Node(0, "S0123", "[123]Beta");
  ServiceOptionsForm f = Show();
  EXPECT_FALSE(f.chkNormalDecryptEnabled);
  s.CiSlot[0].AudioMaskList[5] = {"123", 6};
  DecryptEnable(s, f);
  EXPECT_EQ(f.Mask, 6);
  EXPECT_EQ(f.chkAudioDecrypt, Boxes({1, 2}));
  EXPECT_EQ(Change(f).Mask, 6);
}
