#pragma once

#include "seams/fakes/fakeseams.h"
#include "shell/mainwindow.h"
#include "sound/fakes/fakemediaplayer.h"
#include "tests/support/tempfolder.h"

#include <QStringList>

#include <memory>

namespace pelodar::test {

// A program folder with tables, card lists and language files, and the fakes installed.
class ShellFixture {
public:
    ShellFixture();

    void writeLanguage(const QString &name, const QString &text) const;
    void writeOptions(const QByteArray &ini) const;
    void removeFile(const QString &relative) const;
    std::unique_ptr<TForm1> createWindow();

    TempProgramFolder folder;
    FakeMessages messages;
    FakeDesktop desktop;
    FakeSystem system;
    FakeMediaPlayer player;
    QStringList clicks;
};

} // namespace pelodar::test
