#include "help/core/helplibrary.h"
#include "help/viewer/helpwindow.h"
#include "learningdata/apperror.h"
#include "seams/fakes/fakeseams.h"
#include "tests/help/chmfixture.h"
#include "tests/support/tempfolder.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

using namespace pelodar;
using namespace pelodar::test;

namespace {

QByteArray Picture()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Two pages in two folders that link to each other, with a picture and a style sheet.
QString FixtureChm(const TempProgramFolder &folder, const QString &name = u"fixture.chm"_qs,
                   const QString &welcome = u"Welcome"_qs)
{
    const QByteArray css = "h1 { color: #123456; }";
    return CompileChm(
        folder.path(u""_qs), name,
        {{u"welcome.htm"_qs,
          HtmlPage(welcome,
                   u"<h1>Hi</h1><a href=\"sub/Two.htm\">two</a> <a href=\"https://example.org/\">web</a>"
                   u"<img src=\"images/dot.png\">"_qs,
                   u"<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\">"_qs)},
         {u"sub/Two.htm"_qs,
          HtmlPage(u"Page two"_qs, u"<a href=\"../welcome.htm\">back</a><img src=\"../images/dot.png\">"_qs)},
         {u"images/dot.png"_qs, Picture()},
         {u"style.css"_qs, css},
         {u"toc.hhc"_qs,
          ContentsFile({{u"Welcome"_qs, u"welcome.htm"_qs}, {u"Two"_qs, u"sub/Two.htm"_qs}})}});
}

QString CurrentEntry(const HelpWindow &window)
{
    const QTreeWidgetItem *item = window.contents()->currentItem();
    return item ? item->text(0) : QString();
}

} // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

private slots:
    void showsATopicWithItsPictureStyleAndTitle()
    {
        TempProgramFolder folder;
        const QString chm = FixtureChm(folder);
        QVERIFY(!chm.isEmpty());
        HelpWindow window(nullptr);
        QVERIFY(window.showTopic(chm, u"/WELCOME.htm"_qs));
        QCOMPARE(window.browser()->missing(), QStringList());
        QCOMPARE(window.windowTitle(), u"Welcome"_qs);
        QVERIFY(window.browser()->toPlainText().contains(u"Hi"_qs));
        QCOMPARE(window.contents()->topLevelItemCount(), 2);
        QCOMPARE(CurrentEntry(window), u"Welcome"_qs);
        // The style sheet from the file coloured the heading.
        const QTextBlock heading = window.browser()->document()->firstBlock();
        QCOMPARE(heading.charFormat().foreground().color(), QColor(u"#123456"_qs));
    }

    void followsLinksBetweenFoldersWithBackAndForward()
    {
        TempProgramFolder folder;
        FakeDesktop desktop;
        const QString chm = FixtureChm(folder);
        HelpWindow window(nullptr);
        window.showTopic(chm, u"/welcome.htm"_qs);
        auto *back = window.findChild<QToolButton *>(u"helpBack"_qs);
        auto *forward = window.findChild<QToolButton *>(u"helpForward"_qs);
        QVERIFY(!back->isEnabled());

        emit window.browser()->anchorClicked(QUrl(u"sub/Two.htm"_qs));
        QCOMPARE(window.browser()->currentPath(), u"/sub/Two.htm"_qs);
        QCOMPARE(window.windowTitle(), u"Page two"_qs);
        QCOMPARE(window.browser()->missing(), QStringList());
        QCOMPARE(CurrentEntry(window), u"Two"_qs);
        QVERIFY(back->isEnabled());

        back->click();
        QCOMPARE(window.browser()->currentPath(), u"/welcome.htm"_qs);
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(window.browser()->currentPath(), u"/sub/Two.htm"_qs);

        emit window.browser()->anchorClicked(QUrl(u"../welcome.htm"_qs));
        QCOMPARE(window.browser()->currentPath(), u"/welcome.htm"_qs);
        emit window.browser()->anchorClicked(QUrl(u"https://example.org/"_qs));
        QCOMPARE(desktop.opened, QStringList{u"https://example.org/"_qs});
        QCOMPARE(window.browser()->currentPath(), u"/welcome.htm"_qs);
    }

    void aContentsEntryOpensItsPage()
    {
        TempProgramFolder folder;
        HelpWindow window(nullptr);
        window.showTopic(FixtureChm(folder), u""_qs);
        QCOMPARE(window.browser()->currentPath(), u"/welcome.htm"_qs);
        QTreeWidgetItem *two = window.contents()->topLevelItem(1);
        emit window.contents()->itemClicked(two, 0);
        QCOMPARE(window.windowTitle(), u"Page two"_qs);
    }

    void aTopicTheFileLacksShowsNotFound()
    {
        TempProgramFolder folder;
        HelpWindow window(nullptr);
        QVERIFY(window.showTopic(FixtureChm(folder), u"/Nowhere.htm"_qs));
        QCOMPARE(window.windowTitle(), u"Topic not found"_qs);
        QVERIFY(window.browser()->toPlainText().contains(u"/Nowhere.htm"_qs));
        QCOMPARE(window.browser()->missing(), QStringList{u"/Nowhere.htm"_qs});
        QCOMPARE(CurrentEntry(window), QString());
    }

    void theViewerOpensOneOwnedWindowAndSwitchesFiles()
    {
        TempProgramFolder folder;
        const QString first = FixtureChm(folder, u"first.chm"_qs, u"First"_qs);
        const QString second = FixtureChm(folder, u"second.chm"_qs, u"Second"_qs);
        QWidget owner;
        HelpWindowViewer viewer;
        quintptr cookie = 0;
        viewer.HtmlHelp(nullptr, QString(), kHelpInitialize, reinterpret_cast<quintptr>(&cookie));
        QVERIFY(cookie != 0);
        QVERIFY(!viewer.window());

        viewer.HtmlHelp(&owner, first + u"::/welcome.htm"_qs, kHelpDisplayTopic, 0);
        HelpWindow *window = viewer.window();
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), &owner);
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QVERIFY(window->isVisible());
        QCOMPARE(window->file(), first);

        viewer.HtmlHelp(&owner, second + u"::/welcome.htm"_qs, kHelpDisplayTopic, 0);
        QCOMPARE(viewer.window(), window);
        // The same page of another file is that file's page.
        QCOMPARE(window->file(), second);
        QCOMPARE(window->windowTitle(), u"Second"_qs);

        QVERIFY_THROWS_EXCEPTION(
            AppError,
            viewer.HtmlHelp(&owner, folder.path(u"absent.chm::/welcome.htm"_qs), kHelpDisplayTopic, 0));
    }

    void everyTopicOfTheBuiltFilesRendersCompletely_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("topic");
        const QStringList topics{u"welcome"_qs,    u"Initials"_qs, u"Finals"_qs,   u"spell"_qs,
                                 u"Knowledge"_qs,  u"Cards"_qs,    u"word"_qs,     u"write"_qs,
                                 u"HSK"_qs,        u"Dialog"_qs,   u"Exercise"_qs, u"Translation"_qs,
                                 u"Dictionary"_qs, u"read"_qs};
        for (const char *file : {"help(English).chm", "help(Chinese).chm"})
            for (const QString &topic : topics)
                QTest::addRow("%s %s", file, qPrintable(topic))
                    << QStringLiteral(PELODAR_PROGRAM_DIR "/") + QLatin1String(file)
                    << u'/' + topic + u".htm"_qs;
    }

    void everyTopicOfTheBuiltFilesRendersCompletely()
    {
        QFETCH(QString, file);
        QFETCH(QString, topic);
        HelpWindow window(nullptr);
        QVERIFY2(window.showTopic(file, topic), qPrintable(file));
        QCOMPARE(window.browser()->missing(), QStringList());
        QVERIFY(window.windowTitle() != u"Topic not found");
        QVERIFY(!window.windowTitle().isEmpty());
        // Every topic is in the contents and shows a picture of the program.
        QVERIFY(!CurrentEntry(window).isEmpty());
        QVERIFY(window.browser()->toHtml().contains(u"<img src=\"images/"_qs));
    }
};

QTEST_MAIN(HelpViewerTest)
#include "helpviewer_qtest.moc"
