/*
 * Builds a temporary program folder with just enough for the main window to start: tables saved as
 * text, card and reading lists, and three language files. It also makes windows whose services
 * report into the fixture instead of acting. Sound clicks land in clicks, displayed help topics in
 * helpRequests, and each viewer the help library asks for adds one to helpLoads. Tests read these
 * lists after driving a window made by createWindow.
 */
#include "tests/shell/fakes.h"

#include "learningdata/scramblekeys.h"

#include <QFile>

namespace pelodar::test {

ShellFixture::ShellFixture()
    : help([this] {
          // Each call adds one to helpLoads, so tests can compare the count with the number of
          // help clicks and see whether the library asked for a viewer again.
          ++helpLoads;
          return std::make_unique<RecordingHelpViewer>(helpRequests);
      })
{
    // Tables need only load as text; their contents belong to other tests.
    for (const char *table :
         {"data/py/py.txt", "data/py/ws.txt", "data/py/hzjm.txt", "data/py/dyjm.txt", "data/zy/dictjm.txt"})
        folder.write(QLatin1String(table), ScrambledUtf16(QStringLiteral("一 "), kFirstKey));
    // Unlike the five tables above, the HSK table is scrambled with the second key.
    folder.write(u"data/hsk/cs.txt"_qs, ScrambledUtf16(QStringLiteral("一 "), kSecondKey));
    folder.write(u"data/xxnr/3500.txt"_qs, Utf16Le(QStringLiteral("一 ")));
    folder.write(u"data/picture/card_list.txt"_qs, Utf16Le(u"fruit\r\nanimal\r\n"_qs));
    folder.write(u"data/picture/fruit/fruit-list.txt"_qs, Utf16Le(u"苹果,Apple,pín guǒ \r\n"_qs));
    for (const char *list : {"data/cygs/titles.txt", "data/Poems/titles.txt", "data/xiaohua/titles.txt"})
        folder.write(QLatin1String(list), Utf16Le(QStringLiteral("一\r\n")));
    writeLanguage(u"Simplified Chinese"_qs, u"lbl_cj.Caption =初级\r\nlbl_hint.Caption =欢迎\r\n"_qs);
    writeLanguage(u"Traditional Chinese"_qs, u"lbl_cj.Caption =初級\r\nlbl_hint.Caption =歡迎\r\n"_qs);
    writeLanguage(u"english"_qs, u"lbl_cj.Caption =Beginner\r\nlbl_hint.Caption =Welcome\r\n"_qs);
}

void ShellFixture::writeLanguage(const QString &name, const QString &text) const
{
    folder.write(u"language/"_qs + name + u".ini"_qs, Utf16Le(text));
}

void ShellFixture::writeOptions(const QByteArray &ini) const { folder.write(u"option.ini"_qs, ini); }

void ShellFixture::removeFile(const QString &relative) const { QFile::remove(folder.path(relative)); }

quintptr RecordingHelpViewer::HtmlHelp(QObject *, const QString &request, int command, quintptr)
{
    // Only display-topic commands are recorded; any other command is ignored, and every call
    // answers 0.
    if (command == kHelpDisplayTopic)
        m_requests << request;
    return 0;
}

std::unique_ptr<TForm1> ShellFixture::createWindow(const ModuleCatalogue &catalogue)
{
    // The window gets the fixture's player, click recorder and help library; every other member
    // stays as a default-constructed ShellServices leaves it.
    ShellServices services;
    services.player = &player;
    services.playClick = [this](const QString &file) { clicks << file; };
    services.help = &help;
    return std::make_unique<TForm1>(services, nullptr, catalogue);
}

} // namespace pelodar::test
