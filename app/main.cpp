#include "mainwindow.h"
#include "translations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    installCzechQtTranslations(application);
    int result;
    {
        MainWindow window;
        window.show();
        result = application.exec();
    }
    return result;
}
