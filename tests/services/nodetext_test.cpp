// Reading a routed service back from its node text, in English and Italian,
// inside and outside REMULTIPLEXER mode.
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "services/nodetext.h"

TEST(NodeText, PartsByLanguageAndMode) {
  const struct {
    const char* lc;
    bool remux;
    const char* text;
    const char* name;
    const char* lcn;  // nullptr: no LCN marker
    bool decrypt;
    const char* age;  // nullptr: no parental marker
  } table[] = {
      {"eng", false, "B - [1234] News 24 - on Channel [5] - Decrypt - New [4321] - Parental [18]", "News 24", "5", true,
       "18"},
      {"eng", true, "[77]News - Decrypt", "News - Decrypt", nullptr, true, nullptr},
      {"eng", false, "A - [77]News - Decrypt", "News", nullptr, true, nullptr},
      {"eng", true, "[1234] Alpha", "Alpha", nullptr, false, nullptr},
      {"eng", true, "[1234]Alpha - on Channel [ 12 ] - Parental [14]", "Alpha", "12", false, "14"},
      // Case is ignored in every search.
      {"eng", true, "[9]Beta - ON CHANNEL [3] - decrypt - PARENTAL [7]", "Beta", "3", true, "7"},
      // The words of the current language only.
      {"ita", true, "[5]Rai 1 - sul canale [1] - Decodifica - Parentale [14]", "Rai 1", "1", true, "14"},
      {"ita", true, "[5]Rai 1 - on Channel [1] - Decrypt - Parental [14]", "Rai 1 - on Channel [1] - Decrypt - Parental [14]",
       nullptr, false, nullptr},
      {"eng", true, "[5]Rai 1 - sul canale [1] - Decodifica - Parentale [14]", "Rai 1 - sul canale [1] - Decodifica - Parentale [14]",
       nullptr, false, nullptr},
      // A name holding the word reads as descrambled.
      {"eng", true, "[8]Decrypted Movies", "Decrypted Movies", nullptr, true, nullptr},
      // An id never reads as a channel: the marker is looked for after the first "]".
      {"eng", true, "[3]X", "X", nullptr, false, nullptr},
      {"eng", false, "[3]X", "X", nullptr, false, nullptr},
      // Without "]" the whole text is the name.
      {"eng", false, "Loose text - on Channel 4 - Decrypt", "Loose text - on Channel 4 - Decrypt", nullptr, true, nullptr},
      {"eng", true, "Loose text", "Loose text", nullptr, false, nullptr},
      {"eng", true, "", "", nullptr, false, nullptr},
      // Unclosed markers run to the end.
      {"eng", true, "[3]X - on Channel [12", "X", "12", false, nullptr},
      {"eng", true, "[3]X - Parental [1", "X - Parental [1", nullptr, false, "1"},
      // Values that no list entry holds are handed over as written.
      {"eng", true, "[3]X - on Channel [1500] - Parental [21]", "X", "1500", false, "21"},
  };
  for (const auto& row : table) {
    const NodeTextParts parts = ParseServiceNodeText(row.text, row.lc, row.remux);
    EXPECT_EQ(parts.Name, row.name) << row.text;
    EXPECT_EQ(parts.HasLcn, row.lcn != nullptr) << row.text;
    if (row.lcn) {
      EXPECT_EQ(parts.LcnText, row.lcn) << row.text;
    }
    EXPECT_EQ(parts.Decrypt, row.decrypt) << row.text;
    EXPECT_EQ(parts.HasAge, row.age != nullptr) << row.text;
    if (row.age) {
      EXPECT_EQ(parts.AgeText, row.age) << row.text;
    }
  }
}
