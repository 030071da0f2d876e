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
