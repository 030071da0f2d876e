/*
 * Keeps the language codes and help document names as statics built on first use, and maps a code
 * to its column index.
 */
#include "app/languages.h"

#include <algorithm>

const std::array<QString, kLanguageCount>& LanguageCodes() {
  static const std::array<QString, kLanguageCount> codes = {
      QStringLiteral("eng"), QStringLiteral("ita"), QStringLiteral("fra"), QStringLiteral("deu"),
      QStringLiteral("esp")};
  return codes;
}

int LanguageIndex(const QString& code) {
  const auto& codes = LanguageCodes();
  // The comparison is exact, so "ENG" or " eng" gives -1.
  const auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

QString KnownLanguageOrEnglish(const QString& code) {
  return LanguageIndex(code) >= 0 ? code : LanguageCodes()[0];
}

QString HelpDocumentName(int index) {
  static const std::array<QString, kLanguageCount> names = {
      QStringLiteral("english.pdf"), QStringLiteral("italiano.pdf"), QStringLiteral("francais.pdf"),
      QStringLiteral("german.pdf"), QStringLiteral("spanish.pdf")};
  // Any index outside 0..kLanguageCount-1, including the -1 of an unknown code, gives an empty
  // name.
  return index >= 0 && index < kLanguageCount ? names[static_cast<size_t>(index)] : QString();
}
