#pragma once
// Qt's own texts (the standard buttons of the message boxes, the file
// picker's captions and buttons) in the language the configurator shows,
// from the translations that come with the Qt installation.
#include <QString>

// The base name of Qt's translation for a language code ("qtbase_de" for
// "deu"); empty for English, which Qt speaks by itself, and for any code that
// is not one of the five.
QString ToolkitTranslationName(const QString& languageCode);

// Puts Qt's own texts into the language of the code; English, or any other
// code, gives Qt's own English back. A language already in use costs nothing.
// False when the language's translation could not be loaded: Qt's texts are
// then English.
bool UseToolkitLanguage(const QString& languageCode);
