// drawart: draws the program's pictures as PNG files, and packs them for the program.
//   drawart <output folder> <name>...       writes <name>.png and <name>.pxl for each name; the
//                                           names must be exactly the pictures drawart knows, so
//                                           the build's list and the drawings cannot drift apart
//   drawart --lesson-tabs <folder>          writes the lessons' tab strips 1.bmp, 2.bmp, 3.bmp
//   drawart --preview <art folder> <output folder>
//                                           writes contact sheets and mock-ups to look at
#include "datatools/artwork/painting.h"
#include "datatools/artwork/pictures.h"
#include "datatools/artwork/preview.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <lz4.h>
#include <lz4hc.h>

namespace {

// The form the program reads its pictures in ("<name>.pxl"): "PXL1", then width, height and
// QImage format as 32-bit little-endian numbers, then the pixel rows as one LZ4 block. Decoding
// PNG costs the program's start-up about 80 instructions a pixel, LZ4 about one. The pixels are
// those of the PNG, in the format a pixmap made from it has, so both look exactly alike.
bool savePacked(const QString &pngPath, const QString &path)
{
    QImage image(pngPath);
    if (image.isNull())
        return false;
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const auto rawSize = static_cast<int>(image.sizeInBytes());
    QByteArray packed(16 + LZ4_compressBound(rawSize), Qt::Uninitialized);
    std::memcpy(packed.data(), "PXL1", 4);
    qToLittleEndian<quint32>(image.width(), packed.data() + 4);
    qToLittleEndian<quint32>(image.height(), packed.data() + 8);
    qToLittleEndian<quint32>(image.format(), packed.data() + 12);
    const int size = LZ4_compress_HC(reinterpret_cast<const char *>(image.constBits()), packed.data() + 16,
                                     rawSize, static_cast<int>(packed.size()) - 16, LZ4HC_CLEVEL_MAX);
    if (size <= 0)
        return false;
    packed.truncate(16 + size);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(packed) == packed.size() && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen, so the build needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    using namespace pelodar::art;

    if (!uiFontAvailable()) {
        std::fprintf(stderr, "drawart: the font Noto Sans CJK SC is missing (package fonts-noto-cjk)\n");
        return 1;
    }
    if (args.size() == 3 && args[0] == "--preview")
        return writePreviews(args[1], args[2]) ? 0 : 1;
    if (args.size() == 2 && args[0] == "--lesson-tabs") {
        QDir().mkpath(args[1]);
        for (const Picture &picture : lessonTabPictures()) {
            const QString path = QDir(args[1]).filePath(picture.name + ".bmp");
            if (!picture.draw().convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
                std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        return 0;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: drawart <output folder> <name>... | drawart --preview <art> <out>\n");
        return 2;
    }

    const QDir out(args[0]);
    const QSet<QString> wanted(args.begin() + 1, args.end());
    QSet<QString> known;
    for (const Picture &picture : allPictures())
        known.insert(picture.name);
    QStringList unknown = (wanted - known).values(), unlisted = (known - wanted).values();
    unknown.sort();
    unlisted.sort();
    for (const QString &name : unknown)
        std::fprintf(stderr, "drawart: no picture named %s\n", qPrintable(name));
    for (const QString &name : unlisted)
        std::fprintf(stderr, "drawart: picture %s is not in the build's list\n", qPrintable(name));
    if (!unknown.isEmpty() || !unlisted.isEmpty())
        return 2;

    QDir().mkpath(out.path());
    for (const Picture &picture : allPictures()) {
        const QImage image = picture.draw();
        if (image.size() != picture.size) {
            std::fprintf(stderr, "drawart: %s came out %dx%d\n", qPrintable(picture.name), image.width(),
                         image.height());
            return 1;
        }
        const QString path = out.filePath(picture.name + ".png");
        const QString packed = out.filePath(picture.name + ".pxl");
        if (!image.save(path, "PNG") || !savePacked(path, packed)) {
            std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
