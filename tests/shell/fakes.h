#pragma once

#include "help/core/helplibrary.h"
#include "seams/fakes/fakeseams.h"
#include "shell/mainwindow.h"
#include "sound/fakes/fakemediaplayer.h"
#include "tests/support/tempfolder.h"

#include <QStringList>

#include <memory>

namespace pelodar::test {

// Keeps the topics the program asks to display instead of opening a viewer.
class RecordingHelpViewer : public HelpViewer {
public:
    explicit RecordingHelpViewer(QStringList &requests) : m_requests(requests) {}
    quintptr HtmlHelp(QObject *owner, const QString &request, int command, quintptr data) override;

private:
    QStringList &m_requests;
};

// A program folder with tables, card lists and language files, and the fakes installed.
class ShellFixture {
public:
    ShellFixture();

    void writeLanguage(const QString &name, const QString &text) const;
    void writeOptions(const QByteArray &ini) const;
    void removeFile(const QString &relative) const;
    std::unique_ptr<TForm1> createWindow(const ModuleCatalogue &catalogue = ProgramCatalogue());

    TempProgramFolder folder;
    FakeMessages messages;
    FakeDesktop desktop;
    FakeSystem system;
    FakeMediaPlayer player;
    QStringList clicks;
    QStringList helpRequests;
    int helpLoads = 0;
    HelpLibrary help;
};

} // namespace pelodar::test
