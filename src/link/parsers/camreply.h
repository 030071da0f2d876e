#pragma once
// Replies about a Common Interface slot: module information, the CA systems it
// supports, its working mode and the audio masks of its channel's services.
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "link/replyfields.h"

// "CAMMODULEINFO" into CiSlot(i). Returns 0, 1 or 2.
int16_t ParseCamModuleInfoReply(AppState& s, const QString& reply, int16_t i,
                                ReplyArrival arrival = ReplyArrival::Received);

// "CAMMODULESUPPORT" into CiSlot(i).CaSystemIds, sorted without repeats. The
// list is replaced only when the whole reply reads; CaSystemIdsValid is then
// true if it holds an id. Any other outcome keeps the old list and clears
// CaSystemIdsValid. Returns 0, 1 or 2.
int16_t ParseCamModuleSupportReply(AppState& s, const QString& reply, int16_t i,
                                   ReplyArrival arrival = ReplyArrival::Received);

// "GETCAMWORKINGMODE" into CiSlot(i). Returns 0, 1 or 2.
int16_t ParseCamWorkingModeReply(AppState& s, const QString& reply, int16_t i,
                                 ReplyArrival arrival = ReplyArrival::Received);

// "GETLISTCHANNELAUDIO" into CiSlot(i).AudioMaskList, which is emptied first
// whatever the reply. Each entry keeps its service field as text (trimmed);
// a count of 0 or less leaves the list empty. Returns 0, 1 (time-out,
// unreadable, or more entries than the 16 a slot has, the first 16 kept), 2
// (error or empty reply) or 16 (the unit's "ERROR 16": no audio list).
int16_t ParseListChannelAudioReply(AppState& s, const QString& reply, int16_t i,
                                   ReplyArrival arrival = ReplyArrival::Received);
