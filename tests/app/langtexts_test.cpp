/*
 * Checks the text table read through GetLangString. Each of the 373 texts must exist without edge
 * blanks in all five languages. Codes other than the five read English, numbers outside 1..373
 * read empty, and a language's text n equals the English entry at that language's id offset. The
 * last suite pins the wording of particular texts.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/filehelpers.h"

namespace {
// The valid numbers run from 1 to 373; 0 and 374 are shown to be empty in the next test.
TEST(TextTable, EveryTextExistsInEveryLanguage) {
  const QStringList codes = {"eng", "ita", "fra", "deu", "esp"};
  for (const QString& code : codes) {
    for (int n = 1; n <= 373; ++n) {
      const QString t = GetLangString(code, n);
      EXPECT_FALSE(t.isEmpty()) << code.toStdString() << " " << n;
      EXPECT_EQ(t, t.trimmed()) << code.toStdString() << " " << n;
    }
  }
}

TEST(TextTable, LanguagesAreDistinctAndUnknownCodesReadEnglish) {
  EXPECT_EQ(GetLangString("eng", 354), "Hardware Error !!!");
  EXPECT_EQ(GetLangString("eng", 1), "Select Language");
  EXPECT_EQ(GetLangString("eng", 373), "Mode");
  // Codes that are not exactly one of the five read the English texts rather than empty ones. This
  // includes upper case, the empty string and made-up codes.
  EXPECT_EQ(GetLangString("ENG", 1), GetLangString("eng", 1));
  EXPECT_EQ(GetLangString("", 1), GetLangString("eng", 1));
  EXPECT_EQ(GetLangString("xyz", 167), "is already running");
  EXPECT_NE(GetLangString("ita", 1), GetLangString("eng", 1));
  EXPECT_NE(GetLangString("fra", 1), GetLangString("eng", 1));
  EXPECT_NE(GetLangString("deu", 1), GetLangString("eng", 1));
  EXPECT_NE(GetLangString("esp", 1), GetLangString("eng", 1));
  // Out-of-range numbers give an empty text even for English, so the fallback applies only to the
  // language code.
  EXPECT_TRUE(GetLangString("eng", 374).isEmpty());
  EXPECT_TRUE(GetLangString("eng", 0).isEmpty());
}

TEST(TextTable, IdsAreLanguageBasePlusNumber) {
  // Text n of a language has the id base + n: French text 1 is id 3001,
  // which the English base reaches with n = 2001.
  EXPECT_EQ(GetLangString("fra", 1), GetLangString("eng", 2001));
  EXPECT_EQ(GetLangString("esp", 373), GetLangString("eng", 4373));
  EXPECT_EQ(GetLangString("ita", 1), GetLangString("eng", 1001));
}
}  // namespace

namespace {
TEST(TextTable, WordingOfTheCorrectedTexts) {
  const struct {
    const char* code;
    int n;
    const char* text;
  } cases[] = {
      // The Italian wizard speaks to the user in one register.
      {"ita", 6, "Questa procedura guidata ti assisterà nella configurazione di"},
      {"ita", 7, "Vuoi procedere con la procedura guidata ?"},
      {"deu", 50, "Bereit"},
      {"deu", 117, "Tuner eingestellt"},
      {"deu", 121, "Kanal eingestellt"},
      {"deu", 218, "NIT übernommen"},
      {"fra", 15, "Appuyez sur le bouton \"Tune In\" pour régler le transpondeur satellite."},
      {"fra", 24, "Niveau du signal du transpondeur sélectionné."},
      {"fra", 25, "Qualité du signal du transpondeur sélectionné."},
      {"fra", 237, "Configuration de l'interface commune"},
  };
  // QString::fromUtf8 is needed because the expected literals hold accented characters as UTF-8
  // bytes.
  for (const auto& c : cases) EXPECT_EQ(GetLangString(c.code, c.n), QString::fromUtf8(c.text)) << c.code << " " << c.n;
}
}  // namespace
