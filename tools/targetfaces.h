#ifndef TARGETFACES_H
#define TARGETFACES_H

#include <QByteArray>
#include <QString>

#include <vector>

// One generated image: its file name under resources/images and its content.
struct GeneratedImage
{
    QString fileName;
    QByteArray content;
};

// The sixteen target faces of the result sheets and the list arrow, as SVG.
std::vector<GeneratedImage> targetFaceImages();

#endif // TARGETFACES_H
