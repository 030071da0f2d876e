#pragma once
// Numbers as the user reads them: the unit's patterns of optional (#) and
// required (0) digits, no grouping, and the locale's decimal separator.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace codes {

inline constexpr QStringView kFrequencyPattern = u"###0.##0";  // MHz
inline constexpr QStringView kBitratePattern = u"##0.##0";     // Mbit/s
inline constexpr QStringView kBandPattern = u"##0.#0";         // MHz

// `value` written with `pattern`: only "#", "0" and one "." count. Rounded half
// away from zero to as many decimals as the pattern has places after the
// point; places up to the last "0" after the point are always written, "#"
// places after it only when not zero; integer digits are never cut, and "0"
// places before the point pad with zeros. An empty separator counts as ".".
// A value that is not a number is written as such ("nan", "inf").
QString FormatVarPattern(double value, QStringView pattern, const QString& decimalSeparator);
// The same for a 32-bit float, from the shortest decimal text that reads back
// as that float, so 474.166f rounds as 474.166 and not as 474.16598...
QString FormatVarPatternSingle(float value, QStringView pattern, const QString& decimalSeparator);

// The shortest decimal text of a 32-bit float, at most seven significant
// digits, no exponent, a leading "-" when negative.
QString ShortestSingleText(float value, const QString& decimalSeparator);

// "474.166 MHz" style, with "[name] " in front when the channel name is not empty.
QString FrequencyText(const QString& channelName, float mhz, const QString& decimalSeparator);
// bit/s shown as "38.500 Mbps".
QString BitrateText(int32_t bitsPerSecond, const QString& decimalSeparator);
// The band a carrier occupies: (1 + roll-off) x symbol rate, shown as
// "21.60 MHz". The roll-off comes in hundredths (35 for 0.35) so that the
// product is exact and rounds as decimals do.
QString OccupiedBandText(int32_t symbolRateKsym, int rolloffHundredths,
                         const QString& decimalSeparator);

}  // namespace codes
