/*
 * Forgets what the configurator read from the connected unit and raises the requests that read it
 * again. ResetDeviceState sets the version strings back to "0.00", clears the serial, CAM and mode
 * values, and zeroes the read-back and measurement fields of both inputs and outputs. The
 * requested settings (Req fields) and the channel-plan indexes stay as they are.
 * RaiseReconnectRequests and RaiseInputReload set request flags and restart polling at index 0.
 */
#include "link/devicereset.h"

#include "state/capabilities.h"

namespace {
// The first group holds the tuning values read back from the unit, the second its lock, level and
// download figures.
void ResetInput(InputRecord& in) {
  in.SatFrequency = 0;
  in.SatSymbolRate = 0;
  in.SatPolarization = 0;
  in.SatTone = 0;
  in.DttFrequency = 0;
  in.DttBand = 0;
  in.DttOffset = 0;
  in.DttFec = 0;
  in.DttMapping = 0;
  in.DttMode = 0;
  in.DttGuard = 0;
  in.DttCellId = 0;

  in.SatBitrate = 0;
  in.SatLocked = 0;
  in.SatLevel = 0;
  in.SatQuality = 0;
  in.SatDownloadPercent = 0;
  in.DttBitrate = 0;
  in.DttLocked = 0;
  in.DttLevel = 0;
  in.DttQuality = 0;
  in.DttDownloadPercent = 0;
  in.AsiLocked = 0;
  in.AsiDownloadPercent = 0;
}

void ResetOutput(OutputRecord& out) {
  out.DvbtFrequency = 0;
  out.DvbtFec = 0;
  out.DvbtMapping = 0;
  out.DvbtBand = 0;
  out.DvbtMode = 0;
  out.DvbtGuard = 0;
  out.DvbtInDepth = 0;
  out.DvbtCellIdStatus = 0;
  out.DvbtCellIdValue = 0;
  out.DvbcFrequency = 0;
  out.DvbcMapping = 0;
  out.DvbcRolloff = 0;
  out.DvbcSymbolRate = 0;

  out.DvbtOutputBitrate = 0;
  out.DvbtOverflow = 0;
  out.DvbtFifoAverage = 0;
  out.DvbtFifoMax = 0;
  out.DvbtLocked = 0;
  out.DvbcOutputBitrate = 0;
  out.DvbcOverflow = 0;
  out.DvbcFifoAverage = 0;
  out.DvbcFifoMax = 0;
  out.DvbcLocked = 0;
  out.DvbsOutputBitrate = 0;
  out.DvbsOverflow = 0;
  out.DvbsFifoAverage = 0;
  out.DvbsFifoMax = 0;
  out.DvbsLocked = 0;
  out.EthOutputBitrate = 0;
  out.EthOverflow = 0;
  out.EthFifoAverage = 0;
  out.EthFifoMax = 0;
  out.EthLocked = 0;
}
}  // namespace

void ResetDeviceState(AppState& s) {
  s.HardwareVersion = QStringLiteral("0.00");
  s.SoftwareVersion = QStringLiteral("0.00");
  s.DeviceSerial.clear();
  s.CamType.clear();
  s.WorkingMode.clear();
  s.WorkingMatrix = 0;
  s.WorkingModulator = 0;
  s.TableMode = 0;
  s.ParentalMode = 0;
  for (InputRecord& in : s.Input) ResetInput(in);
  for (OutputRecord& out : s.Output) ResetOutput(out);
  // Only the remux bitrate of each selection is cleared; the selection keys are kept.
  for (ServiceSelection& sel : s.Selection) sel.RemuxBitrate = 0;
}

void RaiseReconnectRequests(AppState& s) {
  RaiseInputReload(s, 0);
  // Input 1 is reloaded only when the unit reports a second input.
  if (HasSecondInput(s)) s.RequestInputReload[1] = kTrue;
}

void RaiseInputReload(AppState& s, int channel) {
  s.RequestVersion = kTrue;
  // Any channel other than 1, including negative values, reloads input 0.
  s.RequestInputReload[channel == 1 ? 1 : 0] = kTrue;
  s.PollIndex = 0;
}
