#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace pelodar {

// Registers the program's pictures (drawn at build time into the resource library
// pelodar_artwork) under ":/art/<name>.pxl". Call once before the first picture is loaded;
// calling again is harmless. The static library's registration would be dropped by the linker
// unless something refers to it: this call is that reference.
void InitArtwork();

// A picture of the program's artwork; an empty transparent picture of the given size when the
// artwork does not have it.
QPixmap Art(const QString &name, QSize fallbackSize = {});

// The artwork's picture itself, or a null image when there is none.
QImage ArtImage(const QString &name);

// A picture in the artwork's packed form (drawn and packed by the build's drawart): "PXL1",
// width, height and QImage format as 32-bit little-endian numbers, then the rows as one LZ4
// block. A null image when the bytes are not exactly that.
QImage UnpackPicture(QByteArrayView packed);

// Maps the fonts the windows name ("MS Song", "Times New Roman") onto installed faces that
// have every Chinese character and tone-marked vowel, sets the interface font, and gives the
// scroll bars a thumb darker than their track.
void InstallLook();

} // namespace pelodar
