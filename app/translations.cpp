#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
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
    // Month and day names of Qt's widgets (the calendar of the competition
    // date, the file dialogs) follow the default locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    return application.installTranslator(translator);
}
