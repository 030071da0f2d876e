// The user and password boxes' filter and the server's web page address.
#include <gtest/gtest.h>

#include "qtprinters.h"
#include "remote/remoterules.h"

namespace {

using namespace remoterules;

// Pasted blanks, commas and CR/LF are dropped while other punctuation passes; the single-character
// checks also reject NUL and U+00E8.
TEST(CredentialFilter, BlanksCommasAndLineEndsNeverGetIn) {
  EXPECT_EQ(InsertCredentialText("", 0, "tech user,1\r\n"), "techuser1");
  EXPECT_EQ(InsertCredentialText("", 0, "p@ss:w0rd!\u00A3"), "p@ss:w0rd!\u00A3");
  EXPECT_FALSE(IsCredentialCharacter(u' '));
  EXPECT_FALSE(IsCredentialCharacter(u','));
  EXPECT_FALSE(IsCredentialCharacter(u'\0'));
  EXPECT_FALSE(IsCredentialCharacter(u'\u00E8'));
}

TEST(CredentialFilter, FifteenCharactersCountedByTheFilterAlsoOnPaste) {
  // Twenty letters pasted into an empty box keep only the first fifteen.
  EXPECT_EQ(InsertCredentialText("", 0, "abcdefghijklmnopqrst"), "abcdefghijklmno");
  // Dropped characters do not use up room.
  EXPECT_EQ(InsertCredentialText("abcdefghij", 10, " , , 12345678"), "abcdefghij12345");
  // A full box ignores an insert, an insert position past the end appends, and an inner position
  // inserts there.
  EXPECT_EQ(InsertCredentialText("abcdefghijklmno", 3, "X"), "abcdefghijklmno");
  EXPECT_EQ(InsertCredentialText("abc", 1, "XY"), "aXYbc");
  EXPECT_EQ(InsertCredentialText("abc", 99, "Z"), "abcZ");
}

// A plain host name, an IPv4 address or an IPv6 address (in brackets) becomes an http root URL.
// Anything with a path, scheme, port, space, query, user, fragment, leading hyphen or only dots
// gives an empty string.
TEST(RegisterPage, OnlyAPlainHostOrAddressMakesAnAddress) {
  EXPECT_EQ(RegisterPageUrl("rms.tamsu.example"), "http://rms.tamsu.example/");
  EXPECT_EQ(RegisterPageUrl("192.168.1.20"), "http://192.168.1.20/");
  EXPECT_EQ(RegisterPageUrl("fe80::1"), "http://[fe80::1]/");
  for (const char* bad : {"", "host/path", "http://host", "a b", "host:80", "-bad.example", "host?x=1",
                          "user@host", "ex ample.com", "..", "host#frag"})
    EXPECT_EQ(RegisterPageUrl(QString::fromLatin1(bad)), "") << bad;
}

}  // namespace
