#pragma once
// Protection of the remote-server password kept in config.ini: an
// authenticated secret box under a per-user key file (mode 0600), so the file
// never holds the password in the clear and another user's file does not open.
#include <QString>
#include <optional>

namespace secretstore {
// $XDG_CONFIG_HOME/configurator/secret.key
QString keyFilePath();
// The protected text; empty when no key could be made or read.
QString protect(const QString& clear);
// The clear text, or nullopt when the value is not a box this user's key opens.
std::optional<QString> unprotect(const QString& stored);
}  // namespace secretstore
