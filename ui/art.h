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

// The installed face that draws a face the windows name: "MS Song" (in any case) and "Times New
// Roman" become faces with every Chinese character and tone-marked vowel; other names stay.
// Pages name the installed face rather than leaving it to a font substitution, because a
// substituted family makes the font database sort fallback faces for every script up front,
// where one installed family does so only for a character it lacks.
QString Face(const QString &windowsName);

// Glyphs up to 48 pixels are kept as pictures once drawn; larger ones are drawn from their
// outlines, so that the HSK page's 53-pixel words do not keep a picture of every character the
// list ever showed (3 MB over the list). Called before the application object is made.
void LimitGlyphPictures();

// Sets the interface font and gives the scroll bars a thumb darker than their track.
void InstallLook();

// Makes the faces in the program folder's "fonts" known: the Song face cut to the characters
// of the study lists. Called before the first text is laid out, because a face made known
// later has the font database find every installed font and load every face in use again.
void InstallProgramFaces();
// That Song face's family, or empty when the program folder has none.
QString ProgramSongFace();

} // namespace pelodar
