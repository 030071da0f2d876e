#pragma once
// When the read of a unit counts as complete.
//
// The unit is read when everything the main window shows of it has arrived
// and the engine has nothing left to ask:
//   identity  VERSION read (DeviceSerial known);
//   tuners    GETTUNER read for every input the unit has (two unless input B
//             is "NONE");
//   modulator GETCHANNEL read;
//   inputs    GETLISTTUNER read for every input, and each input tree holds
//             its root plus one node per service the reply counted (201 for
//             the bench profile: nothing is filtered out);
//   outputs   GETLISTCHANNEL read for each output channel (two on a
//             two-input unit), the output tree of that channel not empty;
//   NIT       GETNIT read for every input when the unit generates its NIT
//             (software 7.2 on) or the NIT menu is on;
//   modes     GETMODE read;
//   CI slots  for every slot the unit has ("CAM" one, "CAMTWIN" two):
//             GETCAMWORKINGMODE and CAMMODULEINFO read; where the module is
//             ready (state 2, kind 1) CAMMODULESUPPORT read; and, where the
//             channel's output carries services, the audio masks
//             (GETLISTCHANNELAUDIO) read;
//   at rest   every request flag is 0 and the engine is idle, so no reload,
//             no re-read and no command is under way.
// "Read" means handled from a real reply (not a time-out) with the state
// reporting success; a failure on the way raises a reload, whose flags keep
// the read from counting as complete until it has been served.
#include <QStringList>

#include "state/appstate.h"
#include "readbench_log.h"
#include "services/servicetree.h"

namespace readbench {

// What is still missing, in words; empty when the read is complete.
QStringList MissingFromRead(const AppState& s, const ServiceTrees& trees, const CommandLog& log);

// Whether any request flag is raised.
bool AnyRequestPending(const RequestFlags& flags);

}  // namespace readbench
