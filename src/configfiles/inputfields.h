#pragma once
// One table per input kind: the settings a configuration file holds of the
// input, each with its key, the input record's reported and requested members
// and the loaded record's member. The writer, the readers and the apply run
// walk these tables.
#include <QStringList>
#include <cstdint>
#include <span>
#include <variant>

#include "state/capabilities.h"
#include "state/devicerecords.h"
#include "state/loadedconfig.h"

namespace inputfields {

// The same setting as the unit reported it, as a file loaded it and as the
// apply run requests it. The types are the value form: a satellite frequency
// is whole MHz in the unit and the file but read as a decimal, a terrestrial
// one MHz with decimals ("###0.##0" in files); codes and whole numbers.
template <class Reported, class Loaded = Reported, class Requested = Reported>
struct Members {
  Reported InputRecord::*unit;  // as reported
  Loaded LoadedConfigRecord::*loaded;
  Requested InputRecord::*requested;
};
using FieldMembers = std::variant<Members<int32_t, float, int32_t>, Members<float>, Members<int32_t>, Members<uint8_t>>;

struct Field {
  const char* key;  // in [input]; the table keeps the file's order
  FieldMembers members;
};

struct KindTable {
  InputKind kind;
  std::span<const Field> fields;
  QStringList InputRecord::*planEntries;  // nullptr: no channel plan names the frequency
};

// The table of a kind; nullptr for ASI and none, which the files hold nothing of.
const KindTable* TableOf(InputKind kind);
const KindTable* TableOf(const QString& inputType);

}  // namespace inputfields
