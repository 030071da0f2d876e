#pragma once
#include <QString>

// The position part of an output tree node key: from its first "P" (upper
// case only) to the end, "" when the key has none.
QString GetKeyFromP(const QString& key);
