#pragma once
// Forgetting the connected unit when the link drops or it no longer answers.
#include "state/appstate.h"

// Sets the unit's identity, modes, tuning read-back, DVB-T and DVB-C output
// settings and live status back to their start values. Kept: the input and
// output kinds and the identity flags, the oscillator and every requested or
// channel-plan value, the DVB-S and IP output settings, the ASI bitrate and
// packet size, the download states, the tree selections and overflow counters,
// the CI slots, both NIT records, the free-channel counts, the position table,
// and every request flag and engine value. Running it twice changes nothing
// more. The window's part of the reset is the caller's.
void ResetDeviceState(AppState& s);

// The unit is to be identified and read back from scratch: VERSION and the
// reload of input A, and of input B unless the unit names it "NONE", from
// slot 0 on. For a new or restored connection, Refresh, an accepted RESET, and
// a unit that stopped answering or refused its identity.
void RaiseReconnectRequests(AppState& s);
// The unit is to be identified again and input `channel` (0 or 1) read back,
// from slot 0 on: the standard follow-up of a failed command on that input.
void RaiseInputReload(AppState& s, int channel);
