#pragma once
// One table per output kind: the settings a configuration file holds, each
// with its key, the output record's member and the loaded record's member,
// and the lines the report and the apply dialog and viewer show of them. The
// writer, the readers, the apply run and the report all walk these tables, so
// a setting is named for a kind in one place only.
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <variant>

#include "state/capabilities.h"
#include "state/devicerecords.h"
#include "state/loadedconfig.h"

namespace outputfields {

using Mac = std::array<int16_t, 6>;
using Ipv4 = std::array<int16_t, 4>;

// The same setting in the output record and in the loaded record. The pair of
// types is the value form: float a frequency in MHz ("###0.##0" in files, the
// kind's only one), uint8_t a code, int32_t a whole number, int16_t/int32_t a
// symbol rate the output record holds narrower, Mac and Ipv4 addresses.
template <class Device, class Loaded = Device>
struct Members {
  Device OutputRecord::*unit;
  Loaded LoadedConfigRecord::*loaded;
};
using FieldMembers = std::variant<Members<float>, Members<uint8_t>, Members<int32_t>, Members<int16_t, int32_t>,
                                  Members<Mac>, Members<Ipv4>>;

struct Field {
  const char* key;  // in [output]; the table keeps the file's order
  FieldMembers members;
};

// What a line's value text depends on besides the record.
struct LineContext {
  QString lang;
  QString decimalSeparator;
  float frequency = 0;     // what the frequency line shows, with
  QString channelName;     // the channel plan's name for it
  bool reportOutputB = false;
};

// One line of the report or row of the apply/viewer frame: "caption : value".
struct Line {
  int reportCaption;  // text number; 0: the report leaves the line out
  int rowCaption;     // text number; 0: the frame leaves the row out
  int row;            // index in the frame, or kLastRow
  bool viewerOnly;    // the apply dialog's shorter frame leaves the row out
  QString (*value)(const LoadedConfigRecord& r, const LineContext& c);
};
inline constexpr int kLastRow = -1;

struct KindTable {
  OutputKind kind;
  int title;  // text number of the report's heading and the frame's caption
  std::span<const Field> fields;
  std::span<const Line> lines;  // in the report's order
  QString OutputRecord::*channelName;        // nullptr: the kind has no channel name
  QStringList OutputRecord::*planEntries;    // nullptr: no channel plan names the frequency
  // The channel name applying a loaded configuration takes; only DVB-T's does.
  QString OutputRecord::*appliedChannelName;
};

// The table of a kind; nullptr for OutputKind::Other.
const KindTable* TableOf(OutputKind kind);
const KindTable* TableOf(const QString& outputType);

// A symbol rate as the report and the frames show it: "6900 Ksym/s".
QString SymbolRateText(int32_t ksym);

// The kind's frequency in `out`; 0 for a kind without one.
float FrequencyOf(const KindTable& t, const OutputRecord& out);
// Every field of the kind from the output record into the loaded record's form.
void CopyToLoaded(const KindTable& t, const OutputRecord& out, LoadedConfigRecord& r);

}  // namespace outputfields
