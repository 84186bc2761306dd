/*
 * Keeps one translator for Qt's own texts and swaps its contents when the language changes; any
 * language but English loads the French texts.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tolvex {

bool use_qt_translations(Language language) {
    // Static because the application keeps only a pointer to an installed translator.
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    if (language == Language::English) return true;
    if (!translator.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace tolvex
