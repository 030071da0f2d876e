/*
 * Turns one received line into an Exchange. The line is trimmed and logged, the faults queued for
 * its command word are taken, and one reply is chosen: an error fault first, then the password
 * gate, then the command's handler, else a plain ERROR. The reply is then shaped by those faults
 * using the shared rng_, and the outgoing lines and fault notes are logged. Handlers see state_,
 * initial_ and rng_ through a UnitContext.
 */
#include "unitcore.h"

#include <algorithm>

namespace unitsim {

UnitCore::UnitCore(UnitState initial, FaultSet faults, uint32_t seed)
    : initial_(std::move(initial)), state_(initial_), faults_(std::move(faults)), rng_(seed) {
  AddTuningCommands(table_);
  AddStatusCommands(table_);
  AddServiceCommands(table_);
  AddSettingsCommands(table_);
  AddPasswordCommands(table_);
  // Each present input whose tuning does not lock starts with its service-list download at 0
  // percent instead of the default 100.
  for (int i = 0; i < 2; ++i)
    if (state_.inputs[i].type != u"NONE" && !state_.inputLocked(i)) state_.inputs[i].downloadPercent = 0;
}

void UnitCore::linkDropped() { state_.password.signedIn = false; }

Exchange UnitCore::handle(const QByteArray& received) {
  Exchange ex;
  ex.line = received;
  while (ex.line.endsWith('\r') || ex.line.endsWith('\n')) ex.line.chop(1);
  if (ex.line.isEmpty()) return ex;
  ex.log.append("> " + EscapeForLog(MaskSecrets(ex.line)));

  const CommandLine command = SplitCommand(ex.line);
  // The faults go on to ShapeReply as well, so any other faults taken with an error fault still
  // shape the refusal.
  const std::vector<FaultSpec> faults = faults_.take(command.word);
  const auto refusal = std::find_if(faults.begin(), faults.end(), [](const FaultSpec& f) { return f.kind == FaultKind::Error; });

  Reply reply;
  if (refusal != faults.end()) {
    reply = refusal->hasArg ? Error(refusal->arg) : Error();
    ex.log.append("! error fault: the command was not run");
  } else if (!state_.accessFree() && ChangesUnit(command.word)) {
    reply = Error();
  } else if (const Handler h = table_.value(command.word)) {
    UnitContext ctx{state_, initial_, rng_};
    reply = h(ctx, command);
  } else {
    reply = Error();
  }

  ShapedReply shaped = ShapeReply(reply, faults, rng_);
  ex.replyLines = shaped.lines;
  ex.delivery = std::move(shaped.delivery);
  for (const QByteArray& l : shaped.lines) ex.log.append("< " + EscapeForLog(l));
  for (const QByteArray& n : shaped.notes) ex.log.append("! " + n);
  return ex;
}

}  // namespace unitsim
