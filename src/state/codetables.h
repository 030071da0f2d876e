#pragma once
// The unit's codes as the user reads them. A code outside its list gives
// text 89 ("None") unless the function says otherwise.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace codes {

// Text 89, the fallback of the code lists.
QString NoneText(const QString& lang);
// Text 61 ("Enabled") or text 77 ("Disabled").
QString EnabledText(bool enabled, const QString& lang);

// LNB supply: 0 vertical / 13 V, 1 horizontal / 18 V, 2 none; anything else
// counts as no LNB power.
QString PolarizationText(int code, const QString& lang);
// Bit 0 of the tone byte: the 22 kHz tone.
QString ToneText(uint8_t tone, const QString& lang);
// LNB local oscillator; nothing for a code outside the list, so the row keeps
// what it shows.
std::optional<QString> OscillatorText(int code);
// Bits 4-6 of the tone byte: the DiSEqC port, "OFF" or "A".."D"; any other
// value is "OFF".
QString DiseqcText(uint8_t tone);

// Channel bandwidth of a terrestrial input or a DVB-T output: "8 MHz".."5 MHz".
QString BandwidthText(int code, const QString& lang);
// Code rate of a terrestrial input or a DVB-T output: nine rates.
QString CodeRateText(int code, const QString& lang);
// Code rate of a DVB-S output: the first five rates only.
QString SatelliteCodeRateText(int code, const QString& lang);
// Constellation of a terrestrial input or a DVB-T output: QPSK to 256QAM.
QString TerrestrialMappingText(int code, const QString& lang);
// Constellation of a DVB-C output: 16QAM to 256QAM.
QString CableMappingText(int code, const QString& lang);
// FFT size: "2K", "8K", "4K", "1K", "16K", "32K".
QString TransmissionModeText(int code, const QString& lang);
// Guard interval: "1/32" .. "19/256".
QString GuardIntervalText(int code, const QString& lang);

enum class RolloffList { Cable, Satellite };
// The roll-off of a code in hundredths (DVB-C 12, 15, 18; DVB-S 20, 25, 35);
// nothing for a code outside the list.
std::optional<int> RolloffHundredths(RolloffList list, int code);
// "0.35" with the locale's separator, or text 89.
QString RolloffText(RolloffList list, int code, const QString& lang, const QString& decimalSeparator);

// The items the dialogs' drop-down lists show; an item's position is its code.
// count keeps the first items of a list the unit knows more of than a dialog
// offers (0 or beyond the list: all of it).
QStringList BandwidthItems();
QStringList CodeRateItems(int count = 0);
QStringList TerrestrialMappingItems(int count = 0);
QStringList CableMappingItems();
QStringList TransmissionModeItems(int count = 0);
QStringList GuardIntervalItems(int count = 0);
// "OFF", "A".."D": the DiSEqC ports 0..4.
QStringList DiseqcItems();
// "0.12" .. with the locale's separator.
QStringList RolloffItems(RolloffList list, const QString& decimalSeparator);

// Cell id of a terrestrial input: "Enabled - 1234", or "Disabled" for 0.
QString InputCellIdText(int32_t cellId, const QString& lang);
// Cell id of a DVB-T output: by its status, whatever the value.
QString OutputCellIdText(uint8_t status, int32_t value, const QString& lang);
// ASI packet size: "188 bytes", "N.D." when not reported (0).
QString PacketSizeText(int16_t bytes);
// "00:0A:35:01:02:03".
QString MacAddressText(const std::array<int16_t, 6>& mac);
// "192.168.1.10".
QString Ipv4Text(const std::array<int16_t, 4>& address);
// Transport of an IP output: "UDP" for non-zero, else "RTP".
QString IpOutputModeText(uint8_t mode);

}  // namespace codes
