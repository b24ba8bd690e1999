// The reading corner: the four kinds and their lists, the cut of poems and jokes as the lists
// select them, and the read errors that reach the error box.
#include "learningdata/learningtables.h"
#include "modules/tools/pages/kyydpage.h"
#include "modules/tools/pages/toolwidgets.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/support/tempfolder.h"
#include "ui/widgets.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace pelodar;

namespace {

// Joins with CRLF and also ends with one, so the last title is a full line too; {"a","b"} gives
// "a\r\nb\r\n".
QString lines(const QStringList &items) { return items.join(u"\r\n") + u"\r\n"_qs; }

// The data tool's layout: the collections' keys with their padding, and closing keys.
QString poemsText(int count)
{
    QString text;
    for (int k = 1; k <= count; ++k) {
        // Only keys below 10 get leading zeros: k=9 gives "009", k=10 gives "10", k=100 gives
        // "100". The padding after it fills the key out to four units.
        const QString key = k < 10 ? u"00"_qs + QString::number(k) : QString::number(k);
        // Each body is 诗 plus k % 7 + 1 copies of 月. For k=2 that is three, which is the "诗月月月"
        // the keyboard test expects for row 1.
        text +=
            u' ' + key + QString(4 - key.size(), u' ') + u"诗"_qs + QString(k % 7 + 1, u'月') + u"\r\n"_qs;
    }
    // A closing key, count + 1 with no padding, follows the last poem, so that poem has a key
    // after it too.
    return text + u' ' + QString::number(count + 1) + u"\r\n"_qs;
}

QString jokesText(int count)
{
    QString text;
    for (int j = 0; j < count; ++j) {
        const QString marker = u'[' + QString::number(j) + u']';
        // The marker is padded to five units: "[0]" gets two spaces and "[10]" one. The body is 笑
        // plus j % 5 + 1 copies of 哈, so j=11 gives "笑哈哈".
        text += u' ' + marker + QString(qMax(0, 5 - int(marker.size())), u' ') + u"笑"_qs +
                QString(j % 5 + 1, u'哈') + u"\r\n"_qs;
    }
    // The closing marker [count] follows the last joke, as the closing key does for poems.
    return text + u" ["_qs + QString::number(count) + u"]\r\n"_qs;
}

struct Fixture {
    // The data files are written in UTF-16LE before tablesLoaded() runs, and the tests then expect
    // filled lists and the first idiom shown. The page is sized and shown so that visibility,
    // childAt and clicks act on laid-out widgets.
    Fixture()
    {
        QStringList idioms, poems, jokes;
        for (int i = 0; i < 32; ++i)
            idioms << u"成语"_qs + QString::number(i);
        for (int k = 1; k <= 101; ++k)
            poems << u"(诗人)诗"_qs + QString::number(k);
        for (int j = 0; j < 12; ++j)
            jokes << u"笑话"_qs + QString::number(j);
        // The titles files hold 32 idioms, 101 poems and 12 jokes. Idiom files exist only for rows
        // 0 and 31, which the missing-file test relies on.
        folder.write(u"data/cygs/titles.txt"_qs, test::Utf16Le(lines(idioms)));
        folder.write(u"data/Poems/titles.txt"_qs, test::Utf16Le(lines(poems)));
        folder.write(u"data/xiaohua/titles.txt"_qs, test::Utf16Le(lines(jokes)));
        folder.write(u"data/cygs/0.txt"_qs, test::Utf16Le(u"  守株待兔\r\n第一个"_qs));
        folder.write(u"data/cygs/31.txt"_qs, test::Utf16Le(u"  一鸣惊人\r\n最后一个"_qs));
        folder.write(u"data/Poems/poems.txt"_qs, test::Utf16Le(poemsText(101)));
        folder.write(u"data/xiaohua/joke.txt"_qs, test::Utf16Le(jokesText(12)));
        page.tablesLoaded();
        page.resize(583, 470);
        page.show();
    }
    template <class T = QWidget> T *child(const char *name) const
    {
        // Looks the control up by object name. A missing name stops the whole run through qFatal
        // instead of returning null.
        T *w = page.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    SpeedButton *button(int n) const
    {
        // The four kind buttons are named button_kwyd1 to button_kwyd4.
        return child<SpeedButton>(QByteArray("button_kwyd" + QByteArray::number(n)));
    }
    QListWidget *list(const char *name) const { return child<QListWidget>(name); }
    QString reading() const { return child<QPlainTextEdit>("kwyd")->toPlainText(); }
    void choose(const char *listName, int row) const
    {
        QListWidget *l = list(listName);
        // Clicks at the centre of the row's rectangle in the viewport, so the choice goes through
        // real mouse events.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    // Which of the three lists shows, and whether the tongue twisters cover them.
    QString visible() const
    {
        // Names are checked in a fixed order and joined by spaces. With only the idioms list
        // showing, the result is "TntListBox3".
        QString out;
        for (const char *name : {"TntListBox3", "TntListBox6", "TntListBox5", "mem_rkl"})
            if (child(name)->isVisible())
                out += QLatin1String(name) + u' ';
        return out.trimmed();
    }
    // The down button, checked that it alone is down and alone has the red caption.
    int down() const
    {
        // Returns the one checked button, 0 if none is checked, and -1 if more than one is. It
        // aborts if a button's checked state and red caption disagree.
        int found = 0;
        for (int n = 1; n <= 4; ++n) {
            const bool red = button(n)->palette().color(QPalette::ButtonText) == QColor(Qt::red);
            if (button(n)->isChecked() != red)
                qFatal("button %d: down and red disagree", n);
            if (button(n)->isChecked())
                found = found ? -1 : n;
        }
        return found;
    }

    // Members are built in declaration order. The folder, tables, player and speaker must come
    // before the context that refers to them, and the context before the page.
    test::TempProgramFolder folder;
    test::FakeMessages messages;
    LearningTables tables;
    FakeMediaPlayer player;
    SyllableSpeaker speaker{player};
    ModuleContext context{tables, player, speaker, {}};
    KyydPage page{nullptr, context};
};

} // namespace

class KyydPageTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheIdiomsWithTheFirstStory()
    {
        Fixture f;
        QCOMPARE(f.down(), 1);
        QCOMPARE(f.visible(), u"TntListBox3"_qs);
        QVERIFY(f.reading().trimmed().startsWith(u"守株待兔"));
        QCOMPARE(f.list("TntListBox3")->count(), 32);
        QCOMPARE(f.list("TntListBox6")->count(), 101);
        QCOMPARE(f.list("TntListBox5")->count(), 12);
        QCOMPARE(f.child<QPlainTextEdit>("kwyd")->font().pointSize(), 12);
    }

    void theFirstAndLastIdiomEntriesLoadTheirFiles()
    {
        Fixture f;
        f.choose("TntListBox3", 31);
        // The file's CRLF appears as a bare \n because the text edit stores line breaks that way.
        QCOMPARE(f.reading(), u"  一鸣惊人\n最后一个"_qs);
        f.choose("TntListBox3", 0);
        QCOMPARE(f.reading(), u"  守株待兔\n第一个"_qs);
    }

    void poemsAreFoundByTheirKeys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        // The keys 9 and 10 sit on either side of the change from zero-padded to unpadded keys.
        // Key 101 is the last poem, just before the closing key 102.
        for (int k : {1, 9, 10, 100, 101})
            QTest::addRow("poem %d", k) << k - 1 << u"诗"_qs + QString(k % 7 + 1, u'月') + u'\n';
    }
    void poemsAreFoundByTheirKeys()
    {
        QFETCH(int, row);
        QFETCH(QString, shown);
        Fixture f;
        f.button(2)->click();
        f.choose("TntListBox6", row);
        QCOMPARE(f.reading(), shown);
    }

    void jokesAreFoundByTheirMarkers_data()
    {
        QTest::addColumn<int>("row");
        // Joke 10 is the first whose marker takes four units. Joke 11 is the last, just before the
        // closing [12].
        for (int j : {0, 10, 11})
            QTest::addRow("joke %d", j) << j;
    }
    void jokesAreFoundByTheirMarkers()
    {
        QFETCH(int, row);
        Fixture f;
        f.button(3)->click();
        f.choose("TntListBox5", row);
        QCOMPARE(f.reading(), u"笑"_qs + QString(row % 5 + 1, u'哈') + u'\n');
    }

    void theKeyboardChoosesButFocusAloneDoesNot()
    {
        Fixture f;
        f.button(2)->click();
        QListWidget *poems = f.list("TntListBox6");
        const QString story = f.reading();
        // The window has to be active before focus changes and key presses reach the list.
        f.page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        // Focusing the list makes row 0 current but must not load it into the reading box.
        poems->setFocus(Qt::TabFocusReason);
        QCOMPARE(poems->currentRow(), 0);
        QCOMPARE(f.reading(), story);
        QTest::keyClick(poems, Qt::Key_Down);
        QCOMPARE(poems->currentRow(), 1);
        QCOMPARE(f.reading(), u"诗月月月\n"_qs);
        // A click on the current entry shows it again.
        f.child<QPlainTextEdit>("kwyd")->clear();
        f.choose("TntListBox6", 1);
        QCOMPARE(f.reading(), u"诗月月月\n"_qs);
    }

    void switchingKindsKeepsTheReadingBox()
    {
        Fixture f;
        f.button(2)->click();
        f.choose("TntListBox6", 9);
        const QString poem = f.reading();
        f.button(1)->click();
        QCOMPARE(f.down(), 1);
        QCOMPARE(f.visible(), u"TntListBox3"_qs);
        QCOMPARE(f.reading(), poem);
        f.button(3)->click();
        QCOMPARE(f.visible(), u"TntListBox5"_qs);
        QCOMPARE(f.reading(), poem);
        f.choose("TntListBox5", 0);
        QVERIFY(f.reading() != poem);
    }

    void theTwistersCoverThePageUntilAnotherButton_data()
    {
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("shows");
        QTest::addRow("idioms") << 1 << u"TntListBox3"_qs;
        QTest::addRow("poems") << 2 << u"TntListBox6"_qs;
        QTest::addRow("jokes") << 3 << u"TntListBox5"_qs;
    }
    void theTwistersCoverThePageUntilAnotherButton()
    {
        QFETCH(int, next);
        QFETCH(QString, shows);
        Fixture f;
        f.button(4)->click();
        QCOMPARE(f.down(), 4);
        auto *twisters = f.child<QPlainTextEdit>("mem_rkl");
        QVERIFY(twisters->isVisible());
        QVERIFY(twisters->toPlainText().contains(u"【韵母】"));
        // Over the lists and the reading box: the page's top-most control at their centres.
        for (const char *name : {"TntListBox3", "kwyd"}) {
            QWidget *under = f.child(name);
            const QPoint centre = under->mapTo(&f.page, under->rect().center());
            // childAt returns the top-most widget at that point. The twisters memo, or a child of
            // it such as its viewport, must cover both the lists and the reading box.
            QWidget *top = f.page.childAt(centre);
            QVERIFY2(top == twisters || twisters->isAncestorOf(top), name);
        }
        // Pressing the down button again keeps it down.
        f.button(4)->click();
        QCOMPARE(f.down(), 4);
        f.button(next)->click();
        QCOMPARE(f.down(), next);
        QCOMPARE(f.visible(), shows);
    }

    void aMissingPoemsFileLeavesThePageAsItWas()
    {
        Fixture f;
        f.button(3)->click();
        f.choose("TntListBox5", 10);
        const QString joke = f.reading();
        // The poems file is removed after loading. Switching to poems then raises exactly one
        // error that names the file, and the jokes kind stays down with its reading unchanged.
        QFile::remove(f.folder.path(u"data/Poems/poems.txt"_qs));
        f.button(2)->click();
        QCOMPARE(f.messages.errors.size(), 1);
        QVERIFY(f.messages.errors[0].contains(u"poems.txt"));
        QCOMPARE(f.down(), 3);
        QCOMPARE(f.visible(), u"TntListBox5"_qs);
        QCOMPARE(f.reading(), joke);
    }

    void aMissingJokesFileSwitchesTheListAndKeepsTheOldJokes()
    {
        Fixture f;
        // The first switch to jokes reads joke.txt. After the file is removed, the second switch
        // reports an error but still shows the list, and row 11 is served from the jokes read
        // earlier.
        f.button(3)->click();
        f.button(1)->click();
        QFile::remove(f.folder.path(u"data/xiaohua/joke.txt"_qs));
        f.button(3)->click();
        QCOMPARE(f.messages.errors.size(), 1);
        QCOMPARE(f.down(), 3);
        QCOMPARE(f.visible(), u"TntListBox5"_qs);
        f.choose("TntListBox5", 11);
        QCOMPARE(f.reading(), u"笑哈哈\n"_qs);
    }

    void aMissingIdiomFileShowsTheErrorAndKeepsTheText()
    {
        Fixture f;
        // Idiom 5 has no file of its own, so one error naming 5.txt appears and the first story
        // stays in the box.
        f.choose("TntListBox3", 5);
        QCOMPARE(f.messages.errors.size(), 1);
        QVERIFY(f.messages.errors[0].contains(u"5.txt"));
        QVERIFY(f.reading().trimmed().startsWith(u"守株待兔"));
    }

    // The built-in texts wait for their memo to show; a text set meanwhile replaces them.
    void aTextWaitingForItsMemoToShow()
    {
        QWidget parent;
        auto *memo = EditableMemo(&parent, "memo", {0, 0, 200, 100});
        SetMemoTextWhenShown(memo, u"一\r\n二"_qs);
        // Before the memo is shown, MemoText returns the waiting text unchanged, CRLF included.
        // After showing, the edit holds \n breaks while MemoText still gives CRLF.
        QCOMPARE(MemoText(memo), u"一\r\n二"_qs);
        parent.show();
        QCOMPARE(memo->toPlainText(), u"一\n二"_qs);
        QCOMPARE(MemoText(memo), u"一\r\n二"_qs);

        auto *hidden = EditableMemo(&parent, "hidden", {0, 0, 200, 100});
        hidden->hide();
        SetMemoTextWhenShown(hidden, u"旧"_qs);
        // SetMemoText on a hidden memo replaces the text that was waiting, so "旧" is never shown.
        SetMemoText(hidden, u"新"_qs);
        hidden->show();
        QCOMPARE(hidden->toPlainText(), u"新"_qs);
        SetMemoTextWhenShown(hidden, u"立即"_qs); // already showing
        QCOMPARE(hidden->toPlainText(), u"立即"_qs);
    }
};

// QTEST_MAIN supplies main() and the application object. The moc include is needed because this
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(KyydPageTest)
#include "kyyd_qtest.moc"
