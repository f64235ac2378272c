#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installCzechQtTranslations(QCoreApplication &application)
{
    auto translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_cs"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        qWarning("Qt's Czech translation (qtbase_cs.qm) is not installed");
        return false;
    }
    return application.installTranslator(translator);
}
