/*
 * Wraps a parsed profile document with readers that convert values to numbers, flags, text and
 * number lists. Each reader writes its target only when the key is present and valid, so sections
 * can be applied over a base. It records the first failure prefixed with `where`. The Read*Section
 * functions each apply one part of a profile through a shared reader. They keep going after
 * errors, except where a list section stops at a bad entry, so ok() tells whether the whole
 * document was valid.
 */
#pragma once
// Reads typed values out of a profile document, collecting the first error.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/inifile.h"
#include "profile.h"

namespace unitsim {

class ProfileReader {
 public:
  // The document is held by reference and must outlive the reader; `where` prefixes every error
  // message.
  ProfileReader(const IniDocument& doc, QString where) : doc_(doc), where_(std::move(where)) {}

  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  const IniDocument& doc() const { return doc_; }
  void fail(const QString& section, const QString& key, const QString& what);

  std::optional<QString> raw(const QString& section, const QString& key) const { return doc_.value(section, key); }
  void text(const QString& section, const QString& key, QString& out) const;
  void flag(const QString& section, const QString& key, bool& out);

  // The value is range-checked as int64 and then cast to T unchecked, so lo..hi must fit in T.
  template <typename T>
  void number(const QString& section, const QString& key, T& out, int64_t lo, int64_t hi) {
    if (const auto v = raw(section, key)) {
      if (const auto n = readNumber(*v, lo, hi))
        out = static_cast<T>(*n);
      else
        fail(section, key, QStringLiteral("a number from %1 to %2").arg(lo).arg(hi));
    }
  }

  // A comma-separated list of numbers; base 16 for CA ids.
  std::optional<std::vector<int64_t>> numbers(const QString& section, const QString& key, int64_t lo, int64_t hi,
                                              int base = 10);

  // Static and error-free, for values the caller splits or validates itself, such as keys, list
  // parts and address octets.
  static std::optional<int64_t> readNumber(const QString& text, int64_t lo, int64_t hi, int base = 10);

 private:
  const IniDocument& doc_;
  QString where_;
  QString error_;
};

// The parts of a profile, applied over what is there.
void ReadUnitSection(ProfileReader& r, Profile& p);
void ReadInputSections(ProfileReader& r, Profile& p);
void ReadOutputSection(ProfileReader& r, Profile& p);
void ReadChannelSections(ProfileReader& r, Profile& p);
void ReadRoutesSection(ProfileReader& r, Profile& p);
void ReadCiSections(ProfileReader& r, Profile& p);

}  // namespace unitsim
