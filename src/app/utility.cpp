/*
 * Text shaping for unit replies, bit rotation, integer list handling, channel-name lookup, version
 * texts, locale texts and event-loop pauses. Each function stands alone: none keeps state between
 * calls apart from the lookup tables built on first use. GetLocaleString and
 * AbbreviatedLanguageName answer start-up's locale questions. The two pauses share one nested-loop
 * wait.
 */
#include "app/utility.h"

#include <QEventLoop>
#include <QHash>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <unordered_set>

QString PadLeftZeros(const QString& text, int16_t width) {
  // A width at or below the text's length returns the text unchanged, for example "7" at width 3
  // gives "007".
  if (text.size() >= width) return text;
  return QString(width - text.size(), u'0') + text;
}

QString StripToOk(const QString& reply) {
  // The match needs the trailing space, so "xxOK 12" gives "OK 12" while a reply ending in "OK"
  // stays whole.
  const qsizetype at = reply.indexOf(QLatin1String("OK "), 0, Qt::CaseInsensitive);
  return at < 0 ? reply : reply.mid(at);
}

QString TrimLeadingCrLf(const QString& reply) {
  qsizetype i = 0;
  while (i < reply.size() && (reply[i] == u'\r' || reply[i] == u'\n')) ++i;
  return reply.mid(i);
}

uint8_t RotateRightByte(uint8_t value, uint8_t count) {
  // The count is taken modulo 8, so counts 0, 8 or 16 return the value itself. For example, 0x81
  // rotated right by 1: 0x40 | 0x80 = 0xC0.
  const unsigned c = count % 8u;
  return static_cast<uint8_t>((value >> c) | (value << ((8u - c) % 8u)));
}

uint8_t RotateLeftByte(uint8_t value, uint8_t count) {
  const unsigned c = count % 8u;
  return static_cast<uint8_t>((value << c) | (value >> ((8u - c) % 8u)));
}

int32_t RotateLeftWord(int32_t value, uint8_t count) {
  // Only the low 16 bits take part, and the result is always 0..65535. For example, 0x8001 rotated
  // left by 1 gives 0x0003.
  auto v = static_cast<uint16_t>(value & 0xFFFF);
  const unsigned c = count % 16u;
  v = static_cast<uint16_t>((v << c) | (v >> ((16u - c) % 16u)));
  return v;
}

void SortLongArray(std::vector<int32_t>& values) {
  std::stable_sort(values.begin(), values.end());
}

void DistinctLongArray(std::vector<int32_t>& values) {
  // Keeps the first occurrence of each value in its original order: {3,1,3,2,1} becomes {3,1,2}.
  std::vector<int32_t> out;
  std::unordered_set<int32_t> seen;
  for (int32_t v : values)
    if (seen.insert(v).second) out.push_back(v);
  values = std::move(out);
}

QString FrequencyToChannelName(float mhz) {
  struct Band {
    float first;
    float step;
    int firstChannel;
    int lastChannel;
    char letter;
  };
  // A channel's centre is first + step × (channel − firstChannel), so 490.0 MHz gives 474 + 8 × 2,
  // "C23". Bands are tried in this order and the first exact match wins.
  static constexpr Band kBands[] = {
      {177.5f, 7.0f, 5, 12, 'C'},
      {233.5f, 7.0f, 11, 20, 'S'},
      {306.0f, 8.0f, 21, 41, 'S'},
      {474.0f, 8.0f, 21, 69, 'C'},
  };
  for (const Band& b : kBands) {
    for (int ch = b.firstChannel; ch <= b.lastChannel; ++ch) {
      const float centre = b.first + b.step * static_cast<float>(ch - b.firstChannel);
      // Floats are compared exactly, so 490.0 matches but 490.01 finds nothing.
      if (centre == mhz) return QChar(QLatin1Char(b.letter)) + QString::number(ch);
    }
  }
  return QString();
}

QString GetVersionString(int major, int minor, int revision) {
  const auto firstDigit = [](int n) { return QString::number(n).left(1); };
  // GetVersionString(6, 15, 3) gives "6.13": the whole major, then only the first digit of 15 and
  // of 3.
  return QString::number(major) + u'.' + firstDigit(minor) + firstDigit(revision);
}

QString GetVersionString() {
  return GetVersionString(CONFIGURATOR_VERSION_MAJOR, CONFIGURATOR_VERSION_MINOR,
                          CONFIGURATOR_VERSION_PATCH);
}

float VersionValue(const QString& version) {
  bool ok = false;
  // The C locale reads "6.15" the same under a comma-separator locale, while "6,15" fails and
  // counts as 0.
  const float v = QLocale::c().toFloat(version.trimmed(), &ok);
  return ok ? v : 0.0f;
}

bool VersionAtLeast(const QString& version, float gate) { return VersionValue(version) >= gate; }
bool VersionAbove(const QString& version, float gate) { return VersionValue(version) > gate; }

QString AbbreviatedLanguageName(const QString& localeName) {
  // The abbreviation is the language's two letters and a letter for the country.
  static const QHash<QString, QString> kKnown = {
      {"en_US", "ENU"}, {"en_GB", "ENG"}, {"en_AU", "ENA"}, {"en_CA", "ENC"}, {"en_IE", "ENI"},
      {"en_NZ", "ENZ"}, {"it_IT", "ITA"}, {"it_CH", "ITS"}, {"fr_FR", "FRA"}, {"fr_BE", "FRB"},
      {"fr_CA", "FRC"}, {"fr_CH", "FRS"}, {"fr_LU", "FRL"}, {"de_DE", "DEU"}, {"de_AT", "DEA"},
      {"de_CH", "DES"}, {"de_LU", "DEL"}, {"es_ES", "ESP"}, {"es_MX", "ESM"}, {"es_AR", "ESS"},
      {"C", "ENU"},
  };
  const auto it = kKnown.constFind(localeName);
  if (it != kKnown.constEnd()) return *it;
  // A name missing from the table falls back to its language's three-letter ISO 639-2/T code in
  // capitals. It is empty when Qt has no such code.
  const QLocale loc(localeName);
  const QString lang = QLocale::languageToCode(loc.language(), QLocale::ISO639Part2T).toUpper();
  return lang.size() == 3 ? lang : QString();
}

QString GetLocaleString(uint32_t localeId, uint32_t item) {
  // Only the system default locale is answered; any other locale id, or any other item, gives an
  // empty string.
  if (localeId != LOCALE_SYSTEM_DEFAULT) return QString();
  const QLocale loc = QLocale::system();
  switch (item) {
    case LOCALE_SABBREVLANGNAME:
      return AbbreviatedLanguageName(loc.name());
    case LOCALE_SDECIMAL:
      return loc.decimalPoint();
    default:
      return QString();
  }
}

void PauseMilliseconds(int32_t ms) {
  if (ms <= 0) return;
  // A nested loop woken by a timer keeps every timer and link event running
  // without spinning the processor; the timer runs on the monotonic clock.
  QEventLoop loop;
  // The timer's quit ends loop.exec() once the time is up.
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void PauseSeconds(int32_t seconds) {
  if (seconds <= 0) return;
  PauseMilliseconds(seconds * 1000);
}
