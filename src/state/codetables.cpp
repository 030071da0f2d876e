/*
 * Turns the unit's numeric codes into display text and builds the drop-down items whose positions
 * are those codes. Plain lists are indexed through one bounds-checked lookup. Most text functions
 * fall back to the language's None text, but a few return nothing or a fixed string instead. Texts
 * that differ by language are fetched by number through GetLangString.
 */
#include "state/codetables.h"

#include <QStringList>
#include <algorithm>
#include <span>

#include "app/filehelpers.h"
#include "app/utility.h"
#include "state/lnboscillator.h"

namespace codes {
namespace {

constexpr int kTextNone = 89;
constexpr int kTextEnabled = 61;
constexpr int kTextDisabled = 77;

// The code lists share their wording across languages, so they are plain
// Latin-1 literals looked up by index.
constexpr const char* kDiseqc[] = {"OFF", "A", "B", "C", "D"};
constexpr const char* kBandwidth[] = {"8 MHz", "7 MHz", "6 MHz", "5 MHz"};
constexpr const char* kCodeRate[] = {"1/2", "2/3", "3/4", "5/6", "7/8", "3/5", "4/5", "1/3", "2/5"};
constexpr const char* kTerrestrialMapping[] = {"QPSK", "16QAM", "64QAM", "256QAM"};
constexpr const char* kCableMapping[] = {"16QAM", "32QAM", "64QAM", "128QAM", "256QAM"};
constexpr const char* kMode[] = {"2K", "8K", "4K", "1K", "16K", "32K"};
constexpr const char* kGuard[] = {"1/32", "1/16", "1/8", "1/4", "1/128", "19/128", "19/256"};
constexpr int kCableRolloff[] = {12, 15, 18};
constexpr int kSatelliteRolloff[] = {20, 25, 35};
constexpr std::size_t kSatelliteCodeRates = 5;

// Rejects negative codes as well as codes past the end, so a stray byte never indexes outside the
// list.
std::optional<QString> lookup(std::span<const char* const> list, int code) {
  if (code < 0 || static_cast<std::size_t>(code) >= list.size()) return std::nullopt;
  return QString::fromLatin1(list[static_cast<std::size_t>(code)]);
}

// A count of 0 or less, or one larger than the list, gives the whole list. For example, count 5 on
// the nine code rates gives "1/2" through "5/6".
QStringList items(std::span<const char* const> list, int count) {
  const std::size_t n = count > 0 ? std::min(static_cast<std::size_t>(count), list.size()) : list.size();
  QStringList out;
  out.reserve(static_cast<qsizetype>(n));
  for (std::size_t k = 0; k < n; ++k) out << QString::fromLatin1(list[k]);
  return out;
}

QString lookupOrNone(std::span<const char* const> list, int code, const QString& lang) {
  auto text = lookup(list, code);
  return text ? *text : NoneText(lang);
}

}  // namespace

QString NoneText(const QString& lang) { return GetLangString(lang, kTextNone); }

QString EnabledText(bool enabled, const QString& lang) {
  return GetLangString(lang, enabled ? kTextEnabled : kTextDisabled);
}

QString PolarizationText(int code, const QString& lang) {
  switch (code) {
    case 0: return GetLangString(lang, 64);
    case 1: return GetLangString(lang, 63);
    // Any code other than 0 or 1 falls into this branch, not only 2.
    default: return GetLangString(lang, 65);
  }
}

// Only bit 0 counts, so a tone byte of 0x21 reads as enabled.
QString ToneText(uint8_t tone, const QString& lang) { return EnabledText((tone & 1) != 0, lang); }

std::optional<QString> OscillatorText(int code) {
  const auto oscillator = LnbOscillatorOfCode(code);
  // Returns nothing rather than None text, so the caller's row keeps its old text.
  if (!oscillator) return std::nullopt;
  return LnbOscillatorText(*oscillator);
}

QString DiseqcText(uint8_t tone) {
  // The mask allows ports 0..7, but only 0..4 have names, so 5..7 fall back to "OFF".
  const int port = RotateRightByte(tone, 4) & 7;
  return lookup(kDiseqc, port).value_or(QStringLiteral("OFF"));
}

QString BandwidthText(int code, const QString& lang) { return lookupOrNone(kBandwidth, code, lang); }

QString CodeRateText(int code, const QString& lang) { return lookupOrNone(kCodeRate, code, lang); }

QString SatelliteCodeRateText(int code, const QString& lang) {
  // Restricts the shared rate list to its first five entries, so code 5 ("3/5") shows None text
  // here but not in CodeRateText.
  return lookupOrNone(std::span(kCodeRate).first(kSatelliteCodeRates), code, lang);
}

QString TerrestrialMappingText(int code, const QString& lang) {
  return lookupOrNone(kTerrestrialMapping, code, lang);
}

QString CableMappingText(int code, const QString& lang) { return lookupOrNone(kCableMapping, code, lang); }

QString TransmissionModeText(int code, const QString& lang) { return lookupOrNone(kMode, code, lang); }

QString GuardIntervalText(int code, const QString& lang) { return lookupOrNone(kGuard, code, lang); }

std::optional<int> RolloffHundredths(RolloffList list, int code) {
  const std::span<const int> values = list == RolloffList::Cable ? std::span<const int>(kCableRolloff)
                                                                 : std::span<const int>(kSatelliteRolloff);
  // Same bounds rule as lookup, applied to integer tables.
  if (code < 0 || static_cast<std::size_t>(code) >= values.size()) return std::nullopt;
  return values[static_cast<std::size_t>(code)];
}

QString RolloffText(RolloffList list, int code, const QString& lang, const QString& decimalSeparator) {
  const std::optional<int> hundredths = RolloffHundredths(list, code);
  if (!hundredths) return NoneText(lang);
  // An empty separator falls back to ".". For example, satellite code 2 with "," gives 35
  // hundredths, shown as "0,35".
  const QString separator = decimalSeparator.isEmpty() ? QStringLiteral(".") : decimalSeparator;
  return QStringLiteral("0") + separator + PadLeftZeros(QString::number(*hundredths), 2);
}

QStringList BandwidthItems() { return items(kBandwidth, 0); }
QStringList CodeRateItems(int count) { return items(kCodeRate, count); }
QStringList TerrestrialMappingItems(int count) { return items(kTerrestrialMapping, count); }
QStringList CableMappingItems() { return items(kCableMapping, 0); }
QStringList TransmissionModeItems(int count) { return items(kMode, count); }
QStringList GuardIntervalItems(int count) { return items(kGuard, count); }
QStringList DiseqcItems() { return items(kDiseqc, 0); }

QStringList RolloffItems(RolloffList list, const QString& decimalSeparator) {
  QStringList out;
  // Stops at the first code without a value, so the list follows the table's length. The empty
  // language never matters because every code reached here is valid.
  for (int code = 0; RolloffHundredths(list, code); ++code)
    out << RolloffText(list, code, QString(), decimalSeparator);
  return out;
}

QString InputCellIdText(int32_t cellId, const QString& lang) {
  // Zero is the only disabled value; for example, 1234 gives the enabled text followed by " -
  // 1234".
  if (cellId == 0) return EnabledText(false, lang);
  return EnabledText(true, lang) + QStringLiteral(" - ") + QString::number(cellId);
}

QString OutputCellIdText(uint8_t status, int32_t value, const QString& lang) {
  // The status alone chooses enabled or disabled, and the value is printed only when enabled.
  if (status == 0) return EnabledText(false, lang);
  return EnabledText(true, lang) + QStringLiteral(" - ") + QString::number(value);
}

QString PacketSizeText(int16_t bytes) {
  if (bytes == 0) return QStringLiteral("N.D.");
  return QString::number(bytes) + QStringLiteral(" bytes");
}

QString MacAddressText(const std::array<int16_t, 6>& mac) {
  QStringList parts;
  parts.reserve(6);
  // A 16-bit element shows as the unit would print it, all four digits when
  // it does not fit a byte.
  for (int16_t e : mac) {
    // The cast makes a negative element print as four hex digits, so -1 shows as "FFFF". An
    // element of 10 shows as "0A".
    parts << PadLeftZeros(QString::number(static_cast<uint16_t>(e), 16).toUpper(), 2);
  }
  return parts.join(u':');
}

QString Ipv4Text(const std::array<int16_t, 4>& address) {
  QStringList parts;
  parts.reserve(4);
  for (int16_t e : address) parts << QString::number(e);
  return parts.join(u'.');
}

QString IpOutputModeText(uint8_t mode) {
  return mode != 0 ? QStringLiteral("UDP") : QStringLiteral("RTP");
}

}  // namespace codes
