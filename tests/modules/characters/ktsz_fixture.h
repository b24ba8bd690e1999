#pragma once

#include "modules/characters/core/cardstrip.h"
#include "tests/support/tempfolder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace pelodar::test {

// Card n of a fixture category reads "词n,Word n,cí yǔ ".
inline QString FixtureCardLine(int number) { return QStringLiteral("词%1,Word %1,cí yǔ ").arg(number); }

// A small picture of one colour; the loaders tell the format from the bytes, so PNG serves for
// ".jpg".
inline QByteArray FixturePicture(const char *format = "PNG", QSize size = {12, 10},
                                 QColor colour = QColor(200, 120, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A category of count cards, each with its line and picture.
inline void WriteCategory(const TempProgramFolder &folder, const QString &category, int count)
{
    QString list;
    for (int n = 1; n <= count; ++n) {
        list += FixtureCardLine(n) + u"\r\n"_qs;
        folder.write(u"data/picture/%1/%1-%2.jpg"_qs.arg(category).arg(n), FixturePicture());
    }
    folder.write(u"data/picture/%1/%1-list.txt"_qs.arg(category), Utf16Le(list));
}

inline QString RemovePicture(const TempProgramFolder &folder, const QString &category, int number)
{
    const QString path = folder.path(u"data/picture/%1/%1-%2.jpg"_qs.arg(category).arg(number));
    QFile::remove(path);
    return path;
}

// The card numbers the strip's thumbnails were loaded from; 0 for a cleared slot.
inline std::array<int, CardPageState::kSlots> ThumbnailCards(const CardPageState &s)
{
    std::array<int, CardPageState::kSlots> cards{};
    for (int slot = 0; slot < CardPageState::kSlots; ++slot) {
        const QString &file = s.thumbnailFiles[slot];
        if (!file.isEmpty()) {
            cards[slot] = file.section(u'-', -1).section(u'.', 0, 0).toInt();
            if (s.thumbnails[slot].isNull())
                cards[slot] = -1; // named but not loaded
        }
    }
    return cards;
}

} // namespace pelodar::test
