#pragma once
// The unit's wire text and every INI file are 8-bit Windows-1252; Qt 6 has no
// built-in codec for it without ICU, so the 32 characters that differ from
// Latin-1 are mapped here.
#include <QByteArray>
#include <QString>

namespace cp1252 {
QString decode(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray encode(QStringView text);
}  // namespace cp1252
