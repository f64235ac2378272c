// Writes the target faces and the list arrow of the result sheets as SVG
// files. Usage: makefaces OUTPUT_FOLDER

#include "targetfaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: makefaces OUTPUT_FOLDER\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const GeneratedImage &image : targetFaceImages()) {
        QFile file(folder.filePath(image.fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(image.content) != image.content.size()
            || !file.flush()) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
