#pragma once
// The five languages of the text table, in the order of its columns: English,
// Italian, French, German, Spanish. The language wizard's flags, the Language
// menu, the help documents and the text lookup all follow this order.
#include <QString>
#include <array>

inline constexpr int kLanguageCount = 5;

// "eng", "ita", "fra", "deu", "esp".
const std::array<QString, kLanguageCount>& LanguageCodes();
// The place of a code in that order (compared exactly); -1 for any other text.
int LanguageIndex(const QString& code);
// The code when it is one of the five, else "eng".
QString KnownLanguageOrEnglish(const QString& code);
// The help document of language index 0..4 ("english.pdf" ... "spanish.pdf");
// "" for any other index.
QString HelpDocumentName(int index);
