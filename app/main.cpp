/*
 * Builds the application, applies the command line, and only then creates the window, whose logger
 * opens its file in the folder chosen there.
 */
#include "commandline.h"
#include "mainwindow.h"
#include "translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    installCzechQtTranslations(application);
    // showVersion() prints this name and version, so both precede applyCommandLine().
    application.setApplicationName(QStringLiteral("Marksel"));
    application.setApplicationVersion(QStringLiteral(MARKSEL_VERSION));
    application.setDesktopFileName(QStringLiteral("marksel"));
    if (!applyCommandLine(application))
        return 2;
    int result;
    {
        MainWindow window;
        window.show();
        result = application.exec();
    }
    return result;
}
