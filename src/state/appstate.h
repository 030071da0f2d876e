#pragma once
// Everything the configurator knows, in one aggregate owned by the
// application and handed by reference to the engine, parsers and windows; a
// test makes a fresh one. Members keep the names the rest of the code uses.
#include <QString>
#include <array>
#include <cstdint>

#include "state/commandargs.h"
#include "state/devicerecords.h"
#include "state/engineglobals.h"
#include "state/loadedconfig.h"
#include "state/remoterecords.h"

struct BrandGlobals {
  int BrandRow = 1;
  QString BrandName, AppTitle, CompanyName, PartnerCompanyName, MakerName, WebAddress, WebAddress2;
  QString NoticeYear;
};

struct LocaleGlobals {
  QString LanguageCode;      // "eng", "ita", "fra", "deu", "esp" once the settings are read
  QString DecimalSeparator;  // of the system locale, read once
};

struct FolderGlobals {
  QString AppDataFolder;  // always ends in "/"
  QString ConfigFolder;
  QString ConfigIniPath;
  QString TransponderIniPath;
  QString TerrestrialIniPath;
  std::array<QString, 5> HelpPdfPath;  // eng, ita, fra, deu, esp; "" when missing
};

struct SettingsGlobals {
  int16_t SerialPort = 0;
  int16_t PollInterval = 0;  // ms between link ticks
  int16_t ReplyTimeout = 0;  // ms
  int16_t ShowLanguageWizard = 0;
  int16_t ShowSplash = 0;
  int16_t AdvancedMode = 0;
  QString ServerHost;
  int32_t ServerPort = 0;
  QString ServerUser;
  QString ServerPassword;  // in the clear in memory only
};

struct AppState : BrandGlobals,
                  LocaleGlobals,
                  FolderGlobals,
                  SettingsGlobals,
                  DeviceRecords,
                  RequestFlags,
                  ResultVariables,
                  DisplayFlags,
                  EngineGlobals,
                  CommandArguments,
                  RemoteRecords,
                  ConfigFileRecords {};
