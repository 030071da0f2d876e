#pragma once
// The serial link's procedures as the rest of the configurator calls them:
// probe, open, close, reopen and the scan of COM1..COM16. Codes are 16-bit,
// -1 = true.
#include <QString>
#include <cstdint>
#include <functional>

#include "state/appstate.h"
#include "link/seriallink.h"

constexpr int kProbeWaitMs = 200;
constexpr int kReopenPauseMs = 50;

struct ProbeHooks {
  // The VERSION reply parser: 0 same unit, 3 another unit, 4 unsupported,
  // anything else no usable unit. It fills the device identity as for any
  // VERSION reply.
  std::function<int16_t(const QString& reply)> parseVersion;
  // Tells the user the unit is not supported and starts the shutdown.
  std::function<void()> exitOnUnsupported;
};

// True once `received` holds a whole line with text in it: a line end after
// something other than line ends. Blank lines ahead of the answer do not end
// the probe's wait.
bool HoldsCompleteLine(const QByteArray& received);

// 1 a supported unit answered within kProbeWaitMs, 0 the port opened but
// nothing usable answered, -1 the port could not be opened or used. The wait
// ends early once a complete line is there; everything that arrived by then
// is given to the parser. An unsupported unit calls exitOnUnsupported, gives
// 0 and sets *unsupported. The port is closed afterwards.
int16_t ProbeSerialPort(SerialLink& link, int16_t n, const ProbeHooks& hooks, bool* unsupported = nullptr);
// -1 when COM n is open (already, or now), 0 when it cannot be opened.
int16_t OpenSerialPort(SerialLink& link, int16_t n);
int16_t CloseSerialPort(SerialLink& link);
// Close, kReopenPauseMs without events, open COM n; the result of the open.
int16_t ReopenSerialPort(SerialLink& link, int16_t n);
// Takes the COM numbering afresh and probes COM1..COM16 in order: writes
// PortPresent and DetectedPort, and SerialPort = the highest port where a unit
// answered, or 0. An unsupported unit stops the scan at its port and leaves
// SerialPort as it was, the shutdown being under way.
void ScanSerialPorts(AppState& s, SerialLink& link, const ProbeHooks& hooks);
