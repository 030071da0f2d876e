#pragma once
// Profiles: what a simulated unit is and holds when it starts. A profile is
// an INI file (the project's private-profile format); the built-in ones are
// the files of tools/unitsim/profiles, compiled in, and a file may start from
// one of them with "base=NAME" in its [unit] section. The keys are described
// in profiles/twin.ini.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/inifile.h"
#include "faults.h"
#include "unitstate.h"

namespace unitsim {

struct Profile {
  QString name;
  UnitState state;
  std::vector<FaultSpec> faults;
  uint32_t seed = 1;
};

QStringList BuiltInProfileNames();

// A built-in profile name, or the path of a profile file.
std::optional<Profile> LoadProfile(const QString& nameOrFile, QString* error);

// Applies one profile document over `profile`; what it does not name stays.
// A section of services, routes or audio masks replaces the one before;
// faults add to those before.
bool ApplyProfile(const IniDocument& doc, Profile& profile, QString* error);

// N made-up services for an input: video, radio, scrambled and data mixed.
std::vector<Service> SyntheticServices(int input, int count);

}  // namespace unitsim
