#pragma once
// Everything the configurator knows, in one aggregate owned by the
// application and handed by reference to the engine, parsers and windows; a
// test makes a fresh one. Members keep the names the rest of the code uses.
#include "app/appglobals.h"
#include "state/commandargs.h"
#include "state/devicerecords.h"
#include "state/engineglobals.h"
#include "state/loadedconfig.h"
#include "state/remoterecords.h"

struct AppState : AppGlobals,
                  DeviceRecords,
                  RequestFlags,
                  ResultVariables,
                  DisplayFlags,
                  EngineGlobals,
                  CommandArguments,
                  RemoteRecords,
                  ConfigFileRecords {};
