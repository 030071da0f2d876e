#pragma once
// Writing one channel's configuration file: the whole file built in memory
// from the records the unit reported and the output service tree, then put on
// disk at once.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "app/inifile.h"
#include "configfiles/filetext.h"
#include "configfiles/servicefacts.h"
#include "services/servicetree.h"
#include "state/appstate.h"

// Sections and keys in the file's order: table, parentalcontrol, input,
// output, service, the NIT sections of the unit's software, the CAM sections
// when a CAM serves the channel. Numbers are written in the C locale
// (frequencies "###0.##0" with "."), whatever the user's locale.
IniDocument BuildConfigDocument(const AppState& s, const ServiceTrees& trees, int16_t channel);
// The file's bytes: Windows-1252, CR LF.
QByteArray ConfigFileBytes(const AppState& s, const ServiceTrees& trees, int16_t channel);

// Writes channel's file to `path` through the atomic INI store: an existing
// file is replaced only by a complete one. A failure shows the write box once
// and leaves the file as it was.
FileWriteResult WriteConfigFile(const QString& path, const AppState& s, const ServiceTrees& trees,
                                int16_t channel);
