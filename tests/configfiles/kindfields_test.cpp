// Every setting of every input and output kind survives the writer and the
// loader: a file written from one unit and loaded on another of the same
// kinds gives the first unit's values, none left at the second's.
#include <gtest/gtest.h>

#include "configfiles/configload.h"
#include "configfiles/configwriter.h"
#include "configfixtures.h"
#include "state/appstate.h"

namespace {

struct KindsCase {
  const char* input;
  const char* output;
  // Distinct values in every setting of the kinds, on the writing unit.
  void (*fill)(InputRecord& in, OutputRecord& out);
  // The loaded record's settings, each from the value fill gave it.
  void (*expect)(LoadedConfigRecord& r);
};

const KindsCase kCases[] = {
    {"DVB-SAT", "DVB-S",
     [](InputRecord& in, OutputRecord& out) {
       in.SatFrequency = 11766;
       in.SatSymbolRate = 27500;
       in.SatPolarization = 1;
       in.SatTone = 0x21;
       in.SatOscillator = 2;
       out.DvbsFrequency = 1210.5f;
       out.DvbsFec = 3;
       out.DvbsRolloff = 2;
       out.DvbsSymbolRate = 30000;
     },
     [](LoadedConfigRecord& r) {
       r.InFrequency = 11766;
       r.InSymbolRate = 27500;
       r.InPolarization = 1;
       r.InTone = 0x21;
       r.InOscillator = 2;
       r.OutFrequency = 1210.5f;
       r.Fec = 3;
       r.Rolloff = 2;
       r.OutSymbolRate = 30000;
     }},
    {"DVB-DTT", "DVB-T",
     [](InputRecord& in, OutputRecord& out) {
       in.DttFrequency = 482.25f;
       in.DttBand = 2;
       out.DvbtFrequency = 474.125f;
       out.DvbtFec = 4;
       out.DvbtMapping = 2;
       out.DvbtBand = 1;
       out.DvbtMode = 5;
       out.DvbtGuard = 6;
       out.DvbtInDepth = 1;
       out.DvbtCellIdStatus = 1;
       out.DvbtCellIdValue = 4660;
     },
     [](LoadedConfigRecord& r) {
       r.InFrequency = 482.25f;
       r.InBand = 2;
       r.OutFrequency = 474.125f;
       r.Fec = 4;
       r.Mapping = 2;
       r.Band = 1;
       r.Mode = 5;
       r.Guard = 6;
       r.InDepth = 1;
       r.CellIdStatus = 1;
       r.CellIdValue = 4660;
     }},
    {"DVB-SAT", "DVB-C",
     [](InputRecord&, OutputRecord& out) {
       out.DvbcFrequency = 306.0f;
       out.DvbcMapping = 4;
       out.DvbcRolloff = 1;
       out.DvbcSymbolRate = 6900;
     },
     [](LoadedConfigRecord& r) {
       r.OutFrequency = 306.0f;
       r.Mapping = 4;
       r.Rolloff = 1;
       r.OutSymbolRate = 6900;
     }},
    {"DVB-ASI", "DVB-ETH",
     [](InputRecord&, OutputRecord& out) {
       out.EthMacAddress = {0x00, 0x0A, 0x35, 0x01, 0x02, 0xFF};
       out.EthSourceIp = {192, 168, 1, 10};
       out.EthSourcePort = 5000;
       out.EthDestinationIp = {239, 1, 2, 3};
       out.EthDestinationPort = 1234;
       out.EthOutputRate = 38000;
       out.EthOutputMode = 1;
     },
     [](LoadedConfigRecord& r) {
       r.MacAddress = {0x00, 0x0A, 0x35, 0x01, 0x02, 0xFF};
       r.SourceIp = {192, 168, 1, 10};
       r.SourcePort = 5000;
       r.DestinationIp = {239, 1, 2, 3};
       r.DestinationPort = 1234;
       r.OutputRate = 38000;
       r.OutputMode = 1;
     }},
};

AppState UnitOfKinds(const KindsCase& c) {
  AppState s;
  s.SoftwareVersion = QStringLiteral("7.30");
  s.InputType = {QString::fromLatin1(c.input), QStringLiteral("NONE")};
  s.OutputType = {QString::fromLatin1(c.output), QString::fromLatin1(c.output)};
  return s;
}

TEST(KindFields, EverySettingOfEveryKindSurvivesAWriteAndALoad) {
  for (const KindsCase& c : kCases) {
    AppState writer = UnitOfKinds(c);
    c.fill(writer.Input[0], writer.Output[0]);
    const IniDocument doc = IniDocument::parse(ConfigFileBytes(writer, ServiceTrees{}, 0));

    // What the reading unit holds without the file, then with it.
    AppState reader = UnitOfKinds(c);
    configload::LoadConfigFile(reader, IniDocument{}, 0, 0);
    LoadedConfigRecord expected = reader.LoadedConfig;
    configload::LoadConfigFile(reader, doc, 0, 0);
    c.expect(expected);
    expected.InChannelName = reader.LoadedConfig.InChannelName;
    expected.OutChannelName = reader.LoadedConfig.OutChannelName;
    EXPECT_EQ(reader.LoadedConfig, expected) << c.input << " " << c.output;
  }
}

}  // namespace
