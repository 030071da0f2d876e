#include "app/toolkitlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "app/languages.h"

namespace {
// What was last asked of which application object: the translation's name,
// whether it loaded, and the translator installed (owned by that object).
struct InUse {
  QPointer<QCoreApplication> app;
  QString name;
  bool loaded = true;
  QPointer<QTranslator> translator;
};
InUse gInUse;
}  // namespace

QString ToolkitTranslationName(const QString& languageCode) {
  static const char* const names[kLanguageCount] = {"", "qtbase_it", "qtbase_fr", "qtbase_de", "qtbase_es"};
  const int index = LanguageIndex(languageCode);
  return index > 0 ? QString::fromLatin1(names[index]) : QString();
}

bool UseToolkitLanguage(const QString& languageCode) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  const QString name = ToolkitTranslationName(languageCode);
  // Every window refreshes its texts often; only a change of language loads.
  if (gInUse.app == app && gInUse.name == name) return gInUse.loaded;
  if (gInUse.translator) {
    QCoreApplication::removeTranslator(gInUse.translator);
    delete gInUse.translator;
  }
  gInUse = InUse{app, name, true, nullptr};
  if (name.isEmpty()) return true;
  auto* translator = new QTranslator(app);
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    gInUse.loaded = false;
    return false;
  }
  gInUse.translator = translator;
  return true;
}
