#pragma once
// The command lines sent to the unit, built from the shared records. Each
// builder answers Refused when an argument would change the line's meaning
// (a text with a line end, NUL or ",", a service id that is not decimal
// digits, a number that does not fit its field), so the command fails instead.
#include "state/appstate.h"
#include "link/commandset.h"

namespace lines {
using Line = CommandSet::Line;

bool SafeTextArgument(const QString& text);
bool DecimalId(const QString& text);
// MHz (float) to whole kHz, halves to the even neighbour; false when it does
// not fit 32 bits.
bool MhzToKhz(float mhz, int32_t& khz);
// The satellite intermediate frequency in kHz for the LNB oscillator code.
bool SatelliteIfKhz(int32_t mhz, uint8_t oscillator, int32_t& khz);

Line Plain(const char* word);
Line Indexed(const AppState& s, const char* word, int channel);  // "WORD" or "WORD i"

Line Tuner(const AppState& s, int i);
Line Channel(const AppState& s);
Line ListChannel(const AppState& s, int i);
Line ServiceAdd(const AppState& s, int i);
Line ServiceRemove(const AppState& s, int i);
Line SetNit(const AppState& s, int i);
Line SetCamWorkingMode(const AppState& s, int i);
Line SetMode(const AppState& s);
Line ServiceAddAudio(const AppState& s, int i);
Line SetPassword(const AppState& s);
Line VerifyPassword(const AppState& s);
Line SetRestorePassword(const AppState& s);
Line ServiceAddLcnTable(const AppState& s, int i);
Line SetFreeChannel(const AppState& s);
Line RemoteLogin(const AppState& s);
Line SelectConcentrator(const AppState& s);
Line SelectUsbDevice(const AppState& s);
}  // namespace lines
