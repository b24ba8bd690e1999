// The writing page as the learner uses it: lessons, animations, the pad, saving.
#include "datatools/strokes/strokeanimation.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "modules/characters/pages/swfview.h"
#include "modules/characters/pages/xxhzpage.h"
#include "seams/fakes/fakeseams.h"
#include "tests/modules/characters/pagefixture.h"
#include "tests/support/tempfolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>

namespace pelodar {

// Drives the real writing page through its named child widgets, with fake dialogs, a working
// directory moved into the temporary folder, and hand-fired frame timers.
class XxhzPageTest : public QObject {
    Q_OBJECT

    static LearningTables pageTables()
    {
        LearningTables t;
        // Only the syllable table is filled; it is enough to name the animations of these five
        // characters.
        t.soundSyllable = u"一yi1 二er4 中zhong1 国guo2 人ren2 "_qs;
        return t;
    }

    struct Fixture : test::PageFixture<XxhzPage> {
        // The old directory is captured in the initialiser list, before the body changes it, so
        // the destructor can restore it.
        Fixture() : PageFixture(pageTables()), previousDir(QDir::currentPath())
        {
            // The lesson file is looked up under the working directory.
            QDir::setCurrent(folder.path(u""_qs));
            // Each movie the view starts asks for a timer. The factory hands out a ManualTimer and
            // records the latest timer and its interval, so tests advance frames only by calling
            // fire().
            page.flash()->setTimerFactory([this](int intervalMs) {
                auto timer = std::make_unique<test::ManualTimer>();
                frameTimer = timer.get();
                frameInterval = intervalMs;
                return timer;
            });
        }
        ~Fixture() { QDir::setCurrent(previousDir); }

        void chooseLesson(int index)
        {
            // The lesson combo box on the page's form.
            auto *box = find<QComboBox>("TntComboBox1");
            // Only a change runs the handler: the same lesson again goes through another one.
            if (box->currentIndex() == index)
                box->setCurrentIndex(index == 0 ? 1 : 0);
            // With the index now different, this assignment always fires the change handler, which
            // reads the lesson file again.
            box->setCurrentIndex(index);
        }
        QStringList characters()
        {
            // The characters of the current lesson in list order, one per item.
            QStringList items;
            auto *list = find<QListWidget>("TntListBox4");
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
            return items;
        }
        void choose(const QString &character)
        {
            auto *list = find<QListWidget>("TntListBox4");
            // value(0) yields nullptr when the character is absent, which clears the current item.
            list->setCurrentItem(list->findItems(character, Qt::MatchExactly).value(0));
        }
        void mouse(QEvent::Type type, QPoint at)
        {
            QWidget *pad = find<QWidget>("image_sx");
            // A move carries no button but reports the left button held; a release carries the
            // left button with nothing held. This matches the events Qt delivers during a real
            // drag.
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            // The global position is computed from the pad, so the event is consistent with where
            // the pad sits on screen.
            QMouseEvent event(type, at, pad->mapToGlobal(at), button, held, {});
            QCoreApplication::sendEvent(pad, &event);
        }
        void stroke(QPoint from, QPoint to)
        {
            mouse(QEvent::MouseButtonPress, from);
            mouse(QEvent::MouseMove, to);
            mouse(QEvent::MouseButtonRelease, to);
        }
        // Builds a playable movie from the stroke data of 中 in the source tree and stores it under
        // data/swf with the given name.
        void writeMovie(const QString &name)
        {
            QFile data(
                QStringLiteral(PELODAR_SOURCE_DIR "/datatools/node_modules/hanzi-writer-data/中.json"));
            QVERIFY(data.open(QIODevice::ReadOnly));
            folder.write(u"data/swf/"_qs + name,
                         strokes::MakeStrokeMovie(strokes::ParseStrokeData(data.readAll())));
        }

        // Answers are consumed one per dialog, in order; saved records every save dialog shown.
        test::FakeFileDialogs dialogs;
        QString previousDir;
        test::ManualTimer *frameTimer = nullptr;
        int frameInterval = 0;
    };

    // Ink pixels down the column x of the pad's bitmap.
    static int inkRows(const QImage &image, int x, QRgb ink)
    {
        // Unlike the writing test, this counts only pixels of one exact colour, so strokes of
        // other colours are ignored.
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += image.pixel(x, y) == ink;
        return rows;
    }

private slots:
    void choosingALessonFillsTheListFromItsLine()
    {
        Fixture f;
        // The form starts with 28 items before any file is read.
        QCOMPARE(f.characters().size(), 28); // the form's lesson 1 before any choice
        QCOMPARE(f.characters().value(15), u"中"_qs);
        // Written after the page exists; the file is read again on each choice, so the new content
        // is used.
        f.folder.write(u"data/swf/xxhz.txt"_qs, test::Utf16Le(u"一二 中\r\n国人\r\n"_qs));
        f.chooseLesson(0);
        QCOMPARE(f.characters(), (QStringList{u"一"_qs, u"二"_qs, u" "_qs, u"中"_qs}));
        // The lesson list holds one entry per line of the file.
        QCOMPARE(f.find<QListWidget>("TntListBox11")->count(), 2);
        f.chooseLesson(1);
        QCOMPARE(f.characters(), (QStringList{u"国"_qs, u"人"_qs}));
        QVERIFY(f.messages.errors.isEmpty());
    }

    void aLessonWithoutALineLeavesTheListEmpty()
    {
        Fixture f;
        // One line only, so lesson index 2 has no line.
        f.folder.write(u"data/swf/xxhz.txt"_qs, test::Utf16Le(u"一二\r\n"_qs));
        f.chooseLesson(2);
        // The out-of-range error reaches the error box, and the list is emptied rather than
        // keeping the form's items.
        QCOMPARE(f.messages.errors, QStringList{u"List index out of bounds (2)"_qs});
        QVERIFY(f.characters().isEmpty());
        QFile::remove(f.folder.path(u"data/swf/xxhz.txt"_qs));
        // The index is 2 here, so this is a direct change, and the removed file is now reported by
        // name.
        f.chooseLesson(0);
        QCOMPARE(f.messages.errors.size(), 2);
        QVERIFY(f.messages.errors.last().contains(u"xxhz.txt"_qs));
        QVERIFY(f.characters().isEmpty());
    }

    void theAnimationIsNamedAfterTheSyllableAndTheLesson()
    {
        Fixture f;
        f.folder.write(u"data/swf/xxhz.txt"_qs, test::Utf16Le(u"一中\r\n中国\r\n"_qs));
        f.chooseLesson(0);
        f.choose(u"中"_qs);
        // The lesson index in the file name comes from the chosen lesson (0 here), not from the
        // character's place in the list.
        QCOMPARE(f.page.flash()->movie(), f.folder.path(u"data/swf/zhong1_0.swf"_qs));
        f.chooseLesson(1);
        f.choose(u"中"_qs);
        QCOMPARE(f.page.flash()->movie(), f.folder.path(u"data/swf/zhong1_1.swf"_qs));
        f.choose(u"国"_qs);
        QCOMPARE(f.page.flash()->movie(), f.folder.path(u"data/swf/guo2_1.swf"_qs));
        // Neither file exists: the player shows nothing and asks nobody.
        QCOMPARE(f.page.flash()->player().movie(), nullptr);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void openingPlaysZhongAndLoops()
    {
        Fixture f;
        // The opening animation is zhong1_1.swf, so only that file is needed.
        f.writeMovie(u"zhong1_1.swf"_qs);
        f.page.opened();
        QCOMPARE(f.page.flash()->movie(), f.folder.path(u"data/swf/zhong1_1.swf"_qs));
        const SwfPlayer &player = f.page.flash()->player();
        QVERIFY(player.movie());
        QCOMPARE(player.frame(), 0);
        QVERIFY(f.frameTimer && f.frameTimer->isActive());
        // 1000 ms / 12 frames = 83.3, kept as 83.
        QCOMPARE(f.frameInterval, 83); // 12 frames per second
        // frameCount−1 fires step from frame 0 to the last frame.
        for (int i = 1; i < player.frameCount(); ++i)
            f.frameTimer->fire();
        QCOMPARE(player.frame(), player.frameCount() - 1);
        // The finished character, drawn whole into the 281 × 277 control.
        const QImage last = f.page.flash()->grab().toImage();
        QCOMPARE(last.size(), QSize(281, 277));
        // The grab is 281 wide, so column 140 runs down the middle of 中, whose vertical stroke
        // gives well over 150 dark rows.
        QVERIFY(inkRows(last, 140, qRgb(0x11, 0x11, 0x11)) > 150);
        // In looping mode one more fire wraps back to frame 0.
        f.frameTimer->fire();
        QCOMPARE(player.frame(), 0);
    }

    void withoutLoopTheMovieStopsAtItsLastFrameUntilTheNextMovie()
    {
        Fixture f;
        f.writeMovie(u"zhong1_1.swf"_qs);
        f.page.opened();
        SwfView *flash = f.page.flash();
        flash->setLooping(false);
        // Five extra fires show that the frame no longer moves once the last one is reached.
        for (int i = 0; i < flash->player().frameCount() + 5; ++i)
            f.frameTimer->fire();
        QCOMPARE(flash->player().frame(), flash->player().frameCount() - 1);
        QVERIFY(!f.frameTimer->isActive());
        QVERIFY(!flash->playing());
        // Opening the page again loads a fresh movie, which starts playing from frame 0.
        f.page.opened();
        QVERIFY(flash->playing());
        QCOMPARE(flash->player().frame(), 0);
    }

    void aBrokenMovieShowsNothing()
    {
        Fixture f;
        f.writeMovie(u"zhong1_1.swf"_qs);
        f.page.opened();
        QByteArray broken = f.folder.read(u"data/swf/zhong1_1.swf"_qs);
        // Half the bytes of a valid movie, written as zhong1_0.swf, the name 中 gets in the form's
        // lesson.
        broken.truncate(broken.size() / 2);
        f.folder.write(u"data/swf/zhong1_0.swf"_qs, broken);
        test::ManualTimer *previous = f.frameTimer;
        f.choose(u"中"_qs); // the form's lesson 1 holds 中
        QCOMPARE(f.page.flash()->player().movie(), nullptr);
        // The factory was not called for the broken movie, so frameTimer still points at the
        // opening movie's timer.
        QCOMPARE(f.frameTimer, previous); // no timer made for it; the old one is gone
        const QImage shown = f.page.flash()->grab().toImage();
        // The centre of the view stays white instead of showing the previous character.
        QCOMPARE(shown.pixel(140, 138), qRgb(255, 255, 255));
    }

    void savingAppendsBmpAlwaysAndKeepsTheDialogSettings()
    {
        Fixture f;
        // "stroke" gets .bmp added; "stroke.bmp" still gets another, giving stroke.bmp.bmp; the
        // empty answer cancels and writes nothing.
        f.dialogs.answers = {f.folder.path(u"stroke"_qs), f.folder.path(u"stroke.bmp"_qs), QString()};
        for (int i = 0; i < 3; ++i)
            f.click("button_xxhz2");
        QVERIFY(QFile::exists(f.folder.path(u"stroke.bmp"_qs)));
        QVERIFY(QFile::exists(f.folder.path(u"stroke.bmp.bmp"_qs)));
        QCOMPARE(QDir(f.folder.path(u""_qs)).entryList({u"*.bmp"_qs}).size(), 2);
        // The dialog opened for all three clicks, the cancelled one included.
        QCOMPARE(f.dialogs.saved.size(), 3);
        QCOMPARE(f.dialogs.saved.first().initialFolder, u"./"_qs);
        QCOMPARE(f.dialogs.saved.first().filter, u"*.bmp"_qs);
        // The filter is also kept in the page's context for the next dialog.
        QCOMPARE(f.context.saveDialog1.filter, u"*.bmp"_qs);

        // A folder that does not exist yields one error and no file.
        f.dialogs.answers = {f.folder.path(u"missing/stroke"_qs)};
        f.click("button_xxhz2");
        QCOMPARE(f.messages.errors.size(), 1);

        // An installation the user cannot write to: the dialog starts in the user's own folder.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(f.folder.path(u"home"_qs)));
        SetProgramFolderWritable(false);
        f.dialogs.answers = {QString()};
        f.click("button_xxhz2");
        // Read while the override and the redirected data home are still in effect.
        const QString userFolder = UserDataFolder();
        // Both overrides are undone before the comparisons, so a failing QCOMPARE leaves no
        // altered environment behind for later tests.
        SetProgramFolderWritable(std::nullopt);
        qputenv("XDG_DATA_HOME", dataHome);
        QCOMPARE(f.dialogs.saved.last().initialFolder, userFolder);
        QVERIFY(userFolder.startsWith(f.folder.path(u"home"_qs)));
    }

    void clearingLeavesAWhitePadThatSavesWhite()
    {
        Fixture f;
        // This stroke crosses column 100 with black ink at the default pen.
        f.stroke({20, 20}, {250, 200});
        QVERIFY(inkRows(f.page.pad().image(), 100, qRgb(0, 0, 0)) > 0);
        // The clear button; the saved file then shows that clearing reaches the bitmap, not just
        // the screen.
        f.click("button_xxhz1");
        f.dialogs.answers = {f.folder.path(u"white"_qs)};
        f.click("button_xxhz2");
        const QImage saved(f.folder.path(u"white.bmp"_qs));
        QCOMPARE(saved.size(), QSize(278, 278));
        for (int y = 0; y < 278; ++y)
            for (int x = 0; x < 278; ++x)
                QCOMPARE(saved.pixel(x, y), qRgb(255, 255, 255));
    }

    void widthTwentyDrawsTwentyAndReopeningDrawsFiveBlack()
    {
        Fixture f;
        f.find<QSpinBox>("SpinEdit1")->setValue(20);
        auto *colors = f.find<QComboBox>("ColorBox1");
        colors->setCurrentIndex(colors->findText(u"Red"_qs));
        f.stroke({30, 60}, {240, 60});
        // The red ink is counted alone, so the 20 rows show the spin box width reached the pen.
        QCOMPARE(inkRows(f.page.pad().image(), 130, qRgb(255, 0, 0)), 20);

        // Reopening resets the pen to black and width 5 but leaves the controls showing 20 and
        // Red.
        f.page.opened();
        f.stroke({30, 160}, {240, 160});
        QCOMPARE(inkRows(f.page.pad().image(), 130, qRgb(0, 0, 0)), 5);
        QCOMPARE(f.find<QSpinBox>("SpinEdit1")->value(), 20);
        QCOMPARE(colors->currentText(), u"Red"_qs);
    }

    void aStrokeEndsWhenTheButtonComesUpOutsideThePad()
    {
        Fixture f;
        f.mouse(QEvent::MouseButtonPress, {100, 100});
        // The pad keeps the mouse below its edge, so the line runs from y=100 to the last row,
        // 277: 178 rows in column 100.
        f.mouse(QEvent::MouseMove, {100, 400}); // the pad keeps the mouse below its edge
        QCOMPARE(inkRows(f.page.pad().image(), 100, qRgb(0, 0, 0)), 278 - 100);
        f.mouse(QEvent::MouseButtonRelease, {100, 400});
        // After the release outside the pad, a move back inside must not draw.
        f.mouse(QEvent::MouseMove, {200, 20});
        QCOMPARE(inkRows(f.page.pad().image(), 200, qRgb(0, 0, 0)), 0);
    }
};

} // namespace pelodar

// Runs every private slot of the test class, each with a fresh Fixture.
QTEST_MAIN(pelodar::XxhzPageTest)
#include "xxhz_qtest.moc"
