/*
 * Loads Qt's Polish texts into the running application.
 */
#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vorn::ui {

void installPolishTranslations()
{
    // Parented to the application because installTranslator takes no ownership and the translator
    // must outlive this call.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries names such as qtbase_pl_PL, then qtbase_pl.
    if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace vorn::ui
