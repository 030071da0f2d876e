#pragma once
// Small procedures shared across the configurator: protocol text shaping, bit
// rotation, number lists, channel names, version and locale texts, pauses.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

QString PadLeftZeros(const QString& text, int16_t width);
// The reply from its first "OK " (any letter case) on; unchanged when none.
QString StripToOk(const QString& reply);
QString TrimLeadingCrLf(const QString& reply);

uint8_t RotateRightByte(uint8_t value, uint8_t count);
// Rotates the 16-bit pattern held in value (0..65535).
int32_t RotateLeftWord(int32_t value, uint8_t count);
// Used on the tone byte of the DiSEqC switch, and when renumbering the adapter.
uint8_t RotateLeftByte(uint8_t value, uint8_t count);

template <typename C>
bool IsArrayDimensioned(const C& array) {
  return !array.empty();
}

void SortLongArray(std::vector<int32_t>& values);
void DistinctLongArray(std::vector<int32_t>& values);

// Exact-match terrestrial channel name of a centre frequency in MHz, "" when none.
QString FrequencyToChannelName(float mhz);

// The configurator's own version: major, ".", first digit of minor and of revision.
QString GetVersionString();
QString GetVersionString(int major, int minor, int revision);

// Version texts ("6.15") compared as 32-bit floats read with "." as decimal
// point, whatever the locale's separator; an unreadable text counts as 0.
float VersionValue(const QString& version);
bool VersionAtLeast(const QString& version, float gate);  // reaches the gate
bool VersionAbove(const QString& version, float gate);    // exceeds the gate

// The locale items start-up asks for.
constexpr uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr uint32_t LOCALE_SABBREVLANGNAME = 0x0003;
constexpr uint32_t LOCALE_SDECIMAL = 0x000E;
QString GetLocaleString(uint32_t localeId, uint32_t item);
// The three-letter abbreviation of a locale name such as "en_US" ("ENU"), as
// the configurator's language choice expects it.
QString AbbreviatedLanguageName(const QString& localeName);

// Waits with the event loop running, on a monotonic clock. 0 or less returns at once.
void PauseSeconds(int32_t seconds);
void PauseMilliseconds(int32_t ms);
