#pragma once
// The simulated unit as a whole: identity, inputs with their services, the
// modulator, the routes put on the outputs, NIT, modes, CI slots, password.
// Values are kept in the unit's own wire units (kHz, ksym/s, codes), so a
// read-back returns exactly what a set command stored.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace unitsim {

struct SatTuning {
  int32_t ifKhz = 1147000;  // intermediate frequency after the LNB
  int32_t symbolRate = 27500;
  int32_t search = 999;     // third TUNER value, echoed by GETTUNER
  uint8_t tone = 0;
  uint8_t polarization = 0;
  uint8_t oscillator = 1;
};

struct DttTuning {
  int32_t frequencyKhz = 474000;
  uint8_t band = 0;
  // What the demodulator found; the TUNER line does not set them.
  int32_t offsetHz = 0;
  int16_t fec = 1, mapping = 2, mode = 1, guard = 0;
  int32_t cellId = 0;
};

struct AsiInput {
  int32_t bitrate = 38000000;
  int16_t packetSize = 188;
};

struct Service {
  QString id;      // decimal text, as the unit lists it
  QString letter;  // T R t r, anything else is data
  QString name;
  int32_t bitrate = 3500000;
};

struct InputState {
  QString type = QStringLiteral("NONE");  // SAT, DTT, ASI (also DVB-...), NONE
  SatTuning sat;
  DttTuning dtt;
  AsiInput asi;
  bool signal = true;  // false: the input never locks, whatever the tuning
  std::vector<Service> services;
  int32_t level = -1, quality = -1;  // -1: a default by kind
  int32_t networkId = 0, transportId = 0;  // of the stream received
  // Service-list download after a tune: running while downloading is true.
  bool downloading = false;
  int16_t downloadPercent = 100;
};

// One service put on an output. In hotel table mode `position` is the 0-based
// position on its output; the same service may hold several positions.
struct Route {
  int input = 0;
  QString sid;
  QString letter, name;
  int16_t lcn = 0;
  uint8_t decrypt = 0;
  int16_t parental = 0;
  int16_t position = -1;
  bool newId = false;
  QString newSid;
};

struct Modulator {
  int32_t dvbtKhz = 626000;
  uint8_t dvbtFec = 1, dvbtMapping = 2, dvbtBand = 0, dvbtMode = 1, dvbtGuard = 0, dvbtInDepth = 0;
  uint8_t dvbtCellIdStatus = 0;
  int32_t dvbtCellId = 0;
  int32_t dvbcKhz = 306000;
  uint8_t dvbcMapping = 2, dvbcRolloff = 0;
  int16_t dvbcSymbolRate = 6900;
  int32_t dvbsKhz = 1210000;
  uint8_t dvbsFec = 2, dvbsRolloff = 0;
  int16_t dvbsSymbolRate = 27500;
  int32_t ethRate = 40000;  // kbit/s
  std::array<int, 4> ethSourceIp{192, 168, 1, 50};
  std::array<int, 4> ethDestinationIp{239, 1, 1, 1};
  std::array<int, 6> ethMac{0x00, 0x11, 0xAA, 0xBB, 0xCC, 0xFF};
  int32_t ethSourcePort = 5000, ethDestinationPort = 1234;
  uint8_t ethMode = 1;
};

// Both NIT layouts live side by side; the software version picks which one
// the NIT commands speak.
struct NitState {
  uint8_t networkIdState = 0, transportIdState = 0;
  int32_t networkId = 0, transportId = 0;
  QString networkName;
  int32_t originalNetworkId = 0, privateData = 0;
};

struct AudioEntry {
  QString sid;
  int32_t mask = 255;
};

struct CiSlotState {
  bool module = false;  // a module is inserted
  int32_t moduleState = 0, moduleKind = 0, linkBufferSize = 0;
  int32_t manufacturerId = 0, deviceId = 0, application = 0, manufacturer = 0;
  QString moduleName;
  std::vector<int32_t> caIds;
  uint8_t camMode = 0, camMonitor = 0;
  int32_t timeoutTimer = 5000, pollingTimer = 1000, pmtDelay = 100, capmtDelay = 100;
  std::vector<AudioEntry> audio;
};

struct Identity {
  QString maker;
  QString hardware = QStringLiteral("5.00");
  QString software = QStringLiteral("7.20");
  QString serial = QStringLiteral("00001");
  QString output = QStringLiteral("DVB-T");
  QString cam = QStringLiteral("FREE");
  QString multiplexName = QStringLiteral("MULTIPLEXER");  // working mode text of matrix 1
  QString passwordField = QStringLiteral("PASSWORD");
  QString parental = QStringLiteral("ENABLE");
  int16_t compatibility = 1;
  int versionFields = 12;  // a shorter reply leaves the later fields off
};

struct Modes {
  uint8_t matrix = 0;  // 0 single remultiplexer, 1 twin multiplexer
  uint8_t modulator = 0;
  uint8_t table = 0;  // 1 hotel
  uint8_t parental = 0;
};

struct PasswordState {
  QString password;  // empty: no password, access free
  QString seed = QStringLiteral("5A3C9E1F0B7D2468");
  QString unlockCode = QStringLiteral("0123456789ABCDEF");
  bool signedIn = false;
};

constexpr int kMaxPositions = 16;
constexpr int kMaxAudioEntries = 16;

struct UnitState {
  Identity id;
  Modes modes;
  std::array<InputState, 2> inputs;
  Modulator out;
  std::array<NitState, 2> nit;
  std::vector<Route> routes;  // in the order they were put on
  std::array<std::array<int16_t, kMaxPositions>, 2> positionLcn{};  // hotel mode
  std::array<uint8_t, 2> freeChannels{16, 16};
  std::array<CiSlotState, 2> ci;
  PasswordState password;
  int downloadPolls = 3;  // STATUS polls a service-list download takes
  int maxServices = 48;   // per output, normal table mode
  std::array<int32_t, 2> overflowCount{};

  bool twin() const { return inputs[1].type != u"NONE"; }
  bool remux() const { return modes.matrix == 0; }
  bool hotel() const { return modes.table == 1; }
  // As the configurator sees it: field 10 of the VERSION reply says ENABLE.
  bool parentalOffered() const { return id.versionFields >= 11 && id.parental == u"ENABLE"; }
  bool accessFree() const { return password.password.isEmpty() || password.signedIn; }
  QString workingModeText() const;

  // The output that carries the services of channel c.
  int outputOf(int channel) const { return remux() ? channel : 0; }
  int ciSlotCount() const;
  // A CI slot serves the channel: CAM serves A only, CAMTWIN one slot each.
  bool camServes(int channel) const { return channel < ciSlotCount(); }

  // Hotel positions of an output and the block of an input on it.
  int positionCount(int output) const;
  int blockStart(int input) const;
  int blockSize(int input) const;

  bool inputLocked(int input) const;
  const Service* findService(int input, const QString& sid) const;
  // The routes of an output in listing order (by position in hotel mode).
  std::vector<const Route*> routesOf(int output) const;
  std::vector<Route*> routesOf(int output);

  // Keeps routes consistent after a change of modes or free channels: hotel
  // positions unique and within range, no duplicate service in normal mode.
  void normalizeRoutes();
  // A tune or a reset starts the input's service-list download anew.
  void startDownload(int input);
};

bool IsSatellite(const QString& type);
bool IsTerrestrial(const QString& type);
bool IsAsi(const QString& type);
// What a service of that type letter carries, bit/s.
int32_t TypicalBitrate(const QString& letter);

}  // namespace unitsim
