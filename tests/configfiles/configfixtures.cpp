/*
 * Puts units into known states for the configuration-file and report tests. Each fixture fills an
 * AppState's identity, kinds, input, output, NIT and CAM records through small assigning helpers,
 * then builds one or two output service trees by handing a synthesised list reply to the real
 * BuildOutputServiceTree. MatchesGolden compares written bytes with a stored golden file and names
 * the first line that differs. CommaLocale swaps the process-wide default QLocale for as long as
 * it lives.
 */
#include "configfixtures.h"

#include <QDir>
#include <QFile>
#include <QList>

#include "services/outputlist.h"

// The header carries the number of lines, so {"a", "b"} gives "OK 2\r\na\r\nb\r\n" and an empty
// list gives just "OK 0\r\n".
QString ListReply(std::initializer_list<const char*> lines) {
  QString reply = QStringLiteral("OK %1\r\n").arg(lines.size());
  for (const char* line : lines) reply += QString::fromLatin1(line) + QStringLiteral("\r\n");
  return reply;
}

::testing::AssertionResult BuildOutput(AppState& s, ServiceTrees& trees, int16_t channel,
                                       std::initializer_list<const char*> lines) {
  // A default-constructed window is passed; the fixtures read the result only from trees.
  ServiceListWindow noWindow;
  // A code of 0 is taken as success; any other code becomes the failure text, so the EXPECT_TRUE
  // at the call site prints it.
  const int16_t code = BuildOutputServiceTree(s, trees, noWindow, ListReply(lines), channel);
  if (code != 0) return ::testing::AssertionFailure() << "list builder gave " << code;
  return ::testing::AssertionSuccess();
}

namespace {
// Language, separator and brand are fixed here and only the versions and serial vary, so a fixture
// that wants another language or separator must assign it after this call.
void Identity(AppState& s, const char* hardware, const char* software, const char* serial) {
  s.LanguageCode = QStringLiteral("eng");
  s.DecimalSeparator = QStringLiteral(".");
  s.BrandName = QStringLiteral("Tamsu");
  s.HardwareVersion = QString::fromLatin1(hardware);
  s.SoftwareVersion = QString::fromLatin1(software);
  s.DeviceSerial = QString::fromLatin1(serial);
}

// Only the satellite fields are written; the record's terrestrial fields keep whatever they held.
void Satellite(InputRecord& in, int32_t mhz, int32_t ksym, uint8_t polarization, uint8_t tone, uint8_t oscillator) {
  in.SatFrequency = mhz;
  in.SatSymbolRate = ksym;
  in.SatPolarization = polarization;
  in.SatTone = tone;
  in.SatOscillator = oscillator;
}

// The kinds the identity and mode replies leave.
void Kinds(AppState& s, std::array<QString, 2> inputs, std::array<QString, 2> outputs, const char* cam,
           const char* workingMode) {
  s.InputType = inputs;
  s.OutputType = outputs;
  s.CamType = cam;
  s.WorkingMode = workingMode;
}

// Fixtures with software 7.20 or later fill this generator form, and those with older software
// fill the Nit record through OldNit instead.
void Generator(NitGeneratorRecord& g, int32_t originalNetworkId, int32_t transportId, int32_t networkId,
               int32_t privateData, const char* name) {
  g.OriginalNetworkId = originalNetworkId;
  g.TransportId = transportId;
  g.NetworkId = networkId;
  g.PrivateData = privateData;
  g.NetworkName = name;
}

// The NIT record of software before 7.20: ids with their states.
void OldNit(NitRecord& nit, uint8_t networkIdState, int32_t networkId, uint8_t transportIdState, int32_t transportId,
            const char* name) {
  nit.NetworkIdState = networkIdState;
  nit.NetworkId = networkId;
  nit.TransportIdState = transportIdState;
  nit.TransportId = transportId;
  nit.NetworkName = name;
}

void Dvbc(OutputRecord& out, const char* channelName, float mhz, uint8_t mapping, uint8_t rolloff, int16_t ksym) {
  out.DvbcChannelName = channelName;
  out.DvbcFrequency = mhz;
  out.DvbcMapping = mapping;
  out.DvbcRolloff = rolloff;
  out.DvbcSymbolRate = ksym;
}

// The slot's AudioMaskList is left alone, so fixtures set its entries after this call.
void CamSlot(CiSlotRecord& slot, uint8_t mode, uint8_t monitor, int32_t timeout, int32_t polling, int32_t pmt,
             int32_t capmt) {
  slot.CamMode = mode;
  slot.CamMonitor = monitor;
  slot.TimeoutTimer = timeout;
  slot.PollingTimer = polling;
  slot.PmtToCaPmtDelay = pmt;
  slot.CaPmtToCaPmtDelay = capmt;
}
}  // namespace

void SatToDvbtWithCam(Unit& u) {
  AppState& s = u.s;
  Identity(s, "3.10", "7.30", "12345");
  Kinds(s, {"DVB-SAT", "NONE"}, {"DVB-T", "DVB-T"}, "CAM", "REMULTIPLEXER");
  s.ParentalEnabled = kTrue;
  Satellite(s.Input[0], 11766, 27500, 1, 0x21, 1);
  OutputRecord& out = s.Output[0];
  out.DvbtChannelName = "";
  out.DvbtFrequency = 498.25f;
  out.DvbtFec = 2;
  out.DvbtMapping = 2;
  out.DvbtBand = 0;
  out.DvbtMode = 1;
  out.DvbtGuard = 2;
  out.DvbtInDepth = 1;
  out.DvbtCellIdStatus = 1;
  out.DvbtCellIdValue = 4660;
  // The generator record is reset first, so any field Generator does not assign holds its default
  // rather than a leftover value.
  s.NitGenerator[0] = {};
  Generator(s.NitGenerator[0], 8916, 1, 12345, 10616, "Tamsu Net");
  CamSlot(s.CiSlot[0], 1, 1, 3000, 200, 500, 750);
  // Entries 1 and 2 stay at their defaults, leaving gaps between the filled places 0 and 3.
  s.CiSlot[0].AudioMaskList[0] = {"1001", 255};
  s.CiSlot[0].AudioMaskList[3] = {"1003", 5};
  // The reply lines carry different numbers of fields, five for the second service and six for the
  // others.
  EXPECT_TRUE(BuildOutput(s, u.trees, 0,
                          {"1001, T, Rai 1, 1, 1, 11", "1002, T, Rete Due, 0, 0", "1003, R, Radio Tre, 103, 0, 0"}));
}

void DttToDvbcHotel(Unit& u) {
  AppState& s = u.s;
  Identity(s, "3.00", "6.15", "54321");
  Kinds(s, {"DVB-DTT", "NONE"}, {"DVB-C", "DVB-C"}, "FREE", "REMULTIPLEXER");
  s.HotelMode = kTrue;
  s.Input[0].DttFrequency = 626.0f;
  s.Input[0].DttBand = 1;
  Dvbc(s.Output[0], "S21", 306.0f, 2, 1, 6900);
  OldNit(s.Nit[0], 0, 318, 0, 7, "Hotel Net");
  // The second line has id 0 and an empty name between its commas.
  EXPECT_TRUE(BuildOutput(s, u.trees, 0,
                          {"2001, T, Canale 5, 5, 1, 0", "0, T, , 0, 0, 1", "2003, T, Italia 1, 6, 0, 2",
                           "2004, R, Radio 105, 0, 0, 3, 12"}));
}

void AsiToEthernet(Unit& u) {
  AppState& s = u.s;
  Identity(s, "3.00", "7.20", "00077");
  Kinds(s, {"DVB-ASI", "NONE"}, {"DVB-ETH", "DVB-ETH"}, "", "REMULTIPLEXER");
  OutputRecord& out = s.Output[0];
  out.EthMacAddress = {0x00, 0x0A, 0x35, 0x01, 0x02, 0xFF};
  out.EthSourceIp = {192, 168, 1, 10};
  out.EthSourcePort = 5000;
  out.EthDestinationIp = {239, 1, 2, 3};
  out.EthDestinationPort = 1234;
  out.EthOutputRate = 38000;
  out.EthOutputMode = 1;
  // The network name is empty here, unlike in the other generator fixtures.
  Generator(s.NitGenerator[0], 1, 2, 3, 0, "");
  EXPECT_TRUE(BuildOutput(s, u.trees, 0, {"301, T, IPTV Uno, 0, 0"}));
}

void TwoInputsSharedOutput(Unit& u) {
  AppState& s = u.s;
  Identity(s, "3.10", "7.10", "20001");
  Kinds(s, {"DVB-SAT", "DVB-DTT"}, {"DVB-T", "DVB-T"}, "CAMTWIN", "MULTIPLEXER");
  s.HasTwinInput = kTrue;
  Satellite(s.Input[0], 12188, 27500, 0, 0x10, 1);
  s.Input[1].DttFrequency = 738.0f;
  s.Input[1].DttBand = 0;
  s.Output[0].DvbtChannelName = "C21";
  s.Output[0].DvbtFrequency = 474.0f;
  s.Output[0].DvbtFec = 1;
  s.Output[0].DvbtMapping = 2;
  s.Output[0].DvbtMode = 1;
  s.Output[0].DvbtGuard = 3;
  // Output B's record is not the shared output: nothing of it may be written.
  s.Output[1].DvbtFrequency = 858.0f;
  s.Output[1].DvbtFec = 8;
  OldNit(s.Nit[0], 1, 100, 0, 10, "Rete A");
  OldNit(s.Nit[1], 0, 200, 1, 20, "Rete B");
  CamSlot(s.CiSlot[0], 0, 1, 2000, 100, 1000, 1000);
  CamSlot(s.CiSlot[1], 2, 0, 4000, 300, 1500, 1200);
  s.CiSlot[0].AudioMaskList[2] = {"101", 3};
  s.CiSlot[1].AudioMaskList[0] = {"202", 255};
  // Only channel 0 is built; its reply mixes ids from both ranges, and the lines run from six to
  // nine fields.
  EXPECT_TRUE(BuildOutput(s, u.trees, 0,
                          {"101, T, Uno, 1, 1, 0, 0", "201, T, Due, 2, 0, 1, 1, 2010",
                           "102, T, Tre, 0, 0, 0, 0, 0, 15", "202, R, Quattro, 4, 1, 1, 0"}));
}

void SatToDvbcReport(Unit& u) {
  AppState& s = u.s;
  Identity(s, "3.10", "7.30", "12345");
  Kinds(s, {"DVB-SAT", "NONE"}, {"DVB-C", "DVB-C"}, "CAM", "REMULTIPLEXER");
  s.ParentalEnabled = kTrue;
  Satellite(s.Input[0], 10847, 22000, 0, 0x31, 1);
  Dvbc(s.Output[0], "S21", 306.0f, 4, 1, 6875);
  Generator(s.NitGenerator[0], 318, 1001, 12, 40, "Tamsu Net");
  EXPECT_TRUE(BuildOutput(s, u.trees, 0,
                          {"1001, T, Rai 1, 1, 1, 11", "1002, T, Rete Due, 0, 0", "1003, R, Radio Tre, 103, 0, 0"}));
}

void TwoInputsRemultiplexerHotel(Unit& u) {
  AppState& s = u.s;
  Identity(s, "3.10", "6.16", "20002");
  // These overwrite what Identity set, so they must come after that call.
  s.LanguageCode = "deu";
  s.DecimalSeparator = ",";
  Kinds(s, {"DVB-SAT", "DVB-DTT"}, {"DVB-T", "DVB-S"}, "CAMTWIN", "REMULTIPLEXER");
  s.HasTwinInput = kTrue;
  s.HotelMode = kTrue;
  s.ParentalEnabled = kTrue;
  Satellite(s.Input[0], 11493, 22000, 1, 0x40, 0);
  s.Input[1].DttChannelName = "C45";
  s.Input[1].DttFrequency = 666.0f;
  s.Input[1].DttBand = 0;
  s.Output[0].DvbtChannelName = "C21";
  s.Output[0].DvbtFrequency = 474.0f;
  s.Output[0].DvbtBand = 1;
  s.Output[0].DvbtFec = 4;
  s.Output[0].DvbtMapping = 1;
  s.Output[0].DvbtMode = 0;
  s.Output[0].DvbtGuard = 6;
  s.Output[1].DvbsFrequency = 1550.5f;
  s.Output[1].DvbsFec = 3;
  s.Output[1].DvbsRolloff = 2;
  s.Output[1].DvbsSymbolRate = 27500;
  // Each Nit record is reset before OldNit fills it, so fields OldNit leaves out hold defaults.
  s.Nit[0] = {};
  OldNit(s.Nit[0], 0, 318, 0, 9, "Hotel A");
  s.Nit[1] = {};
  OldNit(s.Nit[1], 0, 319, 0, 10, "Hotel B");
  // Both output trees are built, channel 0 first and then channel 1, each from its own reply.
  EXPECT_TRUE(BuildOutput(s, u.trees, 0, {"501, T, Das Erste, 1, 1, 0", "0, T, , 0, 0, 1"}));
  EXPECT_TRUE(BuildOutput(s, u.trees, 1,
                          {"601, T, ZDF, 2, 0, 0, 9", "0, T, , 7, 0, 1", "602, R, Bayern 3, 0, 1, 2"}));
  // A node of input A in output B's tree is not B's: it is left out and the
  // numbers close up.
  ServiceTree& b = u.trees.TreeViewOutput[1];
  // B's tree is copied node by node into a new tree, so the foreign node can be put in the middle
  // rather than only at the end.
  ServiceTree rebuilt;
  // Places run from 1 to Count inclusive.
  for (int place = 1; place <= b.Count(); ++place) {
    const ServiceNode& n = *b.NodeAt(place);
    const int16_t at = rebuilt.Add(n.ParentKey, n.Key, n.Text, n.Image);
    // Output data is copied only for nodes that carry it; the others are added with key, parent,
    // text and image alone.
    if (n.Output) rebuilt.SetOutputData(at, *n.Output);
    // Once the copy of the second node is in, a node keyed "S0777P5" is added under "Root", so it
    // lands third and every later node moves down one place.
    if (place == 2) rebuilt.Add("Root", "S0777P5", "[777] Fremd", 12);
  }
  // Assigning back replaces output B's tree, so the tests that read it meet the foreign node.
  b = rebuilt;
}

::testing::AssertionResult MatchesGolden(const QString& name, const QByteArray& bytes) {
  // The path is built from the source directory, so the golden files are read from the source tree
  // whatever the working directory.
  const QString path = QStringLiteral(CONFIGURATOR_SOURCE_DIR "/tests/configfiles/golden/") + name;
  // When the variable is set the bytes are written first and then read back like any other run, so
  // an update run passes as long as the write succeeds.
  if (!qEnvironmentVariableIsEmpty("CONFIGFILES_UPDATE_GOLDEN")) {
    QFile out(path);
    // A short write counts as a failure, as does a file that cannot be opened.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
      return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "no golden file " << path.toStdString();
  const QByteArray want = in.readAll();
  // Equal bytes end the check here; the splitting below only serves to build the failure message.
  if (want == bytes) return ::testing::AssertionSuccess();
  // Splitting on '\n' alone keeps any '\r' at the end of each line, so a CR LF difference shows up
  // in the quoted text.
  const QList<QByteArray> a = want.split('\n');
  const QList<QByteArray> b = bytes.split('\n');
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray x = i < a.size() ? a[i] : QByteArray("<none>");
    const QByteArray y = i < b.size() ? b[i] : QByteArray("<none>");
    if (x != y)
      return ::testing::AssertionFailure() << name.toStdString() << " line " << i + 1 << ": golden \""
                                           << x.toStdString() << "\", written \"" << y.toStdString() << '"';
  }
  return ::testing::AssertionFailure() << name.toStdString() << " differs";
}

// The current default is saved before the German locale, whose decimal separator is ",", becomes
// the default.
CommaLocale::CommaLocale() : previous_(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
// Restores the default saved on construction, so later tests see the locale they started with.
CommaLocale::~CommaLocale() { QLocale::setDefault(previous_); }
