/*
 * Turns SerialLink calls into the 16-bit codes the configurator tests, with -1 for success. A
 * probe sends VERSION, waits for a whole line and maps the parser's verdict to 1, 0 or -1.
 * ScanSerialPorts refreshes the port numbering first, then probes each of COM1..COM16 and writes
 * the results into AppState.
 */
#include "link/serialops.h"

#include "app/cp1252.h"

bool HoldsCompleteLine(const QByteArray& received) {
  qsizetype start = 0;
  while (start < received.size() && (received[start] == '\r' || received[start] == '\n')) ++start;
  return received.indexOf("\r\n", start) >= 0;
}

int16_t ProbeSerialPort(SerialLink& link, int16_t n, const ProbeHooks& hooks, bool* unsupported) {
  if (unsupported) *unsupported = false;
  const std::optional<QByteArray> reply = link.ask(n, QByteArrayLiteral("VERSION\r\n"), kProbeWaitMs, HoldsCompleteLine);
  if (!reply) return -1;
  if (reply->isEmpty() || !hooks.parseVersion) return 0;
  switch (hooks.parseVersion(cp1252::decode(*reply))) {
    case 0:
    case 3:
      return 1;
    case 4:
      if (unsupported) *unsupported = true;
      if (hooks.exitOnUnsupported) hooks.exitOnUnsupported();
      return 0;
    default:
      return 0;
  }
}

int16_t OpenSerialPort(SerialLink& link, int16_t n) {
  if (link.portNumber() == n && link.isOpen()) return -1;
  link.setPortNumber(n);
  return link.open() ? -1 : 0;
}

int16_t CloseSerialPort(SerialLink& link) {
  link.close();
  return -1;
}

int16_t ReopenSerialPort(SerialLink& link, int16_t n) { return link.reopen(n, kReopenPauseMs) ? -1 : 0; }

void ScanSerialPorts(AppState& s, SerialLink& link, const ProbeHooks& hooks) {
  link.portMap().refresh();
  s.DetectedPort = 0;
  for (int16_t n = 1; n <= kComPortCount; ++n) {
    Flag& present = s.PortPresent[n - 1];
    link.setPortNumber(n);
    if (link.portName().isEmpty()) {
      present = kFalse;
      continue;
    }
    bool unsupported = false;
    const int16_t found = ProbeSerialPort(link, n, hooks, &unsupported);
    // Only -1 counts as absent; a port that opened but gave no usable answer (0) is still present.
    present = found == -1 ? kFalse : kTrue;
    if (unsupported) return;
    if (found == 1) s.DetectedPort = n;
  }
  s.SerialPort = s.DetectedPort;
}
