#pragma once
// The text report of the connected unit: identity, inputs, outputs, network
// information and the services each output carries, as the configurator sees
// them now. Built whole in memory from the records and the output service
// trees, in the current language and decimal separator, then written at once.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "configfiles/filetext.h"
#include "configfiles/servicefacts.h"
#include "services/servicetree.h"
#include "state/appstate.h"

// The report's lines without line ends. The frame lines are 80 columns; a
// roll-off code outside its list gives text 89 on the band line and the
// report goes on.
QStringList BuildReport(const AppState& s, const ServiceTrees& trees);
// Windows-1252, every line ended by CR LF, the last one included.
QByteArray ReportBytes(const QStringList& lines);

// Writes the report to `path` at once: an existing file is replaced only by a
// complete one. A failure shows the write box once and leaves the file as it was.
FileWriteResult WriteReportFile(const QString& path, const AppState& s, const ServiceTrees& trees);
