/*
 * Shared helpers for the pinyin tests: an in-memory bitmap, and placeholder recordings written
 * into a temporary program folder.
 */
#pragma once

#include "seams/fakes/fakeseams.h"
#include "tests/support/application.h"
#include "tests/support/tempfolder.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

namespace pelodar::test {

// Encodes an 8×6 white image as BMP bytes. Tests use it when no real picture is at hand, and cut
// bytes from it to make a damaged file.
inline QByteArray BmpBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Empty recordings: the fake player opens any file that exists.
inline void WriteRecordings(const TempProgramFolder &folder, const QStringList &names)
{
    // Each name becomes data/mp3/<name>.mp3.
    for (const QString &name : names)
        folder.write(QStringLiteral("data/mp3/") + name + QStringLiteral(".mp3"), "x");
}

} // namespace pelodar::test
