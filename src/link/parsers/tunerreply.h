#pragma once
// The reply to "GETTUNER": the reported tuning of one input.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "link/replyfields.h"

// Fills the reported part of Input(i) that InputType(i) names; an input of no
// known kind is left alone (code 0). Returns 0, 1 (time-out or unreadable,
// fields read before the fault kept) or 2 (error or empty reply).
int16_t ParseTunerReply(AppState& s, const QString& reply, int16_t i,
                        ReplyArrival arrival = ReplyArrival::Received);

// The satellite frequency in MHz from the intermediate frequency in kHz and the
// oscillator code, halves to the even neighbour; nothing for an unknown code or
// a result beyond 32 bits.
std::optional<int32_t> SatelliteFrequencyMHz(int32_t intermediateKHz, uint8_t oscillator);
