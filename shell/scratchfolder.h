#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pelodar {

// For the tools that draw the real window from a built program folder (help pictures,
// screenshots, the glyph walk): a program folder of their own that sees the other's data,
// language files, fonts and help files, so that the settings file they write stays apart, and
// the program's artwork, look and faces, as its start gives them. The program folder while it
// lives; made after the application object.
class ScratchProgramFolder {
public:
    explicit ScratchProgramFolder(const QString &realFolder);

private:
    QTemporaryDir m_folder;
};

} // namespace pelodar
