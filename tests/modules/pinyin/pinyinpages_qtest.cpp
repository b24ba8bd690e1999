// The pinyin pages as widgets: selections reach the page logic and the panels show them.
// With PELODAR_SCREENSHOTS=<folder> and PELODAR_PROGRAM=<program folder> set, the pages are
// also saved as pictures, drawn from that program folder, for a person to look at.
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "modules/pinyin/pages/chartpage.h"
#include "modules/pinyin/pages/exercisepage.h"
#include "modules/pinyin/pages/notespage.h"
#include "modules/pinyin/pages/soundpages.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/modules/pinyin/pinyinfixtures.h"
#include "ui/modulepage.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace pelodar;

namespace {

// Bundles the objects a page needs into one ModuleContext: tables, player, speaker, and a callback
// that ignores its string. Members are constructed in declaration order, so player, speaker and
// tables must precede context. The messages member comes first so it exists before any page is
// built.
struct Pages {
    Pages() : speaker(player), context{tables, player, speaker, [](const QString &) {}} {}
    // Every page gets no parent, the shared context and the same 583×470 size. That keeps geometry
    // checks and screenshots comparable across tests.
    template <class Page> std::unique_ptr<Page> create()
    {
        auto page = std::make_unique<Page>(nullptr, context);
        page->resize(583, 470);
        return page;
    }
    test::FakeMessages messages;
    LearningTables tables;
    FakeMediaPlayer player;
    SyllableSpeaker speaker;
    ModuleContext context;
};

// Finds a descendant by object name. Returns null when none matches, which is why tests QVERIFY
// the widgets they depend on.
template <class T> T *child(QWidget *page, const char *name)
{
    return page->findChild<T *>(QLatin1String(name));
}

// Item views take mouse input on their viewport, so the click goes there, at the centre of the
// cell's visual rectangle. A cell scrolled out of view would get a click outside the viewport.
void clickCell(QTableWidget *grid, int row, int column)
{
    const QRect rect = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

// Shows the page as the active window, so that focus changes reach its controls.
bool showActive(QWidget *page)
{
    page->show();
    page->activateWindow();
    // Returns false if the window doesn't become active within the wait, so callers can QVERIFY
    // it.
    return QTest::qWaitForWindowActive(page);
}

// Where a label's text leaves ink, in its parent's coordinates.
QRectF inkOf(const FittedLabel *label)
{
    // Uses the label's fitted font rather than its font, since that is what it draws with.
    // tightBoundingRect is relative to the text's baseline origin, so it is shifted by the label's
    // position plus its textOrigin.
    const QFontMetricsF metrics(label->fittedFont());
    return metrics.tightBoundingRect(label->text()).translated(label->pos() + label->textOrigin());
}

void save(QWidget *page, const char *name)
{
    // Without PELODAR_SCREENSHOTS set this does nothing; otherwise the page is written as
    // <name>.png into that folder.
    const QString folder = qEnvironmentVariable("PELODAR_SCREENSHOTS");
    if (!folder.isEmpty())
        page->grab().save(folder + u'/' + QLatin1String(name) + u".png"_qs);
}

} // namespace

class PinyinPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a new program folder. The five mouth pictures are copied from the
    // real program folder when PELODAR_PROGRAM is set and the file can be read; otherwise they are
    // generated bitmaps. The recordings cover the syllables the tests expect to play.
    void init()
    {
        m_folder = std::make_unique<test::TempProgramFolder>();
        const QString program = qEnvironmentVariable("PELODAR_PROGRAM");
        for (const char *sound : {"b", "a", "zh", "sh", "u"}) {
            const QString name = u"data/bmp/"_qs + QLatin1String(sound) + u".bmp"_qs;
            QFile real(program + u'/' + name);
            m_folder->write(name, !program.isEmpty() && real.open(QIODevice::ReadOnly) ? real.readAll()
                                                                                       : test::BmpBytes());
        }
        test::WriteRecordings(*m_folder,
                              {u"zhi1"_qs, u"bo1"_qs, u"shi1"_qs, u"yan1"_qs, u"bu4"_qs, u"zhuo4"_qs});
    }
    // Resetting the pointer destroys the temporary folder, so no file written by one test function
    // reaches the next.
    void cleanup() { m_folder.reset(); }

    // Cell (14, 0) holds zh. Clicking it updates the letters, the example character and the memo,
    // and plays zhi1.mp3.
    void initialsGridClickShowsAndPlays()
    {
        Pages pages;
        auto page = pages.create<SmxxPage>();
        auto *grid = child<QTableWidget>(page.get(), "TntStringGrid1");
        QVERIFY(grid);
        QCOMPARE(child<QLabel>(page.get(), "TntLabel4")->text(), u"b"_qs);
        QCOMPARE(child<QLabel>(page.get(), "TntLabel5")->text(), u"拨"_qs);
        page->fillBeforeTables({});
        page->show();

        clickCell(grid, 14, 0);
        QCOMPARE(child<QLabel>(page.get(), "TntLabel4")->text(), u"zh"_qs);
        QCOMPARE(child<QLabel>(page.get(), "TntLabel5")->text(), u"知"_qs);
        QVERIFY(child<QPlainTextEdit>(page.get(), "TntMemo2")->toPlainText().startsWith(u"zh\n"_qs));
        QVERIFY(pages.player.openPath().endsWith(u"zhi1.mp3"_qs));
        save(page.get(), "smxx");

        // Clicking the chosen cell again plays it again; an empty cell changes nothing.
        const qsizetype opened = pages.player.playbacks().size();
        clickCell(grid, 14, 0);
        QCOMPARE(pages.player.playbacks().size(), opened + 1);
        clickCell(grid, 10, 1);
        QCOMPARE(child<QLabel>(page.get(), "TntLabel4")->text(), u"zh"_qs);
        QCOMPARE(pages.player.playbacks().size(), opened + 1);
    }

    // A mouth picture that cannot be shown: the error box names it, the panel shows the new
    // sound without a picture (never the sound before's), and nothing plays.
    void brokenMouthPictureClearsThePicture_data()
    {
        // Data rows are a missing file, a file cut by 20 bytes, and bytes that are no picture.
        // Only the truncated file gives the "is damaged" text; the other two give "Cannot open
        // file".
        QTest::addColumn<QByteArray>("bytes"); // empty: the file is removed
        QTest::addColumn<QString>("message");
        const QByteArray bmp = test::BmpBytes();
        QTest::newRow("missing") << QByteArray() << u"Cannot open file"_qs;
        QTest::newRow("truncated") << bmp.first(bmp.size() - 20) << u"is damaged"_qs;
        QTest::newRow("not a picture") << QByteArray("not a picture at all") << u"Cannot open file"_qs;
    }
    // Cell (14, 0) is clicked first so the picture holds a pixmap. Only then is sh.bmp broken and
    // cell (1, 1), which shows sh, clicked. That way a cleared pixmap proves the old picture was
    // dropped rather than never loaded. Exactly one error must name the file by its native path,
    // and nothing may be played.
    void brokenMouthPictureClearsThePicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Pages pages;
        auto page = pages.create<SmxxPage>();
        auto *grid = child<QTableWidget>(page.get(), "TntStringGrid1");
        page->fillBeforeTables({});
        page->show();
        auto *picture = child<QLabel>(page.get(), "TntImage12");
        clickCell(grid, 14, 0);
        QVERIFY(!picture->pixmap().isNull());

        const QString path = m_folder->path(u"data/bmp/sh.bmp"_qs);
        if (bytes.isEmpty())
            QFile::remove(path);
        else
            m_folder->write(u"data/bmp/sh.bmp"_qs, bytes);
        const qsizetype played = pages.player.playbacks().size();
        clickCell(grid, 1, 1);
        QCOMPARE(pages.messages.errors.size(), 1);
        QVERIFY2(pages.messages.errors[0].contains(message), qPrintable(pages.messages.errors[0]));
        QVERIFY2(pages.messages.errors[0].contains(QDir::toNativeSeparators(path)),
                 qPrintable(pages.messages.errors[0]));
        QCOMPARE(child<QLabel>(page.get(), "TntLabel4")->text(), u"sh"_qs);
        QVERIFY(picture->pixmap().isNull());
        QCOMPARE(pages.player.playbacks().size(), played);
    }

    // For each case the letters and example character are set, both inks must lie inside their
    // labels, and the inks must be at least 8 pixels apart.
    void bigLettersStayWholeAndApartFromTheirCharacter()
    {
        Pages pages;
        auto smxx = pages.create<SmxxPage>();
        auto ymxx = pages.create<YmxxPage>();
        auto pd = pages.create<PdPage>();
        // Letters that reach below the line, and the widest finals and syllables.
        const struct {
            QWidget *page;
            const char *letters;
            const char *example;
            const char16_t *sound;
            const char16_t *character;
        } cases[] = {
            {smxx.get(), "TntLabel4", "TntLabel5", u"g", u"哥"},
            {smxx.get(), "TntLabel4", "TntLabel5", u"zh", u"知"},
            {ymxx.get(), "lbl_ymzm", "TntLabel7", u"uang", u"汪"},
            {ymxx.get(), "lbl_ymzm", "TntLabel7", u"ueng", u"翁"},
            {ymxx.get(), "lbl_ymzm", "TntLabel7", u"üan", u"冤"},
            {pd.get(), "TntLabel20", "lbl_pddz", u"qiong", u"穷"},
            {pd.get(), "TntLabel20", "lbl_pddz", u"zhuang", u"庄"},
            {pd.get(), "TntLabel20", "lbl_pddz", u"ying", u"应"},
        };
        for (const auto &c : cases) {
            auto *letters = child<FittedLabel>(c.page, c.letters);
            auto *example = child<FittedLabel>(c.page, c.example);
            letters->setText(QString::fromUtf16(c.sound));
            example->setText(QString::fromUtf16(c.character));
            const QRectF sound = inkOf(letters), character = inkOf(example);
            QVERIFY2(QRectF(letters->geometry()).contains(sound), qPrintable(letters->text()));
            QVERIFY2(QRectF(example->geometry()).contains(character), qPrintable(example->text()));
            // Beside each other on the sound pages, one above the other on the chart.
            const qreal gap = std::max(character.left() - sound.right(), character.top() - sound.bottom());
            QVERIFY2(gap >= 8, qPrintable(letters->text()));
        }
    }

    // Cell (9, 1) holds ian, which has no mouth picture in the folder. The click must raise no
    // error, leave the picture and memo empty, and still play yan1.mp3. Before any click, cells
    // (2, 1) and (0, 2) must already show ü.
    void finalsPageShowsIanWithoutPicture()
    {
        Pages pages;
        auto page = pages.create<YmxxPage>();
        auto *grid = child<QTableWidget>(page.get(), "TntStringGrid2");
        QVERIFY(grid);
        page->fillBeforeTables({});
        QCOMPARE(grid->item(2, 1)->text(), u"üe"_qs);
        QCOMPARE(grid->item(0, 2)->text(), u"üan"_qs);
        page->show();
        save(page.get(), "ymxx-start");
        clickCell(grid, 9, 1);
        QCOMPARE(pages.messages.errors, QStringList());
        QCOMPARE(child<QLabel>(page.get(), "lbl_ymzm")->text(), u"ian"_qs);
        QCOMPARE(child<QLabel>(page.get(), "TntLabel7")->text(), u"烟"_qs);
        QVERIFY(child<QPlainTextEdit>(page.get(), "memo_ym")->toPlainText().isEmpty());
        QVERIFY(child<QLabel>(page.get(), "TntImage14")->pixmap().isNull());
        QVERIFY(pages.player.openPath().endsWith(u"yan1.mp3"_qs));
        // A second choice is made only so the saved picture shows a final with its panel filled.
        clickCell(grid, 4, 0);
        save(page.get(), "ymxx");
    }

    // Clicking cell (7, 1) fills the syllable list with two entries but chooses none, so the big
    // letters keep "ba". Clicking the last entry after cell (14, 0) shows and plays zhuo.
    void chartListsARowAndPlaysASyllable()
    {
        Pages pages;
        auto page = pages.create<PdPage>();
        auto *grid = child<QTableWidget>(page.get(), "TntStringGrid3");
        auto *list = child<QListWidget>(page.get(), "TntListBox2");
        QVERIFY(grid && list);
        QCOMPARE(list->item(0)->text(), u"ba"_qs);
        QCOMPARE(child<QLabel>(page.get(), "lbl_pddz")->text(), u"巴"_qs);
        page->fillBeforeTables({});
        page->show();

        clickCell(grid, 7, 1);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(child<QLabel>(page.get(), "TntLabel20")->text(), u"ba"_qs);

        clickCell(grid, 14, 0);
        const QRect rect = list->visualItemRect(list->item(list->count() - 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(child<QLabel>(page.get(), "TntLabel20")->text(), u"zhuo"_qs);
        QCOMPARE(child<QLabel>(page.get(), "lbl_pddz")->text(), u"捉"_qs);
        QVERIFY(pages.player.openPath().endsWith(u"zhuo4.mp3"_qs));
        save(page.get(), "pd");
    }

    // Topic files are written with CRLF and shown with plain line breaks. No file is written for
    // row 7, so choosing it adds one error and the memo keeps the previous topic.
    void notesLoadTheChosenTopicAndKeepItWhenAFileIsMissing()
    {
        Pages pages;
        auto page = pages.create<YyzsPage>();
        auto *topics = child<QListWidget>(page.get(), "TntListBox1");
        auto *memo = child<QPlainTextEdit>(page.get(), "TntMemo6");
        QVERIFY(topics && memo);
        QVERIFY(memo->toPlainText().contains(u"b 玻"_qs));
        QCOMPARE(topics->item(20)->text(), u"保持\u2014维持"_qs);
        m_folder->write(u"data/yyzs/0.txt"_qs, test::Utf16Le(u"topic zero\r\nline two"_qs));
        m_folder->write(u"data/yyzs/20.txt"_qs, test::Utf16Le(u"topic twenty"_qs));
        page->show();

        const struct {
            int row;
            QString shown;
            int errors;
        } steps[] = {
            {0, u"topic zero\nline two"_qs, 0}, {20, u"topic twenty"_qs, 0}, {7, u"topic twenty"_qs, 1}};
        for (const auto &step : steps) {
            const QRect rect = topics->visualItemRect(topics->item(step.row));
            QTest::mouseClick(topics->viewport(), Qt::LeftButton, {}, rect.center());
            QCOMPARE(memo->toPlainText(), step.shown);
            QCOMPARE(pages.messages.errors.size(), step.errors);
        }
        // With a real program folder the page is pointed at it, and row 3 is chosen only to save a
        // picture of real notes.
        if (!qEnvironmentVariable("PELODAR_PROGRAM").isEmpty()) {
            SetProgramFolder(qEnvironmentVariable("PELODAR_PROGRAM"));
            topics->setCurrentRow(3);
            save(page.get(), "yyzs");
        }
    }

    // The topic file exists before the focus arrives, so an empty memo change can only mean no
    // topic was chosen. It can't come from a missing file.
    void openingTheNotesChoosesNoTopic()
    {
        Pages pages;
        auto page = pages.create<YyzsPage>();
        auto *topics = child<QListWidget>(page.get(), "TntListBox1");
        auto *memo = child<QPlainTextEdit>(page.get(), "TntMemo6");
        m_folder->write(u"data/yyzs/0.txt"_qs, test::Utf16Le(u"topic zero"_qs));
        const QString introduction = memo->toPlainText();
        QVERIFY(showActive(page.get()));

        // The focus arrives as a page book hands it to the page it opens.
        topics->setFocus(Qt::OtherFocusReason);
        QVERIFY(topics->hasFocus());
        QCOMPARE(topics->currentRow(), -1);
        QCOMPARE(memo->toPlainText(), introduction);
        QVERIFY(pages.messages.errors.isEmpty());

        // The keyboard still chooses, from the first topic.
        QTest::keyClick(topics, Qt::Key_Down);
        QCOMPARE(topics->currentRow(), 0);
        QCOMPARE(memo->toPlainText(), u"topic zero"_qs);
    }

    // tablesLoaded runs before the list is written, and opened loads it. The five words leave
    // speakers for pairs 0, 1 and 2 only.
    void everyWordPlaysWhatItsSpeakerPlays()
    {
        Pages pages;
        auto page = pages.create<PylxPage>();
        page->tablesLoaded();
        // The widest pinyin of the lists; five words need three speakers, the last for one word.
        m_folder->write(u"data/exercise/an-an.txt"_qs,
                        test::Utf16Le(u"床上chuáng shàng\r\n春装chūn zhuāng\r\n山川shān chuān\r\n"
                                      u"反感fǎn gǎn\r\n展览zhǎn lǎn\r\n"_qs));
        QVERIFY(showActive(page.get()));
        page->opened();
        const auto &characters = page->characterLabels();
        const auto &pinyin = page->pinyinLabels();
        const auto &speakers = page->speakerImages();

        // Each word whole in its column and clearly apart from the next; no speaker over a word.
        for (int i = 0; i < kExerciseSlots; ++i) {
            const QRectF ink = inkOf(pinyin[i]);
            QVERIFY2(pinyin[i]->text().isEmpty() || QRectF(pinyin[i]->geometry()).contains(ink),
                     qPrintable(pinyin[i]->text()));
            // Rows hold four slots, so i % 4 == 3 is the last column and has no neighbour to its
            // right in the same row.
            if (i % 4 != 3 && !pinyin[i + 1]->text().isEmpty())
                QVERIFY2(inkOf(pinyin[i + 1]).left() - ink.right() >= 8, qPrintable(pinyin[i]->text()));
            for (const ImageBox *speaker : speakers) {
                QVERIFY(!speaker->geometry().intersects(pinyin[i]->geometry()));
                QVERIFY(!speaker->geometry().intersects(characters[i]->geometry()));
            }
        }

        // A click goes where the pointer is; a word plays its pair, as the speaker beside it does.
        const auto clickOn = [&](QWidget *target) {
            pages.speaker.setSoundText(u"-"_qs);
            QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, target->geometry().center());
            return pages.speaker.soundText();
        };
        // Speaker k reads slots 2k and 2k + 1 joined by a space. For k = 2 that is word 4, a
        // space, and the empty slot 5.
        const auto pair = [&](int k) { return pinyin[2 * k]->text() + u' ' + pinyin[2 * k + 1]->text(); };
        // Slots below 5 play pair(slot / 2), for example slot 3 plays pair(1). Slots 5–7 are
        // empty, so they play nothing and don't show the pointing-hand cursor.
        for (int slot = 0; slot < 8; ++slot) {
            const QString played = slot < 5 ? pair(slot / 2) : u"-"_qs;
            QCOMPARE(clickOn(pinyin[slot]), played);
            QCOMPARE(clickOn(characters[slot]), played);
            for (const QWidget *word :
                 {static_cast<QWidget *>(pinyin[slot]), static_cast<QWidget *>(characters[slot])})
                QCOMPARE(word->cursor().shape() == Qt::PointingHandCursor, slot < 5);
        }
        for (int k = 0; k < 3; ++k)
            QCOMPARE(clickOn(speakers[k]), pair(k));
    }

    // The page has 28 character labels and 14 speakers. The first opened() finds no list file and
    // shows the missing-file message once. The second, after the list is written, loads it and
    // selects row 0 of TntListBox7. Three words need two speakers, so speakers[1] must be visible.
    void exercisesShowTheListAndSpeakThroughTheTemplates()
    {
        Pages pages;
        auto page = pages.create<PylxPage>();
        QVERIFY(page);
        page->tablesLoaded();
        const auto &characters = page->characterLabels();
        const auto &pinyin = page->pinyinLabels();
        const QList<ImageBox *> &speakers = page->speakerImages();
        QCOMPARE(characters.size(), 28);
        QCOMPARE(speakers.size(), 14);
        // Active, so that the lists really take the focus the page gives them.
        QVERIFY(showActive(page.get()));

        page->opened();
        QCOMPARE(pages.messages.messages, QStringList{u"文件不存在，建议你重新安装一次！"_qs});

        const QString program = qEnvironmentVariable("PELODAR_PROGRAM");
        QFile real(program + u"/data/exercise/an-an.txt"_qs);
        m_folder->write(u"data/exercise/an-an.txt"_qs,
                        !program.isEmpty() && real.open(QIODevice::ReadOnly)
                            ? real.readAll()
                            : test::Utf16Le(u"安放ān fàng\r\n按照àn zhào\r\n简单jiǎn dān\r\n"_qs));
        page->opened();
        if (program.isEmpty())
            QCOMPARE(characters[0]->text(), u"安放"_qs);
        QVERIFY(!characters[2]->text().isEmpty());
        QVERIFY(speakers[1]->isVisibleTo(page.get()));
        QCOMPARE(child<QListWidget>(page.get(), "TntListBox7")->currentRow(), 0);
        save(page.get(), "pylx");
        QFile readings(program + u"/data/exercise/dyz/dyz.txt"_qs);
        // The readings picture is saved only when the real readings file can be read.
        if (!program.isEmpty() && readings.open(QIODevice::ReadOnly)) {
            m_folder->write(u"data/exercise/dyz/dyz.txt"_qs, readings.readAll());
            child<SpeedButton>(page.get(), "btn_lx3")->click();
            child<QListWidget>(page.get(), "TntListBox10")->setCurrentRow(10);
            save(page.get(), "pylx-readings");
        }

        // The discrimination button shows its list but keeps the words until an entry is chosen.
        const QString before = pinyin[0]->text();
        const QStringList messagesBefore = pages.messages.messages;
        child<SpeedButton>(page.get(), "btn_lx2")->click();
        QCOMPARE(pages.messages.messages, messagesBefore);
        QCOMPARE(child<QListWidget>(page.get(), "TntListBox9")->currentRow(), 0);
        QVERIFY(child<QListWidget>(page.get(), "TntListBox9")->isVisibleTo(page.get()));
        QVERIFY(!child<QListWidget>(page.get(), "TntListBox7")->isVisibleTo(page.get()));
        QCOMPARE(pinyin[0]->text(), before);

        // The point (5, 5) is in the speaker's own coordinates. Speaker 0 reads the pinyin of
        // slots 0 and 1.
        QTest::mouseClick(speakers[0], Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pages.speaker.soundText(), pinyin[0]->text() + u' ' + pinyin[1]->text());
    }

private:
    // Held by pointer so that init and cleanup can create and destroy a separate folder for each
    // test function.
    std::unique_ptr<test::TempProgramFolder> m_folder;
};

// Provides main and creates the application object the widget tests need.
QTEST_MAIN(PinyinPagesTest)
#include "pinyinpages_qtest.moc"
