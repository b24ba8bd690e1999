// drawart: draws the program's pictures as PNG files.
//   drawart <output folder> <name>...       writes <name>.png for each name; the names must be
//                                           exactly the pictures drawart knows, so the build's
//                                           list and the drawings cannot drift apart
//   drawart --lesson-tabs <folder>          writes the lessons' tab strips 1.bmp, 2.bmp, 3.bmp
//   drawart --preview <art folder> <output folder>
//                                           writes contact sheets and mock-ups to look at
#include "datatools/artwork/painting.h"
#include "datatools/artwork/pictures.h"
#include "datatools/artwork/preview.h"

#include <QDir>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>

#include <cstdio>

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
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "drawart: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
