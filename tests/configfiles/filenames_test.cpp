// File kinds, extensions and filters; default names, titles and the dialog
// settings of Save Config and the report.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "app/commondialog.h"
#include "configfiles/configkinds.h"
#include "configfiles/filenames.h"
#include "configfixtures.h"

// Each row pairs an input type with an output type. SAT, DTT and ASI give the first letter, with
// or without the "DVB-" prefix, and T, C, S or ETH give the last. An empty input counts as SAT and
// an empty output as DVB-T, so ("", "") gives s2t. Matching is exact and case-sensitive, so "sat",
// "dvb-t", "DVB-T2" and "NONE" give no kind.
TEST(ConfigFileKind, InputAndOutputLetters) {
  struct Case {
    const char* input;
    const char* output;
    const char* kind;  // nullptr: none
  } cases[] = {
      {"", "", "s2t"},           {"SAT", "DVB-T", "s2t"},     {"DVB-SAT", "DVB-C", "s2c"},
      {"SAT", "DVB-S", "s2s"},   {"SAT", "DVB-ETH", "s2e"},   {"DTT", "DVB-T", "t2t"},
      {"DVB-DTT", "DVB-C", "t2c"}, {"DTT", "DVB-S", "t2s"},   {"DVB-DTT", "DVB-ETH", "t2e"},
      {"ASI", "", "a2t"},        {"DVB-ASI", "DVB-C", "a2c"}, {"ASI", "DVB-S", "a2s"},
      {"DVB-ASI", "DVB-ETH", "a2e"},
      {"NONE", "DVB-T", nullptr}, {"sat", "DVB-T", nullptr},  {"SAT", "DVB-T2", nullptr},
      {"SAT", "dvb-t", nullptr},
  };
  // Each failure message names the pair, so a failing row can be found in the table.
  for (const Case& c : cases) {
    const std::optional<QString> kind = ConfigFileKind(c.input, c.output);
    if (c.kind) {
      EXPECT_EQ(kind, QString::fromLatin1(c.kind)) << c.input << " / " << c.output;
    } else {
      EXPECT_FALSE(kind) << c.input << " / " << c.output;
    }
  }
}

// Building the list from the table dereferences every optional, so all twelve SAT/DTT/ASI by
// T/C/S/ETH pairs must yield a kind. It also fixes the order ConfigFileKinds must keep:
// input-major, the four outputs of SAT first, then DTT, then ASI.
TEST(ConfigFileKind, TheTwelveKindsTheirFiltersAndExtensions) {
  QStringList fromTable;
  for (const char* in : {"SAT", "DTT", "ASI"})
    for (const char* out : {"DVB-T", "DVB-C", "DVB-S", "DVB-ETH"}) fromTable << *ConfigFileKind(in, out);
  EXPECT_EQ(ConfigFileKinds(), fromTable);
  EXPECT_EQ(ConfigFileKinds().size(), 12);
  // A filter is a description and a pattern joined by '|'. The default extension is the kind in
  // upper case, so t2c gives T2C.
  EXPECT_EQ(ConfigFileFilter("s2t"), "Text File (*.s2t)|*.s2t");
  EXPECT_EQ(ConfigFileFilter("a2e"), "Text File (*.a2e)|*.a2e");
  EXPECT_EQ(ConfigDefaultExtension("t2c"), "T2C");
}

// Channel 1 keeps its own output only when WorkingMode is exactly "REMULTIPLEXER". Any other mode,
// including the lowercase spelling, maps it to output 0.
TEST(ConfigOutputIndex, SharedOutsideRemultiplexer) {
  AppState s;
  s.WorkingMode = "REMULTIPLEXER";
  EXPECT_EQ(ConfigOutputIndex(s, 1), 1);
  s.WorkingMode = "MULTIPLEXER";
  EXPECT_EQ(ConfigOutputIndex(s, 1), 0);
  s.WorkingMode = "remultiplexer";
  EXPECT_EQ(ConfigOutputIndex(s, 1), 0);
  // On the shared output, channel 1's DTT pairs with output 0's DVB-C and gives t2c. With its own
  // output it pairs with DVB-ETH and gives t2e. Channel 2 lies past both lists, so it has no kind.
  s.InputType = {"SAT", "DTT"};
  s.OutputType = {"DVB-C", "DVB-ETH"};
  EXPECT_EQ(ChannelFileKind(s, 1), "t2c") << "output A's kind on a shared output";
  s.WorkingMode = "REMULTIPLEXER";
  EXPECT_EQ(ChannelFileKind(s, 1), "t2e");
  EXPECT_FALSE(ChannelFileKind(s, 2));
}

// '/', ':' and '.' are dropped and blanks become underscores, so "14/12/2026 23:05:09" becomes
// "14122026_230509". Existing underscores stay, and an AM/PM marker stays as a word of its own.
TEST(FileNameText, SeparatorsGoBlanksBecomeUnderscores) {
  EXPECT_EQ(FileNameText("Tamsu Channel A_Config_14/12/2026 23:05:09"), "Tamsu_Channel_A_Config_14122026_230509");
  EXPECT_EQ(FileNameText("14.12.26 23:05:09"), "141226_230509");
  EXPECT_EQ(FileNameText("12/14/2026 11:05:09 PM"), "12142026_110509_PM");
}

// Only prefixes and substrings are checked, since short-date text differs with the locale data.
// The checks pin a short date, one blank, and a time with seconds in the locale's clock (23:05
// reads 11:05:09 in the US), and no zone name or abbreviation.
TEST(DateTimeText, ShortDateBlankLongTimeWithoutZone) {
  const QDateTime when(QDate(2026, 12, 14), QTime(23, 5, 9), QTimeZone("Europe/Rome"));
  const QString german = DateTimeText(when, QLocale(QLocale::German, QLocale::Germany));
  EXPECT_TRUE(german.startsWith("14.12.")) << german.toStdString();
  EXPECT_TRUE(german.endsWith(" 23:05:09")) << german.toStdString() << ": no time zone";
  const QString us = DateTimeText(when, QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_TRUE(us.startsWith("12/14/")) << us.toStdString();
  EXPECT_TRUE(us.contains("11:05:09")) << us.toStdString();
  EXPECT_FALSE(us.contains("CET") || us.contains("Rome") || us.contains("GMT")) << us.toStdString();
}

// The expected names show the order: base name, channel suffix, "_Hotel" in hotel mode,
// "_Config_", then the date text, all passed through FileNameText. After them comes a dot and the
// kind in lower case ("T2C" gives ".t2c"). A missing kind leaves no extension.
TEST(DefaultNames, ConfigAndReport) {
  struct Case {
    const char* suffix;
    bool hotel;
    // nullopt stands for a channel whose input and output pair gives no kind.
    std::optional<QString> kind;
    const char* name;
  } cases[] = {
      {"", false, "s2t", "Tamsu_Config_14122026_230509.s2t"},
      {"", true, "T2C", "Tamsu_Hotel_Config_14122026_230509.t2c"},
      {" Channel A", false, "s2t", "Tamsu_Channel_A_Config_14122026_230509.s2t"},
      {" Channel B", true, "t2t", "Tamsu_Channel_B_Hotel_Config_14122026_230509.t2t"},
      {" Kanal A", false, std::nullopt, "Tamsu_Kanal_A_Config_14122026_230509"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConfigDefaultFileName("Tamsu", c.suffix, c.hotel, "14/12/2026 23:05:09", c.kind), c.name) << c.name;
  // The report name has no channel or hotel part and always ends in ".txt".
  EXPECT_EQ(ReportDefaultFileName("Tamsu", "14/12/2026 23:05:09"), "Tamsu_Report_14122026_230509.txt");
}

// One step per channel. A single-channel unit gets channel 0, an empty suffix and the plain title.
// Two inputs sharing an output give steps for channels 0 and 1, each with a suffix and a title in
// the language of LanguageCode.
TEST(ConfigSaveSteps, OneDialogPerChannel) {
  Unit one;
  SatToDvbtWithCam(one);
  const auto single = ConfigSaveSteps(one.s);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].Channel, 0);
  EXPECT_EQ(single[0].Suffix, "");
  EXPECT_EQ(single[0].Title, "Save Tamsu Config File");

  Unit two;
  TwoInputsSharedOutput(two);
  two.s.LanguageCode = "deu";
  const auto twin = ConfigSaveSteps(two.s);
  ASSERT_EQ(twin.size(), 2u);
  EXPECT_EQ(twin[0].Channel, 0);
  EXPECT_EQ(twin[0].Suffix, " Kanal A");
  EXPECT_EQ(twin[0].Title, "Speichern Tamsu Konfigurationsdatei Kanal A");
  EXPECT_EQ(twin[1].Channel, 1);
  EXPECT_EQ(twin[1].Title, "Speichern Tamsu Konfigurationsdatei Kanal B");
}

TEST(DialogSetup, SaveConfigByKind) {
  Unit u;
  TwoInputsSharedOutput(u);
  u.s.HotelMode = kTrue;
  const auto steps = ConfigSaveSteps(u.s);
  // Step 1 is channel B. Its kind fills the filter, the default extension and the file name's
  // extension, and FilterIndex 1 picks the only filter in the list.
  const FileDialogSetup b = ConfigSaveDialogSetup(u.s, steps[1], "/data/save", "14/12/2026 23:05:09");
  EXPECT_EQ(b.DialogTitle, "Save Tamsu Config File Channel B");
  EXPECT_EQ(b.Filter, "Text File (*.t2t)|*.t2t");
  EXPECT_EQ(b.DefaultExt, "T2T");
  EXPECT_EQ(b.FilterIndex, 1);
  EXPECT_EQ(b.InitDir, "/data/save");
  EXPECT_EQ(b.Flags, 2054);
  EXPECT_TRUE(b.CancelError);
  EXPECT_EQ(b.FileName, "Tamsu_Channel_B_Hotel_Config_14122026_230509.t2t");

  // An input type outside the table gives no kind. Filter, extension and index then stay empty
  // optionals, so applying the setup keeps the dialog's earlier values, and the file name has no
  // extension.
  u.s.InputType[1] = "DVB-X";
  const FileDialogSetup unknown = ConfigSaveDialogSetup(u.s, steps[1], "/data/save", "14/12/2026 23:05:09");
  EXPECT_FALSE(unknown.Filter) << "the dialog keeps its previous filter";
  EXPECT_FALSE(unknown.DefaultExt);
  EXPECT_FALSE(unknown.FilterIndex);
  EXPECT_EQ(unknown.FileName, "Tamsu_Channel_B_Hotel_Config_14122026_230509");
}

TEST(DialogSetup, Report) {
  Unit u;
  SatToDvbcReport(u);
  u.s.LanguageCode = "ita";
  const FileDialogSetup r = ReportDialogSetup(u.s, "/data/save", "14/12/2026 23:05:09");
  // Unlike the config titles, the report title has no brand word. The filter is txt whatever the
  // channel's kind.
  EXPECT_EQ(r.DialogTitle, "Genera file di report") << "no brand word";
  EXPECT_EQ(r.Filter, "Text File (*.txt)|*.txt");
  EXPECT_EQ(r.DefaultExt, "TXT");
  EXPECT_EQ(r.FilterIndex, 1);
  EXPECT_EQ(r.InitDir, "/data/save");
  EXPECT_EQ(r.Flags, 2054);
  EXPECT_EQ(r.FileName, "Tamsu_Report_14122026_230509.txt");
}

// SaveFolder adds "save" to AppDataFolder and puts in a slash only when the folder lacks a closing
// one.
TEST(SaveFolder, TheDataFoldersSaveWithoutClosingSlash) {
  AppState s;
  s.AppDataFolder = "/data/Tamsu Configurator/";
  EXPECT_EQ(SaveFolder(s), "/data/Tamsu Configurator/save");
  s.AppDataFolder = "/data/x";
  EXPECT_EQ(SaveFolder(s), "/data/x/save");
}

// Only members that hold a value are copied. The second setup leaves filter, extension and index
// unset, while title, folder, name, flags and CancelError are overwritten.
TEST(ApplyDialogSetup, MembersLeftUnsetKeepThePreviousUse) {
  CommonDialog d;
  FileDialogSetup report;
  report.DialogTitle = "Report";
  report.Filter = "Text File (*.txt)|*.txt";
  report.DefaultExt = "TXT";
  report.FilterIndex = 1;
  report.InitDir = "/save";
  report.FileName = "r.txt";
  ApplyDialogSetup(d, report);
  // Changing the index between the two calls shows that an unset index keeps the dialog's current
  // value, not the 1 from the earlier setup.
  d.FilterIndex = 3;  // as a user's pick would leave it
  FileDialogSetup unknownKind;
  unknownKind.DialogTitle = "Save";
  unknownKind.InitDir = "/save2";
  unknownKind.FileName = "Tamsu_Config_x";
  unknownKind.CancelError = false;
  unknownKind.Flags = 6;
  ApplyDialogSetup(d, unknownKind);
  EXPECT_EQ(d.DialogTitle, "Save");
  EXPECT_EQ(d.Filter, "Text File (*.txt)|*.txt");
  EXPECT_EQ(d.DefaultExt, "TXT");
  EXPECT_EQ(d.FilterIndex, 3);
  EXPECT_EQ(d.InitDir, "/save2");
  EXPECT_EQ(d.FileName, "Tamsu_Config_x");
  EXPECT_EQ(d.Flags, 6);
  EXPECT_FALSE(d.CancelError);
}
