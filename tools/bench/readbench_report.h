#pragma once
// The benchmark's printed results.
#include <QList>
#include <QString>

#include "readbench_run.h"

namespace readbench {

// Bytes a second on a serial line of this rate (10 bits a byte); the link's
// own rate when the unit is not paced.
double WireBytesPerSecond(int baud);

// "read: X.XXX s  wire bound: Y.YYY s  (N bytes)  ratio Z.ZZ"
QString SummaryLine(const RunResult& r, int baud);

// Min and median over the completed runs.
QString StatisticsLines(const QList<RunResult>& runs, int baud);

// Where the time of one read went: on the wire, waiting for a tick, between
// commands; and per command word.
QString Breakdown(const RunResult& r, int baud);

// Every command in order with its times, in milliseconds from the port's opening.
QString Trace(const RunResult& r);

}  // namespace readbench
