#include "commandline.h"
#include "mainwindow.h"
#include "translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Marksel"));
    QCoreApplication::setApplicationVersion(programVersion());
    // The options are read before the GUI exists, so that "--help" and
    // "--version" answer without a display (over ssh, in a script).
    {
        QCoreApplication options(argc, argv);
        installCzechQtTranslations(options);
        if (!applyCommandLine(options))
            return 2;
    }
    QApplication application(argc, argv);
    installCzechQtTranslations(application);
    QGuiApplication::setDesktopFileName(QStringLiteral("marksel"));
    int result;
    {
        MainWindow window;
        window.show();
        result = application.exec();
    }
    return result;
}
