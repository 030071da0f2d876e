/*
 * Checks languages.h. LanguageCodes lists the five codes in the text table's order, and
 * LanguageIndex gives a code's place or -1. KnownLanguageOrEnglish maps every other text to "eng",
 * and HelpDocumentName names each place's PDF. Matching is exact: other case, a leading blank or
 * near misses such as "enu" or "de" are no language.
 */
#include <gtest/gtest.h>

#include "app/filehelpers.h"
#include "app/languages.h"

namespace {

TEST(Languages, TheFiveCodesInTheTextTablesOrder) {
  const auto& codes = LanguageCodes();
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_EQ(codes[0], "eng");
  EXPECT_EQ(codes[1], "ita");
  EXPECT_EQ(codes[2], "fra");
  EXPECT_EQ(codes[3], "deu");
  EXPECT_EQ(codes[4], "esp");
  // Text n of the language at place k is entry (k + 1) * 1000 + n of the table.
  for (int k = 0; k < kLanguageCount; ++k) {
    EXPECT_EQ(LanguageIndex(codes[static_cast<size_t>(k)]), k);
    // For k = 2 ("fra") this compares French text 1 with English entry 2001.
    EXPECT_EQ(GetLangString(codes[static_cast<size_t>(k)], 1), GetLangString("eng", k * 1000 + 1)) << k;
  }
}

TEST(Languages, OtherTextsAreNoLanguageAndReadAsEnglish) {
  const struct {
    const char* code;
    int index;
    const char* known;
  } cases[] = {
      {"deu", 3, "deu"}, {"esp", 4, "esp"}, {"ENG", -1, "eng"}, {"Ita", -1, "eng"},
      {"enu", -1, "eng"}, {"", -1, "eng"},   {" fra", -1, "eng"}, {"de", -1, "eng"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageIndex(QString::fromLatin1(c.code)), c.index) << c.code;
    EXPECT_EQ(KnownLanguageOrEnglish(QString::fromLatin1(c.code)), c.known) << c.code;
  }
}

TEST(Languages, HelpDocumentOfEachLanguage) {
  const char* expected[] = {"english.pdf", "italiano.pdf", "francais.pdf", "german.pdf", "spanish.pdf"};
  for (int k = 0; k < kLanguageCount; ++k) EXPECT_EQ(HelpDocumentName(k), expected[k]) << k;
  // Places below 0 or at kLanguageCount and beyond give an empty name.
  EXPECT_TRUE(HelpDocumentName(-1).isEmpty());
  EXPECT_TRUE(HelpDocumentName(kLanguageCount).isEmpty());
}

}  // namespace
