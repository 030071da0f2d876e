#pragma once
// The input service trees: what the unit receives on an input, from its reply
// to GETLISTTUNER, filtered by the input's two service filters, with the
// services already on the output shown by the television picture.
#include <QByteArrayView>
#include <QString>
#include <cstdint>

#include "state/appstate.h"
#include "services/servicekeys.h"
#include "services/servicetree.h"

// Puts the list of `input` (0 or 1) into trees.TreeViewInput[input] and returns
//   0  the list was read: the tree is updated in place, or rebuilt from scratch
//      when InputTreeRebuild(input) is set (which it then clears); the root is
//      selected, the input's selection emptied, its Add button disabled;
//   1  a time-out, a reply that does not read as a list (no "OK " count, fewer
//      complete lines than counted, a line without its type letter, or without
//      its name where its node is to be made, no root to hang it on), or an
//      input index other than 0 or 1: the tree and everything else unchanged;
//   2  an empty reply, or one with an error line after its first: unchanged;
//   n  the reply begins with "ERROR n": the tree holds its root alone (unless
//      it holds both placeholders), n is 1 when no usable number follows.
// A line whose service id is not 1 to 5 decimal digits is left out.
int16_t BuildInputServiceTree(AppState& s, ServiceTrees& trees, ServiceListWindow& window,
                              const QString& reply, int16_t input);

// The same on the unit's 8-bit reply bytes with no window: a fuzzing entry.
int16_t BuildInputServiceTreeFromBytes(AppState& s, ServiceTrees& trees, QByteArrayView reply,
                                       int16_t input);

// Text and picture of the root of an input tree; false for an input type that
// has none ("NONE" and anything unknown).
bool InputRootNode(const AppState& s, int16_t input, QString& text, int16_t& image);

// Whether a service of this type passes the filters at these list indexes
// (cmbServiceCA: 0 All, 1 Free to Air, 2 Scrambled; cmbServiceType: 0 All,
// 1 Video, 2 Radio, 3 Data).
bool PassesServiceFilters(const ServiceType& type, int16_t caIndex, int16_t typeIndex);

// What the Click handlers of cmbServiceCA(input) and cmbServiceType(input) do:
// while a unit is connected, ask for the input's list again and have it rebuild
// the tree; the choice itself is read when that list arrives.
void ServiceFilterChanged(AppState& s, int16_t input);
