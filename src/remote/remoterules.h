#pragma once
// Pure rules of the remote-server dialog that its window applies: what the
// user and password boxes take, and the address of the server's web page.
#include <QString>

namespace remoterules {

// The characters the user and password boxes let through: no blank and no
// comma, so a typed name never splits the login line.
extern const QString kCredentialCharacters;
constexpr int kCredentialMaxLength = 15;

bool IsCredentialCharacter(QChar c);
// What a box holds after `typed` (a key or a paste) goes in at `position` of
// `current`: foreign characters dropped, then cut to the box's length.
QString InsertCredentialText(const QString& current, int position, const QString& typed);

// "http://" + host + "/" for a plain host name, an IPv4 address or an IPv6
// address; empty for anything else (a host with a path, a scheme, blanks ...).
QString RegisterPageUrl(const QString& serverHost);

}  // namespace remoterules
