#pragma once

#include <QList>
#include <QString>

namespace pelodar {

// One line of a help file's table of contents; depth 0 is the outermost list.
struct ContentsEntry {
    QString name;
    QString local;
    int depth = 0;
};

// The entries of a sitemap contents file (toc.hhc), in order. Unknown tags and text are
// skipped; entries without a name are left out.
QList<ContentsEntry> ParseContents(const QString &hhc);

// The contents file of a CHM: toc.hhc when present.
inline constexpr char16_t kContentsPath[] = u"/toc.hhc";

} // namespace pelodar
