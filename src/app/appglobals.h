#pragma once
// What the foundation keeps for the run: the edition's brand, the locale, the
// data folders and the settings read from config.ini. The shared records
// (state/appstate.h) carry these groups as their first part.
#include <QString>
#include <array>
#include <cstdint>

#include "app/edition.h"
#include "app/languages.h"

// The edition's brand, set once at start-up by UseEdition.
using BrandGlobals = EditionBrand;

struct LocaleGlobals {
  QString LanguageCode;      // one of LanguageCodes() once the settings are read
  QString DecimalSeparator;  // of the system locale, read once
};

struct FolderGlobals {
  QString AppDataFolder;  // always ends in "/"
  QString ConfigFolder;
  QString ConfigIniPath;
  QString TransponderIniPath;
  QString TerrestrialIniPath;
  std::array<QString, kLanguageCount> HelpPdfPath;  // in the order of LanguageCodes(); "" when missing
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

struct AppGlobals : BrandGlobals, LocaleGlobals, FolderGlobals, SettingsGlobals {};
