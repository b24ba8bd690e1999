#include "shell/scratchfolder.h"

#include "learningdata/programfolder.h"
#include "ui/art.h"

#include <QDir>
#include <QFile>

namespace pelodar {

ScratchProgramFolder::ScratchProgramFolder(const QString &realFolder)
{
    const QString real = QDir(realFolder).absolutePath();
    for (const char *entry : {"data", "language", "fonts", "help(English).chm", "help(Chinese).chm"})
        QFile::link(real + u'/' + QLatin1String(entry), m_folder.path() + u'/' + QLatin1String(entry));
    SetProgramFolder(m_folder.path());
    InitArtwork();
    InstallLook();
    InstallProgramFaces();
}

} // namespace pelodar
