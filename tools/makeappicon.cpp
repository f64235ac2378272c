// Draws the program's icon, a target card with three shot holes, as the
// scalable marksel.svg, the 128 x 128 marksel.png and the Windows icon
// marksel.ico (16 to 256 pixels, for the executable and the installer).
// Usage: makeappicon OUTPUT_FOLDER

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

const QColor paper(246, 243, 234);
const QColor paperEdge(150, 140, 120);
const QColor ink(25, 25, 25);
const QColor hole(235, 235, 235);
const QColor holeEdge(200, 30, 30);

// Paints from back to front in a 128 x 128 coordinate system, so both writers must supply a
// surface of that size. The ring radii step by 8 from 52 down to 12, with the black disc's edge at
// 36 taking the place of one ring.
void drawIcon(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(paperEdge, 3));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(6, 6, 116, 116), 14, 14);

    const QPointF centre(64, 64);
    // Outer rings on the paper, then the black aiming mark with white rings.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 2));
    for (double radius : { 52.0, 44.0 })
        p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(centre, 36, 36);
    // Without this the white rings would be filled with ink again, each covering part of what lies
    // beneath.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(paper, 2));
    for (double radius : { 28.0, 20.0, 12.0 })
        p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawEllipse(centre, 4, 4);

    p.setPen(QPen(holeEdge, 3));
    p.setBrush(hole);
    for (const QPointF &shot : { QPointF(67, 60), QPointF(54, 72), QPointF(80, 79) })
        p.drawEllipse(shot, 7, 7);
}

bool writeSvg(const QString &path)
{
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(QSize(128, 128));
    // The view box equals the size, so one painter unit is one unit of the picture.
    generator.setViewBox(QRect(0, 0, 128, 128));
    generator.setTitle(QStringLiteral("Marksel"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    drawIcon(painter);
    return painter.end();
}

QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(size / 128.0, size / 128.0);
    drawIcon(painter);
    painter.end();
    return image;
}

bool writePng(const QString &path)
{
    return iconImage(128).save(path, "PNG");
}

// An ICO file holding one PNG per size (read by Windows since Vista): a
// six-byte header, a sixteen-byte entry per image, then the images.
bool writeIco(const QString &path)
{
    const int sizes[] = { 16, 24, 32, 48, 64, 256 };
    QList<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!iconImage(size).save(&buffer, "PNG"))
            return false;
        images << png;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * images.size();
    for (int i = 0; i < images.size(); ++i) {
        // A width or height of 256 is written as 0.
        const quint8 side = quint8(sizes[i] % 256);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(images[i].size()) << offset;
        offset += images[i].size();
    }
    for (const QByteArray &png : images)
        out.writeRawData(png.constData(), png.size());
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: makeappicon OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!writeSvg(folder.filePath(QStringLiteral("marksel.svg")))
        || !writePng(folder.filePath(QStringLiteral("marksel.png")))
        || !writeIco(folder.filePath(QStringLiteral("marksel.ico")))) {
        std::fprintf(stderr, "makeappicon: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
