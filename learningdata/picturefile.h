#pragma once

#include <QByteArray>
#include <QString>

namespace pelodar {

// The bytes of a picture file of the data folder. Opening errors name the path as for every
// other file; a BMP whose pixel rows end before the last one, or a JPEG cut before its end
// marker, raises AppError naming the path, since the decoders would show the missing part
// black or grey without a word.
QByteArray ReadPictureFile(const QString &path);

// False when the bytes are a BMP or JPEG file that ends too early; other bytes are not judged.
bool PictureComplete(const QByteArray &bytes);

} // namespace pelodar
