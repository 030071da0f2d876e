#pragma once
// The unit's command handlers: one function per command word, each turning a
// parsed command line into a reply and changing the unit's state.
#include <QByteArray>
#include <QHash>
#include <optional>
#include <random>

#include "unitstate.h"
#include "wire.h"

namespace unitsim {

struct UnitContext {
  UnitState& s;
  const UnitState& initial;  // the profile's state, for RESET
  std::mt19937& rng;
};

using Handler = Reply (*)(UnitContext&, const CommandLine&);
using CommandTable = QHash<QByteArray, Handler>;

void AddTuningCommands(CommandTable& table);    // VERSION, RESET, GETTUNER, TUNER, GETCHANNEL, CHANNEL
void AddStatusCommands(CommandTable& table);    // STATUS
void AddServiceCommands(CommandTable& table);   // service lists, routing, LCN table
void AddSettingsCommands(CommandTable& table);  // CAM, NIT, modes, audio, free channels
void AddPasswordCommands(CommandTable& table);

// Commands that change the unit; refused while access is reserved.
bool ChangesUnit(const QByteArray& word);

// Channel index rules. A two-input unit names the channel, a single-input
// unit never does.
// "WORD" or "WORD i": the channel of a command whose only argument is the index.
std::optional<int> IndexOnly(const UnitState& s, const CommandLine& c);
// "WORD i, args": takes the leading index off args on a two-input unit, 0 otherwise.
std::optional<int> TakeChannelPrefix(const UnitState& s, QList<QByteArray>& args);

// Reads args[k] as an integer in range into out; false when missing or bad.
template <typename T>
bool ReadArg(const QList<QByteArray>& args, int k, int64_t lo, int64_t hi, T& out) {
  if (k >= args.size()) return false;
  const auto v = ToInt(args[k], lo, hi);
  if (!v) return false;
  out = static_cast<T>(*v);
  return true;
}

}  // namespace unitsim
