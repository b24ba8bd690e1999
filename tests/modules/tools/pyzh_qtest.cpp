// The converter page as the user drives it: both modes, Cancel in the middle, fonts, and the
// open and save dialogs.
#include "learningdata/learningtables.h"
#include "modules/tools/pages/pyzhpage.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/support/tempfolder.h"
#include "ui/art.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

using namespace pelodar;

namespace {

// Builds the page over a small pinyin table in which 行 has two readings. The members are declared
// in the order they depend on each other: speaker takes player, context takes tables, player and
// speaker, and page takes context. Reordering them would hand a constructor an object that is not
// yet built.
struct Fixture {
    Fixture()
    {
        tables.pinyin = u" 你nǐ  好hǎo  世shì  界jiè  第dì  二èr  行xíng  行háng "_qs;
        // The table text is set before tablesLoaded is called, so the page sees this table. The
        // conversions below expect 行 to give its first reading, xíng.
        page.tablesLoaded();
    }
    template <class T = QWidget> T *child(const char *name) const
    {
        // Controls are found by object name. qFatal ends the run when a name no longer matches,
        // instead of dereferencing a null pointer later.
        T *w = page.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void type(const QString &text) { child<QPlainTextEdit>("TntMemo9")->setPlainText(text); }
    QString result() const { return child<QPlainTextEdit>("TntMemo10")->toPlainText(); }
    void click(const char *name) const { child<QAbstractButton>(name)->click(); }
    // The page counts as idle when the start button is visible and both the Cancel button and the
    // progress bar are hidden. isVisibleTo judges against the page, so the check also works before
    // the page is shown.
    bool atRest() const
    {
        return child("button_pyzh1")->isVisibleTo(&page) && !child("button_pyzh5")->isVisibleTo(&page) &&
               !child("TntProgressBar1")->isVisibleTo(&page);
    }

    test::TempProgramFolder folder;
    test::FakeMessages messages;
    test::FakeFileDialogs dialogs;
    LearningTables tables;
    FakeMediaPlayer player;
    SyllableSpeaker speaker{player};
    ModuleContext context{tables, player, speaker, {}};
    PyzhPage page{nullptr, context};
};

} // namespace

class PyzhPageTest : public QObject {
    Q_OBJECT
private slots:
    void convertsInBothModesKeepingLinesAndSpaces()
    {
        Fixture f;
        f.page.show();
        QVERIFY(f.atRest());
        f.type(u"你好，世界\n第二 行"_qs);
        f.click("button_pyzh1");
        // The test table has no entry for "，", so it passes through unchanged. The space typed
        // between 二 and 行 is kept next to the reading's own trailing space, which gives two
        // spaces.
        QCOMPARE(f.result(), u"nǐ hǎo ，shì jiè \ndì èr  xíng "_qs);
        QVERIFY(f.atRest());
        f.click("radio_pyzh2");
        f.click("button_pyzh1");
        QCOMPARE(f.result(), u"你nǐ 好hǎo ，世shì 界jiè \n第dì 二èr  行xíng "_qs);

        // An empty source gives an empty result, leaves the page idle and shows no message.
        f.type({});
        f.click("button_pyzh1");
        QCOMPARE(f.result(), QString());
        QVERIFY(f.atRest());
        QVERIFY(f.messages.shown.isEmpty());
    }

    void cancelKeepsWhatWasConvertedAndTheSourceItStartedWith()
    {
        Fixture f;
        f.page.show();
        f.type(u"你好世界"_qs);
        auto *progress = f.child<QProgressBar>("TntProgressBar1");
        // The progress bar is expected to take exactly the place of TntPanel10.
        QCOMPARE(progress->geometry(), f.child("TntPanel10")->geometry());
        // The valueChanged handler runs while the conversion is under way, once for each value. At
        // value 1 it replaces the source text, and at value 3 it presses Cancel.
        connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
            // Events run between units: the user edits the box, then presses Cancel.
            if (value == 0)
                return;
            QVERIFY(f.child("button_pyzh5")->isVisibleTo(&f.page) && progress->isVisibleTo(&f.page));
            if (value == 1)
                f.type(u"第二"_qs);
            if (value == 3)
                f.click("button_pyzh5");
        });
        f.click("button_pyzh1");
        // Three units were converted before Cancel took effect. They come from the text the
        // conversion started with, not from the 第二 typed during the run.
        QCOMPARE(f.result(), u"nǐ hǎo shì "_qs);
        QVERIFY(f.atRest());
        QVERIFY(!f.page.converting());
    }

    void fontButtonsSetNameAndSize()
    {
        Fixture f;
        auto *result = f.child<QPlainTextEdit>("TntMemo10");
        // The result box starts at 12 points. The two radio buttons switch it to Times New Roman
        // at 14 points and to Ms Song at 12 points, each family compared as Face gives it.
        QCOMPARE(result->font().pointSize(), 12);
        f.click("TntRadioButton1");
        QCOMPARE(result->font().family(), Face(u"Times New Roman"_qs));
        QCOMPARE(result->font().pointSize(), 14);
        f.click("TntRadioButton2");
        QCOMPARE(result->font().family(), Face(u"Ms Song"_qs));
        QCOMPARE(result->font().pointSize(), 12);
    }

    void openAndSaveThroughTheSharedDialogs()
    {
        Fixture f;
        // The dialog settings are set on the shared context. The save dialog is expected to
        // receive the "*.bmp" filter from it.
        f.context.saveDialog1 = {u"./"_qs, u"*.bmp"_qs};
        // UTF-16 by its mark, big-endian here, with lone CR line breaks.
        f.folder.write(u"in.txt"_qs, test::Utf16Be(u"你好\r世界"_qs));
        // Each dialog call takes the next answer in turn: open in.txt, save out.txt, an empty
        // answer for a closed dialog, open a missing file, then save into a folder that does not
        // exist.
        f.dialogs.answers = {f.folder.path(u"in.txt"_qs), f.folder.path(u"out.txt"_qs), QString(),
                             f.folder.path(u"missing.txt"_qs), f.folder.path(u"no/such/folder/out.txt"_qs)};
        f.click("button_pyzh3");
        // A lone CR in the file becomes a line break in the box.
        QCOMPARE(f.child<QPlainTextEdit>("TntMemo9")->toPlainText(), u"你好\n世界"_qs);
        f.click("button_pyzh1");
        f.click("button_pyzh4");
        // The locale's 8-bit set (UTF-8 here), CR LF, no mark and no final line break.
        QCOMPARE(f.folder.read(u"out.txt"_qs), u"nǐ hǎo \r\nshì jiè "_qs.toUtf8());
        // Only one save is recorded by this point.
        QCOMPARE(f.dialogs.saved.size(), 1);
        QCOMPARE(f.dialogs.saved[0].filter, u"*.bmp"_qs);

        // Closed without a file: nothing happens.
        f.click("button_pyzh3");
        QCOMPARE(f.child<QPlainTextEdit>("TntMemo9")->toPlainText(), u"你好\n世界"_qs);
        QVERIFY(f.messages.shown.isEmpty());

        // The failing open and the failing save each show one message that names the path. The
        // source box keeps its earlier text after the failed open.
        f.click("button_pyzh3");
        f.click("button_pyzh4");
        QCOMPARE(
            f.messages.messages,
            (QStringList{u"Can not open "_qs + f.folder.path(u"missing.txt"_qs) + u" file!"_qs,
                         u"Can not save "_qs + f.folder.path(u"no/such/folder/out.txt"_qs) + u" file!"_qs}));
        QCOMPARE(f.child<QPlainTextEdit>("TntMemo9")->toPlainText(), u"你好\n世界"_qs);
    }

    void englishMovesThePinyinOnlyButton()
    {
        Fixture f;
        auto *radio = f.child("radio_pyzh1");
        // The PinyinOnly radio sits at x 24 in Chinese and moves to x 2 in English, and it returns
        // to 24 when Chinese is applied again.
        QCOMPARE(radio->x(), 24);
        f.page.languageApplied(true);
        QCOMPARE(radio->x(), 2);
        f.page.languageApplied(false);
        QCOMPARE(radio->x(), 24);
    }
};

// The class is declared in this .cpp file with Q_OBJECT, so the generated moc file has to be
// included here after it.
QTEST_MAIN(PyzhPageTest)
#include "pyzh_qtest.moc"
