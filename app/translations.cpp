#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

QStringList qtTranslationFolders()
{
    // The program's own folder comes first: an installed Windows program and
    // a copy on a USB stick carry the files there. Qt's own folder is the
    // system's on Linux; a static Qt names its build prefix, which means
    // nothing on the machine it runs on (and another drive after --folder).
    QStringList folders { QCoreApplication::applicationDirPath()
                          + QStringLiteral("/translations") };
#ifndef Q_OS_WIN
    folders << QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    return folders;
}

bool installCzechQtTranslations(QCoreApplication &application)
{
    auto translator = new QTranslator(&application);
    bool loaded = false;
    for (const QString &folder : qtTranslationFolders()) {
        if ((loaded = translator->load(QStringLiteral("qtbase_cs"), folder)))
            break;
    }
    if (!loaded) {
        delete translator;
        qWarning("Qt's Czech translation (qtbase_cs.qm) is not installed");
        return false;
    }
    // Month and day names of Qt's widgets (the calendar of the competition
    // date, the file dialogs) follow the default locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    return application.installTranslator(translator);
}
