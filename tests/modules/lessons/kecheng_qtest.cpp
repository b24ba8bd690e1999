// The dialogue-lesson page with a small lesson written into its own program folder: the run-time
// labels and icons of both views, what their clicks play, the stop rules of a missing file, the
// red marks and the three views.
#include "learningdata/learningtables.h"
#include "modules/lessons/pages/kechengpage.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/support/tempfolder.h"
#include "ui/widgets.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

using namespace pelodar;

namespace {

// Joins with CRLF and ends the last line with one, as the lesson files do.
QString crlf(const QStringList &lines) { return lines.join(u"\r\n"_qs) + u"\r\n"_qs; }

// Three groups of three lines: pinyin, characters, English. The first group is the title, the
// others are the sentences of the dialogue.
const QStringList kLesson1Text{
    u"Huàn qián"_qs,        u"换钱"_qs,         u"Lesson 1  Changing Money"_qs,
    u"Mǎkè: Nǐ hǎo!"_qs,    u"马克：你好！"_qs, u"Mark: Hello!"_qs,
    u"Lǐ Míng: Nǐ hǎo!"_qs, u"李明：你好！"_qs, u"Li Ming: Hello!"_qs,
};
// A heading followed by two numbered words.
const QStringList kLesson1Words{u"生词 shēngcí New Words"_qs, u"1. 换 huàn to exchange"_qs,
                                u"2. 钱 qián money"_qs};

// A 40 × 10 image of one colour, encoded as BMP in memory. The tab tests tell the three pictures
// apart by the colour of pixel (0,0).
QByteArray picture(QColor colour)
{
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

struct Fixture {
    Fixture()
    {
        // Lesson 1 has every file. Its recordings cover the title, sentence 1 and the heading and
        // first word (1-0, 1-1, 1-c0, 1-c1), but not sentence 2.
        folder.write(u"data/lesson/1/1.txt"_qs, test::Utf16Le(crlf(kLesson1Text)));
        folder.write(u"data/lesson/1/1_bj.txt"_qs, test::Utf16Le(crlf({u"注释 Notes"_qs, u"一课"_qs})));
        folder.write(u"data/lesson/1/1_sc.txt"_qs, test::Utf16Le(crlf(kLesson1Words)));
        for (const char *name : {"1-0", "1-1", "1-c0", "1-c1"})
            folder.write(u"data/lesson/1/"_qs + QLatin1String(name) + u".mp3"_qs, "mp3");
        // Lesson 2: new words without a heading; lesson 3: no notes.
        folder.write(u"data/lesson/2/2.txt"_qs, test::Utf16Le(crlf(kLesson1Text.mid(0, 6))));
        folder.write(u"data/lesson/2/2_bj.txt"_qs, test::Utf16Le(crlf({u"二课"_qs})));
        folder.write(u"data/lesson/2/2_sc.txt"_qs, test::Utf16Le(crlf({u"1. 你好 nǐ hǎo hello"_qs})));
        folder.write(u"data/lesson/3/3.txt"_qs, test::Utf16Le(crlf(kLesson1Text)));
        folder.write(u"data/lesson/3/3_sc.txt"_qs, test::Utf16Le(crlf(kLesson1Words)));
        // 1.bmp red, 2.bmp green and 3.bmp blue: the pictures the three tab areas load.
        folder.write(u"data/lesson/1.bmp"_qs, picture(Qt::red));
        folder.write(u"data/lesson/2.bmp"_qs, picture(Qt::green));
        folder.write(u"data/lesson/3.bmp"_qs, picture(Qt::blue));
        // Created after all files exist; opened() builds lesson 1 into both views.
        page = std::make_unique<KechengPage>(nullptr, context);
        page->resize(583, 470);
        page->show();
        page->opened();
    }
    template <class T = QWidget> T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        // A missing control aborts the test run at once instead of crashing on a null pointer
        // later.
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QWidget *content(const char *box) const { return child<QScrollArea>(box)->widget(); }
    // The run-time labels and icons of a view, in creation order.
    QList<ClickLabel *> labels(const char *box) const
    {
        QList<ClickLabel *> out;
        for (auto *w : content(box)->findChildren<ClickLabel *>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<ImageBox *>(w))
                out << w;
        return out;
    }
    QList<ImageBox *> icons(const char *box) const
    {
        return content(box)->findChildren<ImageBox *>(Qt::FindDirectChildrenOnly);
    }
    // Lessons are numbered from 1 and the combo box from 0.
    void choose(int lesson) const { child<QComboBox>("Cmb_selectlesson")->setCurrentIndex(lesson - 1); }
    QString played() const
    {
        // The path of the most recent playback, or an empty string when nothing has played yet.
        return player.playbacks().isEmpty() ? QString() : player.playbacks().last().path;
    }
    QString path(const char *relative) const { return folder.path(QLatin1String(relative)); }

    test::TempProgramFolder folder;
    test::FakeMessages messages;
    LearningTables tables;
    FakeMediaPlayer player;
    SyllableSpeaker speaker{player};
    // The context hands the page the tables, the fake player and the speaker; the callback given
    // here does nothing.
    ModuleContext context{tables, player, speaker, [](const QString &) {}};
    std::unique_ptr<KechengPage> page;
};

// Clicks at (3,3), inside even a small widget.
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }

// A line counts as marked when its text colour is pure red.
bool isRed(const QWidget *w) { return w->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }

} // namespace

class KechengTest : public QObject {
    Q_OBJECT
private slots:
    void linesLieInGroupsOfThree()
    {
        Fixture f;
        const QList<ClickLabel *> lines = f.labels("TntScrollBox1");
        // Nine lines from the nine lines of the file.
        QCOMPARE(lines.size(), 9);
        // 25 pixels per line, plus 7 more after each group of three: 50 + 25 + 7 = 82.
        const int tops[] = {0, 25, 50, 82, 107, 132, 164};
        for (int i = 0; i < 7; ++i)
            QCOMPARE(lines[i]->y(), tops[i]);
        // The characters line of each sentence is numbered, "1." for the first.
        QCOMPARE(lines[4]->text(), u"1.马克：你好！"_qs);
        // Pinyin and English lines are indented by four spaces.
        QCOMPARE(lines[3]->text(), u"    Mǎkè: Nǐ hǎo!"_qs);
        QCOMPARE(lines[4]->x(), 10);
        QCOMPARE(lines[4]->font().pointSize(), 12);
        QCOMPARE(lines[3]->font().pointSize(), 13);
        QVERIFY(lines[1]->font().bold());
        // The title rows are as wide as the box, so that centring works.
        QCOMPARE(lines[1]->width(), lines[0]->width());
        QVERIFY(lines[1]->width() > 400);
        QCOMPARE(lines[1]->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(lines[3]->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(lines[4]->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // Three icons, one per recording line. The title icon sits at a fixed spot; each sentence icon
    // sits 5 pixels right of its line and 5 above it (107 → 102, 189 → 184).
    void iconsSitBesideTheirLinesAtTheDefaultPictureSize()
    {
        Fixture f;
        const QList<ClickLabel *> lines = f.labels("TntScrollBox1");
        const QList<ImageBox *> icons = f.icons("TntScrollBox1");
        QCOMPARE(icons.size(), 3); // title and two sentences
        QCOMPARE(icons[0]->geometry(), QRect(370, 24, 105, 105));
        QCOMPARE(icons[1]->geometry(), QRect(lines[4]->width() + 5, 102, 105, 105));
        QCOMPARE(icons[2]->geometry(), QRect(lines[7]->width() + 5, 184, 105, 105));
        // The picture is 25 × 25 inside a 105 × 105 box.
        QCOMPARE(icons[1]->pixmap().size(), QSize(25, 25));
        // Icons are created after the labels and lie above them.
        QVERIFY(f.content("TntScrollBox1")->children().indexOf(icons[0]) >
                f.content("TntScrollBox1")->children().indexOf(lines.last()));
    }

    void titleAndSentencesPlayTheirRecordings()
    {
        Fixture f;
        const QList<ClickLabel *> lines = f.labels("TntScrollBox1");
        const QList<ImageBox *> icons = f.icons("TntScrollBox1");
        // lines[4] is sentence 1 and plays 1-1; lines[1] is the title characters line and plays
        // 1-0.
        click(lines[4]);
        QCOMPARE(f.played(), f.path("data/lesson/1/1-1.mp3"));
        click(lines[1]);
        QCOMPARE(f.played(), f.path("data/lesson/1/1-0.mp3"));
        click(icons[0]);
        QCOMPARE(f.played(), f.path("data/lesson/1/1-0.mp3"));
        // Clicking the title icon plays the same recording as its line.
        QCOMPARE(f.player.playbacks().size(), 3);
        // Silent lines do nothing.
        click(lines[3]);
        // lines[3] is a pinyin line and lines[0] the first title line; neither has a recording.
        click(lines[0]);
        QCOMPARE(f.player.playbacks().size(), 3);
        QVERIFY(!isRed(lines[3]));
        QVERIFY(f.messages.shown.isEmpty());
    }

    void clickedLinesStayRed()
    {
        Fixture f;
        const QList<ClickLabel *> lines = f.labels("TntScrollBox1");
        click(lines[4]);
        click(lines[1]);
        QVERIFY(isRed(lines[4]));
        QVERIFY(isRed(lines[1]));
        // Sentence 2 has not been clicked.
        QVERIFY(!isRed(lines[7]));
        // The icon marks its line and widens it across the box.
        const int narrow = lines[7]->width();
        // icons[2] belongs to sentence 2, lines[7].
        click(f.icons("TntScrollBox1")[2]);
        QVERIFY(isRed(lines[7]));
        QVERIFY(lines[7]->width() > narrow);
        // Widened to the full-width title line, so the box spans the view.
        QCOMPARE(lines[7]->width(), lines[1]->width());
    }

    void aLineWhoseRecordingIsMissingShowsTheMessageAndStillTurnsRed()
    {
        Fixture f;
        // 1-2.mp3 is not written by the fixture.
        ClickLabel *second = f.labels("TntScrollBox1")[7]; // sentence 2 has no recording
        click(second);
        // The mark is applied before the recording is checked, so the line still turns red.
        QVERIFY(isRed(second));
        QVERIFY(f.player.playbacks().isEmpty());
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].title, u"Error"_qs);
        QCOMPARE(f.messages.shown[0].text, u"File does not exist."_qs);
        QCOMPARE(f.messages.shown[0].icon, MessageIcon::Error);
        // Its icon does not check: the player's error reaches the error box.
        click(f.icons("TntScrollBox1")[2]);
        QCOMPARE(f.messages.errors.size(), 1);
        // The icon passes the missing path to the player; the player's error names the file.
        QVERIFY(f.messages.errors[0].contains(u"1-2.mp3"_qs));
    }

    void newWordLinesPlayWhenTheyStartWithADigit()
    {
        Fixture f;
        const QList<ClickLabel *> words = f.labels("ScrollBox_sc");
        const QList<ImageBox *> icons = f.icons("ScrollBox_sc");
        QCOMPARE(words.size(), 3);
        QCOMPARE(icons.size(), 3);
        // Word lines start at 10 and step by 30, so word 1 has top 40.
        QCOMPARE(words[1]->geometry().topLeft(), QPoint(10, 40));
        // Word icons sit 20 right of the word and 5 above it.
        QCOMPARE(icons[1]->geometry(), QRect(words[1]->width() + 20, 35, 105, 105));
        click(words[0]); // the heading is silent
        QVERIFY(f.player.playbacks().isEmpty());
        QVERIFY(!isRed(words[0]));
        click(icons[0]); // but its icon plays
        QCOMPARE(f.played(), f.path("data/lesson/1/1-c0.mp3"));
        QVERIFY(isRed(words[0]));
        click(words[1]);
        QCOMPARE(f.played(), f.path("data/lesson/1/1-c1.mp3"));
        QVERIFY(isRed(words[1]));

        f.choose(2);
        // Written after the switch, so recordings are looked up at click time, not when the lesson
        // is built.
        f.folder.write(u"data/lesson/2/2-c0.mp3"_qs, "mp3");
        // Lesson 2's first word line starts with the digit 1 and has no heading, so it plays 2-c0.
        click(f.labels("ScrollBox_sc")[0]);
        QCOMPARE(f.played(), f.path("data/lesson/2/2-c0.mp3"));
    }

    void switchingLessonsRemovesEveryControlOfBothViews()
    {
        Fixture f;
        QList<QPointer<QWidget>> old;
        for (const char *box : {"TntScrollBox1", "ScrollBox_sc"})
            for (QWidget *w : f.content(box)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                old << w;
        // Nine lines and three icons in the text view, three words and three icons in the
        // new-words view.
        QCOMPARE(old.size(), 9 + 3 + 3 + 3);
        f.choose(2);
        for (const QPointer<QWidget> &w : old)
            QVERIFY(w.isNull());
        // Lesson 2 has six lines: the title and one sentence, hence two icons.
        QCOMPARE(f.labels("TntScrollBox1").size(), 6);
        QCOMPARE(f.icons("TntScrollBox1").size(), 2);
        QCOMPARE(f.labels("ScrollBox_sc").size(), 1);
        QCOMPARE(f.child<QPlainTextEdit>("Memo_bj")->toPlainText(), u"二课"_qs);
        click(f.labels("TntScrollBox1")[4]);
        // The fixture writes no recordings for lesson 2.
        QCOMPARE(f.messages.shown.size(), 1); // 2-1.mp3 does not exist
    }

    void aMissingNotesFileKeepsTheOldNotesAndLeavesTheNewWordsEmpty()
    {
        Fixture f;
        QCOMPARE(f.child<QPlainTextEdit>("Memo_bj")->toPlainText(), u"注释 Notes\n一课"_qs);
        // Lesson 3 has text and new words but no notes file.
        f.choose(3);
        QCOMPARE(f.labels("TntScrollBox1").size(), 9);
        QCOMPARE(f.icons("TntScrollBox1").size(), 3);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].text, u"File does not exist."_qs);
        QCOMPARE(f.messages.shown[0].title, u"Error"_qs);
        // The build stops at the missing notes, so the old notes stay and the new words are never
        // read.
        QCOMPARE(f.child<QPlainTextEdit>("Memo_bj")->toPlainText(), u"注释 Notes\n一课"_qs);
        QVERIFY(f.content("ScrollBox_sc")->findChildren<QWidget *>().isEmpty());
        // A missing lesson folder builds nothing.
        f.choose(20);
        QCOMPARE(f.messages.shown.size(), 2);
        QVERIFY(f.content("TntScrollBox1")->findChildren<QWidget *>().isEmpty());
    }

    void tabsSwitchTheViewAfterLoadingTheirPicture()
    {
        Fixture f;
        auto *text = f.child<QScrollArea>("TntScrollBox1");
        auto *notes = f.child<QPlainTextEdit>("Memo_bj");
        auto *words = f.child<QScrollArea>("ScrollBox_sc");
        auto *tabs = f.child<ImageBox>("TntImage9");
        // The text view shows first, with 1.bmp on the tab strip.
        QVERIFY(text->isVisible() && !notes->isVisible() && !words->isVisible());
        QCOMPARE(tabs->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
        const struct {
            const char *area;
            QColor colour;
            QWidget *shown;
        } cases[] = {{"Img_bj", Qt::green, notes}, {"Img_sc", Qt::blue, words}, {"Img_kw", Qt::red, text}};
        for (const auto &c : cases) {
            click(f.child(c.area));
            QCOMPARE(tabs->pixmap().toImage().pixelColor(0, 0), c.colour);
            for (QWidget *view :
                 {static_cast<QWidget *>(text), static_cast<QWidget *>(notes), static_cast<QWidget *>(words)})
                QCOMPARE(view->isVisible(), view == c.shown);
        }
        // The view stays when the lesson is built again.
        click(f.child("Img_sc"));
        // Rebuilding the lesson does not switch back to the text view.
        f.page->opened();
        QVERIFY(words->isVisible());
        // A missing picture reaches the error box; strip and view stay.
        QFile::remove(f.path("data/lesson/2.bmp"));
        click(f.child("Img_bj"));
        QCOMPARE(f.messages.errors.size(), 1);
        QVERIFY(f.messages.errors[0].contains(u"2.bmp"_qs));
        QVERIFY(words->isVisible() && !notes->isVisible());
        QCOMPARE(tabs->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    }

    // The combo box holds the fixed titles, not the lesson folders written by the fixture.
    void theListHoldsTheThirtyFourLessons()
    {
        Fixture f;
        auto *list = f.child<QComboBox>("Cmb_selectlesson");
        QCOMPARE(list->count(), 34);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->itemText(33), u"第34课 十二生肖"_qs);
        QVERIFY(!list->isEditable());
    }
};

QTEST_MAIN(KechengTest)
#include "kecheng_qtest.moc"
