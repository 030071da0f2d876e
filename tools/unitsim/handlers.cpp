/*
 * Helpers shared by the handlers: the list of command words that change the unit, and the two ways
 * a command names its input channel on a two-input unit.
 */
#include "handlers.h"

namespace unitsim {

bool ChangesUnit(const QByteArray& word) {
  static const QList<QByteArray> kWords = {
      "RESET",         "TUNER",           "CHANNEL",           "SERVICEADD", "SERVICEREMOVE", "SERVICERESET",
      "SERVICEADDLCNTABLE", "SERVICERESETLCN", "SETNIT", "SETCAMWORKINGMODE", "SETMODE", "SERVICEADDAUDIO",
      "SETFREECHANNEL", "SETPASSWORD"};
  return kWords.contains(word);
}

// A two-input unit needs exactly one argument, 0 or 1. A single-input unit refuses any argument
// and answers 0.
std::optional<int> IndexOnly(const UnitState& s, const CommandLine& c) {
  if (!s.twin()) {
    if (c.hasRest) return std::nullopt;
    return 0;
  }
  if (c.args.size() != 1) return std::nullopt;
  const auto v = ToInt(c.args[0], 0, 1);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<int> TakeChannelPrefix(const UnitState& s, QList<QByteArray>& args) {
  if (!s.twin()) return 0;
  if (args.isEmpty()) return std::nullopt;
  const auto v = ToInt(args.takeFirst(), 0, 1);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace unitsim
