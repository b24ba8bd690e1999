#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace pelodar {

// Registers the program's pictures (drawn at build time into the resource library
// pelodar_artwork) under ":/art/<name>.png". Call once before the first picture is loaded;
// calling again is harmless. The static library's registration would be dropped by the linker
// unless something refers to it: this call is that reference.
void InitArtwork();

// A picture of the program's artwork (":/art/<name>.png"); an empty transparent picture of
// the given size when the artwork does not have it.
QPixmap Art(const QString &name, QSize fallbackSize = {});

// Decodes the named pictures, in order, on a thread of its own while the window's thread does
// other work; Art takes each once, waiting for one still being decoded. Call after InitArtwork.
void PreloadArt(const QStringList &names);

// Maps the fonts the windows name ("MS Song", "Times New Roman") onto installed faces that
// have every Chinese character and tone-marked vowel, sets the interface font, and gives the
// scroll bars a thumb darker than their track.
void InstallLook();

} // namespace pelodar
