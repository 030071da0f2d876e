#pragma once
// What the apply dialog and the configuration viewer show of a loaded
// configuration: the input frame's five rows, the output frame's rows and the
// service grid's lines, in the current language. Both windows build their
// texts here and only put them into their labels.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "state/loadedconfig.h"

namespace configrows {

// A row's caption ("Frequency :") and value; both empty for an unused row.
struct Row {
  QString caption;
  QString value;
  bool operator==(const Row&) const = default;
};

struct Frame {
  QString caption;
  bool visible = true;
  std::vector<Row> rows;
};

// What the rows depend on besides the record.
struct Context {
  QString lang;              // LanguageCode
  QString decimalSeparator;  // of the user's locale
  QString softwareVersion;   // of the (last) connected unit
};

// The input frame by input kind ("", "SAT", "DVB-SAT", "DTT", "DVB-DTT",
// "ASI", "DVB-ASI"; any other shows as ASI does): five rows.
Frame InputFrame(const LoadedConfigRecord& r, const QString& inputType, const Context& c);

// The output frame by output kind ("" counts as DVB-T). The apply dialog has
// seven rows and leaves out the in-depth interleaver; the viewer has eight.
enum class OutputLayout { Apply, Viewer };
// `frequency` and `channelName` are what row 1 shows for DVB-T, DVB-C and DVB-S.
Frame OutputFrame(const LoadedConfigRecord& r, const QString& outputType, OutputLayout layout, float frequency,
                  const QString& channelName, const Context& c);

// One grid line per service ("[id] name - Decrypt - Position [n] - Parental
// [age]", LCN or "-"); a list whose first service id is 0 gives one line of
// "-". The apply dialog adds a Status column of "-".
std::vector<QStringList> ServiceLines(const std::vector<LoadedService>& services, bool hotelMode,
                                      bool parentalEnabled, int columns, const QString& lang);

}  // namespace configrows
