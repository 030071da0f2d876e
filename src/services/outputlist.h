#pragma once
// The output service trees and the position table: what the unit puts out on
// a channel, from its reply to GETLISTCHANNEL, in the field layout of its
// working mode and table mode; the services listed are marked in the input tree.
#include <QByteArrayView>
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "services/servicetree.h"

// Puts the list of `channel` (the engine's CurrentInput, 0 or 1) into output
// tree c (the channel in REMULTIPLEXER mode, else 0) and returns
//   0  the list was read: tree c holds the root and one node per line, repeated
//      keys left out; services listed get the television picture in input tree
//      `channel`; lines 1 to 16 fill row c of PositionTable (in hotel mode the
//      row is emptied first); the root is selected, Selection(c)'s output
//      fields emptied, cmdRemoveService(c) disabled;
//   1  a time-out, a reply that does not read as a list (no "OK " count, fewer
//      complete lines than counted, a required field missing, a number field
//      that is not a number in its range, an output type with no root), or a
//      channel other than 0 or 1: the trees and PositionTable unchanged;
//   2  an empty reply, or one with an error line after its first: unchanged;
//   n  the reply begins with "ERROR n": tree c holds its root alone and
//      cmdRemoveService(c) is disabled; n is 1 when no usable number follows.
// A line whose service id (or new service id, when it is used) is not 1 to 5
// decimal digits is left out.
int16_t BuildOutputServiceTree(AppState& s, ServiceTrees& trees, ServiceListWindow& window,
                               const QString& reply, int16_t channel);

// The same on the unit's 8-bit reply bytes with no window: a fuzzing entry.
int16_t BuildOutputServiceTreeFromBytes(AppState& s, ServiceTrees& trees, QByteArrayView reply,
                                        int16_t channel);

// Text of the root of output tree c (picture 9); false for an output type that
// has none. After an error reply a DVB-S root says "DVB-S" alone.
bool OutputRootText(const AppState& s, int16_t c, bool afterErrorReply, QString& text);
