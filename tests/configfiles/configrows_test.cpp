// What the apply dialog and the viewer show of a loaded configuration: the
// input and output rows by kind, and the service grid's lines.
#include <gtest/gtest.h>

#include "configfiles/configrows.h"
#include "qtprinters.h"

using configrows::Row;

namespace {
// Context for the English rows: language "eng", a "." separator and software "7.20". Tests copy it
// and change one field at a time.
const configrows::Context kEng{QStringLiteral("eng"), QStringLiteral("."), QStringLiteral("7.20")};

// Reduces a frame to "caption|value" strings so a whole frame compares in one expectation. A row
// with no caption and no value reads "|".
QStringList Flat(const configrows::Frame& f) {
  QStringList out;
  for (const Row& r : f.rows) out << r.caption + u'|' + r.value;
  return out;
}
}  // namespace

TEST(ConfigRows, InputFrameByKind) {
  LoadedConfigRecord r;
  r.InFrequency = 11766;
  r.InSymbolRate = 27500;
  r.InPolarization = 1;
  r.InTone = 0x31;  // tone on, DiSEqC port C
  r.InOscillator = 1;
  r.InBand = 1;
  r.InChannelName = QStringLiteral("C21");

  // Satellite rows come in this order: frequency, symbol rate, polarization, tone with port,
  // oscillator. Polarization 1 reads "Horizontal / +18V" and oscillator 1 reads "10600 MHz".
  configrows::Frame sat = configrows::InputFrame(r, QStringLiteral("DVB-SAT"), kEng);
  EXPECT_EQ(sat.caption, QStringLiteral("DVB-S/S2 - Input"));
  EXPECT_TRUE(sat.visible);
  EXPECT_EQ(Flat(sat), (QStringList{"Frequency :|11766 MHz", "Symbol Rate :|27500 Ksym/s",
                                    "Polarization :|Horizontal / +18V", "22 KHz Tone :|Enabled - DiSEqC : C",
                                    "Oscillator :|10600 MHz"}));

  // 6.15 shows no DiSEqC port; 6.16 does. Ports 5-7 read "OFF".
  configrows::Context old = kEng;
  old.softwareVersion = QStringLiteral("6.15");
  // rows[3] is the tone row. Under 6.15 the same 0x31 reads only "Enabled", with no port after it.
  EXPECT_EQ(configrows::InputFrame(r, QString(), old).rows[3].value, QStringLiteral("Enabled"));
  old.softwareVersion = QStringLiteral("6.16");
  // The test pairs 0x60 with tone off and a port that reads "OFF" under 6.16.
  r.InTone = 0x60;
  EXPECT_EQ(configrows::InputFrame(r, QStringLiteral("SAT"), old).rows[3].value,
            QStringLiteral("Disabled - DiSEqC : OFF"));
  // An oscillator code the table does not hold, here 7, reads "None".
  r.InOscillator = 7;
  EXPECT_EQ(configrows::InputFrame(r, QStringLiteral("SAT"), old).rows[4].value, QStringLiteral("None"));

  r.InFrequency = 474.0f;
  // The terrestrial frame still has five rows: frequency with the channel name in brackets and
  // three decimals, input band code 1 read as "7 MHz", then three empty rows.
  configrows::Frame dtt = configrows::InputFrame(r, QStringLiteral("DVB-DTT"), kEng);
  EXPECT_EQ(dtt.caption, QStringLiteral("DVB-T/T2 - Input"));
  EXPECT_EQ(Flat(dtt), (QStringList{"Frequency :|[C21] 474.000 MHz", "Band :|7 MHz", "|", "|", "|"}));
  configrows::Context pre6 = kEng;
  pre6.softwareVersion = QStringLiteral("0.00");
  // With software "0.00" the terrestrial caption drops "/T2".
  EXPECT_EQ(configrows::InputFrame(r, QStringLiteral("DTT"), pre6).caption, QStringLiteral("DVB-T - Input"));

  // An ASI input is hidden, yet it still has its caption and five empty rows.
  configrows::Frame asi = configrows::InputFrame(r, QStringLiteral("DVB-ASI"), kEng);
  EXPECT_FALSE(asi.visible);
  EXPECT_EQ(asi.caption, QStringLiteral("DVB-ASI - Input"));
  EXPECT_EQ(Flat(asi), (QStringList{"|", "|", "|", "|", "|"}));
}

TEST(ConfigRows, OutputFrameByKindAndLayout) {
  LoadedConfigRecord r;
  r.Fec = 1;
  r.Mapping = 2;
  r.Mode = 1;
  r.Guard = 2;
  r.Band = 0;
  r.InDepth = 1;
  r.CellIdStatus = 1;
  r.CellIdValue = 4660;

  // Builds one output frame at 474 MHz on channel "C21" from the shared record r, which the lines
  // below change between calls.
  const auto frame = [&](const char* kind, configrows::OutputLayout layout) {
    return configrows::OutputFrame(r, QString::fromLatin1(kind), layout, 474.0f, QStringLiteral("C21"), kEng);
  };
  // An empty kind gives the DVB-T rows, and output band code 0 reads "8 MHz". The Apply layout has
  // no In-Depth row; the Viewer layout below adds it before Cell ID.
  EXPECT_EQ(Flat(frame("", configrows::OutputLayout::Apply)),
            (QStringList{"Frequency :|[C21] 474.000 MHz", "Band :|8 MHz", "FEC :|2/3", "Mode :|8K",
                         "Mapping :|64QAM", "Guard :|1/8", "Cell ID :|Enabled - 4660"}));
  EXPECT_EQ(Flat(frame("DVB-T", configrows::OutputLayout::Viewer)),
            (QStringList{"Frequency :|[C21] 474.000 MHz", "Band :|8 MHz", "FEC :|2/3", "Mode :|8K",
                         "Mapping :|64QAM", "Guard :|1/8", "In-Depth :|Enabled", "Cell ID :|Enabled - 4660"}));

  r.Rolloff = 2;
  r.OutSymbolRate = 6900;
  // Cable rows take Mode from Mapping, and roll-off code 2 reads 0.18. The band is symbol rate
  // times one plus roll-off: 6900 × 1.18 = 8142 kHz, shown as "8.14 MHz" in the seventh row after
  // two empty ones.
  configrows::Frame cable = frame("DVB-C", configrows::OutputLayout::Apply);
  EXPECT_EQ(cable.caption, QStringLiteral("DVB-C - Output"));
  EXPECT_EQ(Flat(cable), (QStringList{"Frequency :|[C21] 474.000 MHz", "Mode :|64QAM", "Rolloff :|0.18",
                                      "Symbol Rate :|6900 Ksym/s", "|", "|", "Band :|8.14 MHz"}));

  r.Fec = 4;
  r.OutSymbolRate = 27500;
  // For satellite the same roll-off code 2 reads 0.35, so the band is 27500 × 1.35 = 37125 kHz,
  // shown as "37.13 MHz". The Viewer layout puts it in the eighth row.
  configrows::Frame sat = frame("DVB-S", configrows::OutputLayout::Viewer);
  EXPECT_EQ(sat.caption, QStringLiteral("DVB-S - Output"));
  EXPECT_EQ(Flat(sat), (QStringList{"Frequency :|[C21] 474.000 MHz", "FEC :|7/8", "Rolloff :|0.35",
                                    "Symbol Rate :|27500 Ksym/s", "|", "|", "|", "Band :|37.13 MHz"}));
  // A roll-off code outside the list leaves no factor to compute the band with.
  r.Rolloff = 9;
  // In the Apply layout the band is rows[6] and the roll-off rows[2]; both read "None" here.
  EXPECT_EQ(frame("DVB-S", configrows::OutputLayout::Apply).rows[6], (Row{"Band :", "None"}));
  EXPECT_EQ(frame("DVB-S", configrows::OutputLayout::Apply).rows[2], (Row{"Rolloff :", "None"}));
  // The locale's separator in roll-off and band.
  configrows::Context comma = kEng;
  comma.decimalSeparator = QStringLiteral(",");
  r.Rolloff = 0;
  // For cable, roll-off code 0 reads 0.12. With the symbol rate still 27500 the band is 27500 ×
  // 1.12 = 30800 kHz, shown as "30,80 MHz". The frequency takes the separator too, and has no
  // bracket when the channel name is empty.
  const configrows::Frame c = configrows::OutputFrame(r, QStringLiteral("DVB-C"), configrows::OutputLayout::Apply,
                                                      346.0f, QString(), comma);
  EXPECT_EQ(c.rows[0].value, QStringLiteral("346,000 MHz"));
  EXPECT_EQ(c.rows[2].value, QStringLiteral("0,12"));
  EXPECT_EQ(c.rows[6].value, QStringLiteral("30,80 MHz"));

  r.OutputMode = 0;
  r.MacAddress = {0, 10, 53, 1, 2, 255};
  r.SourceIp = {192, 168, 1, 10};
  r.DestinationIp = {239, 1, 1, 1};
  r.OutputRate = 38000;
  r.SourcePort = 1234;
  r.DestinationPort = 5004;
  // Ethernet rows: mode 0 reads "Multicast / RTP", and the MAC prints as upper-case two-digit hex
  // joined by ":". Both ports share the caption "Port :", source first.
  EXPECT_EQ(Flat(frame("DVB-ETH", configrows::OutputLayout::Apply)),
            (QStringList{"Mode :|Multicast / RTP", "Source IP :|192.168.1.10", "Destination IP :|239.1.1.1",
                         "Output Rate :|38000 Kbit/s", "MAC Address :|00:0A:35:01:02:FF", "Port :|1234",
                         "Port :|5004"}));
  r.OutputMode = 1;
  // Mode 1 reads "UDP", and the Viewer layout has an eighth row that stays empty.
  configrows::Frame eth = frame("DVB-ETH", configrows::OutputLayout::Viewer);
  EXPECT_EQ(eth.rows[0].value, QStringLiteral("UDP"));
  EXPECT_EQ(eth.rows[7], Row{});
}

TEST(ConfigRows, ServiceLinesFollowTheUnitsModes) {
  const std::vector<LoadedService> list = {
      {0, 1001, 1, 1, 15, QStringLiteral(" Rai 1")},
      {3, 1002, 0, 0, 0, QStringLiteral(" Rete Due")},
  };
  // columns is the grid width passed in. Each expected line is the text cell followed by one cell
  // per further column.
  struct Case {
    bool hotel;
    bool parental;
    int columns;
    std::vector<QStringList> want;
  } cases[] = {
      {false, false, 2, {{"[1001]  Rai 1 - Decrypt", "1"}, {"[1002]  Rete Due", "-"}}},
      {false, true, 3, {{"[1001]  Rai 1 - Decrypt - Parental [18]", "1", "-"}, {"[1002]  Rete Due", "-", "-"}}},
      {true, false, 3,
       {{"[1001]  Rai 1 - Decrypt - Position [1]", "1", "-"}, {"[1002]  Rete Due - Position [4]", "-", "-"}}},
  };
  // The text is "[id] " followed by the stored name, whose own leading blank makes two spaces.
  // Decrypt adds " - Decrypt" and a "1" in the second cell. Parental 15 shows as "[18]" only when
  // parental is on. A hotel position shows one-based: 0 as [1], 3 as [4].
  for (const Case& c : cases) {
    EXPECT_EQ(configrows::ServiceLines(list, c.hotel, c.parental, c.columns, QStringLiteral("eng")), c.want)
        << c.hotel << c.parental;
  }
  // No service, or a first entry with id 0 however many follow: one line of "-".
  const std::vector<QStringList> none3 = {{"-", "-", "-"}};
  // An empty list and a list whose first entry has service id 0 both give one line of "-" as wide
  // as columns. The entries after that first one are not shown.
  EXPECT_EQ(configrows::ServiceLines({}, false, false, 3, QStringLiteral("eng")), none3);
  EXPECT_EQ(configrows::ServiceLines({LoadedService{}, list[0]}, true, true, 3, QStringLiteral("eng")), none3);
  EXPECT_EQ(configrows::ServiceLines({LoadedService{}}, false, false, 2, QStringLiteral("eng")),
            (std::vector<QStringList>{{"-", "-"}}));
}
