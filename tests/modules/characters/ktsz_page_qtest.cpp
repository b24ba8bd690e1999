// The picture-card page as the user drives it: its first look, choosing a category, the
// thumbnails and their frame, the error box, and the name label that stands for the module.
#include "learningdata/learningtables.h"
#include "modules/characters/pages/ktszpage.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/modules/characters/ktsz_fixture.h"
#include "ui/languageloader.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>

namespace pelodar {
namespace {

// The page as the start-up leaves it: categories listed, fruit's cards in the hidden list.
struct PageFixture {
    // The members are declared so the speaker is built after the player and the context after the
    // tables, player and speaker it holds.
    test::TempProgramFolder folder;
    test::FakeMessages messages;
    LearningTables tables;
    FakeMediaPlayer player;
    SyllableSpeaker speaker{player};
    QStringList clicks;
    // The click callback only records each sound name, for the name-label test to compare.
    ModuleContext context{tables, player, speaker, [this](const QString &sound) { clicks << sound; }};
    std::unique_ptr<KtszPage> page;

    PageFixture()
    {
        test::WriteCategory(folder, u"fruit"_qs, 20);
        test::WriteCategory(folder, u"animal"_qs, 5);
        folder.write(u"data/picture/card_list.txt"_qs, test::Utf16Le(u"fruit\r\nanimal\r\n"_qs));
        // The page is made once both categories and the category list are on disk; tablesLoaded
        // then fills the combo box with fruit and animal, in that order, and opens fruit.
        page = std::make_unique<KtszPage>(nullptr, context);
        page->tablesLoaded();
    }

    // Finds a control by object name; a missing name stops the whole run with qFatal instead of
    // dereferencing a null pointer.
    template <class T = QWidget> T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString text(const char *name) const { return child<QLabel>(name)->text(); }
    bool hasPicture(const char *name) const { return !child<QLabel>(name)->pixmap().isNull(); }
    bool enabled(const char *name) const { return child(name)->isEnabled(); }
    // QTest::mouseClick presses and releases at the centre of the control.
    void click(const char *name) const { QTest::mouseClick(child(name), Qt::LeftButton); }
};

class KtszPageTest : public QObject {
    Q_OBJECT
private slots:
    // The second half pages to 9–16 and chooses slot 2, card 9 + 1 = 10, before switching to
    // animal, the combo box's second entry.
    void firstLookThenAnotherCategory()
    {
        PageFixture f;
        f.page->show();
        QCOMPARE(f.text("lbl_tpmc"), u"词1"_qs);
        QCOMPARE(f.text("lbl_english"), u"Word 1"_qs);
        QCOMPARE(f.text("lbl_pinyin"), u"cí yǔ "_qs);
        QCOMPARE(f.text("lbl_js"), u"1"_qs);
        QVERIFY(f.hasPicture("img_tp"));
        for (int slot = 1; slot <= 8; ++slot) {
            QVERIFY(f.hasPicture(qPrintable(u"img_small%1"_qs.arg(slot))));
            QCOMPARE(f.text(qPrintable(u"lbl_small%1"_qs.arg(slot))), QString::number(slot));
        }
        QVERIFY(!f.enabled("btn_ktsz_pre") && !f.enabled("btn_small_pre"));
        QVERIFY(f.enabled("btn_ktsz_next") && f.enabled("btn_small_next"));
        QVERIFY(!f.child("sap_wk")->isVisible());

        f.click("btn_small_next");
        f.click("img_small2");
        QCOMPARE(f.text("lbl_js"), u"10"_qs);
        f.child<QComboBox>("cmb_lb")->setCurrentIndex(1);
        QCOMPARE(f.child<QListWidget>("lst_js")->count(), 5);
        QCOMPARE(f.text("lbl_js"), u"1"_qs);
        QCOMPARE(f.text("lbl_english"), u"Word 1"_qs);
        QCOMPARE(f.text("lbl_small1"), u"1"_qs);
        QVERIFY(f.hasPicture("img_small5"));
        // Animal has only 5 cards, so slots 6–8 have no picture and both strip buttons are
        // disabled.
        QVERIFY(!f.hasPicture("img_small6"));
        QVERIFY(!f.child("sap_wk")->isVisible());
        QVERIFY(!f.enabled("btn_small_pre") && !f.enabled("btn_small_next"));
        QVERIFY(f.messages.errors.isEmpty());
    }

    void thumbnailGetsTheFrame_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("left");
        // The frame's expected left edge for each of the eight slots.
        const int lefts[8] = {52, 112, 171, 230, 292, 350, 411, 471};
        for (int slot = 1; slot <= 8; ++slot)
            QTest::addRow("slot %d", slot) << slot << lefts[slot - 1];
    }
    void thumbnailGetsTheFrame()
    {
        QFETCH(int, slot);
        QFETCH(int, left);
        PageFixture f;
        f.page->show();
        // The strip still shows cards 1–8, so the slot clicked is also the card number that lbl_js
        // shows.
        f.click(qPrintable(u"img_small%1"_qs.arg(slot)));
        auto *frame = f.child("sap_wk");
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->x(), left);
        QVERIFY(frame->geometry().contains(f.child(qPrintable(u"img_small%1"_qs.arg(slot)))->geometry()));
        QCOMPARE(f.text("lbl_js"), QString::number(slot));
        // Choosing a thumbnail reads the card aloud, leaving its pinyin in the speaker.
        QCOMPARE(f.speaker.soundText(), u"cí yǔ "_qs);
        f.click("btn_ktsz_next");
        QVERIFY(!frame->isVisible());
    }

    // A file that cannot be had shows the error box, and the page stays whole on the card it
    // showed: never one card's picture or number with another card's texts.
    void brokenFilesLeaveTheCardShownWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("truncate"); // otherwise removed
        QTest::addColumn<bool>("chooseAnimal");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing picture")
            << u"data/picture/fruit/fruit-2.jpg"_qs << false << false << u"Cannot open file"_qs;
        QTest::newRow("truncated picture")
            << u"data/picture/fruit/fruit-2.jpg"_qs << true << false << u"is damaged"_qs;
        QTest::newRow("missing card list")
            << u"data/picture/animal/animal-list.txt"_qs << false << true << u"Cannot open file"_qs;
        QTest::newRow("truncated thumbnail of the other category")
            << u"data/picture/animal/animal-3.jpg"_qs << true << true << u"is damaged"_qs;
    }
    void brokenFilesLeaveTheCardShownWhole()
    {
        QFETCH(QString, file);
        QFETCH(bool, truncate);
        QFETCH(bool, chooseAnimal);
        QFETCH(QString, message);
        PageFixture f;
        f.page->show();
        const QImage first = f.child<QLabel>("img_tp")->pixmap().toImage();
        if (truncate) {
            // A JPEG cut short, as a failed copy leaves it; its decoder would paint the rest grey.
            const QByteArray jpeg = test::FixturePicture("JPEG", {64, 48}, QColor(30, 160, 90));
            // Keeps only the first half of the JPEG's bytes.
            f.folder.write(file, jpeg.first(jpeg.size() / 2));
        } else {
            QFile::remove(f.folder.path(file));
        }
        if (chooseAnimal)
            f.child<QComboBox>("cmb_lb")->setCurrentIndex(1);
        else
            f.click("btn_ktsz_next");
        // Exactly one error box, holding both the file's full path and the expected message.
        QCOMPARE(f.messages.errors.size(), 1);
        QVERIFY2(f.messages.errors[0].contains(f.folder.path(file)), qPrintable(f.messages.errors[0]));
        QVERIFY2(f.messages.errors[0].contains(message), qPrintable(f.messages.errors[0]));
        // After a failed switch the combo box shows fruit again, with its 20 entries and card 1's
        // picture, number and texts.
        QCOMPARE(f.child<QComboBox>("cmb_lb")->currentText(), u"fruit"_qs);
        QCOMPARE(f.text("lbl_js"), u"1"_qs);
        QCOMPARE(f.text("lbl_english"), u"Word 1"_qs);
        QCOMPARE(f.child<QLabel>("img_tp")->pixmap().toImage(), first);
        QCOMPARE(f.child<QListWidget>("lst_js")->count(), 20);
        if (chooseAnimal) {
            // Going on after the failure goes on in fruit.
            f.click("btn_ktsz_next");
            QCOMPARE(f.messages.errors.size(), 1);
            QCOMPARE(f.text("lbl_js"), u"2"_qs);
            QCOMPARE(f.text("lbl_english"), u"Word 2"_qs);
        }
    }

    void languageChangeKeepsTheCardShown()
    {
        PageFixture f;
        f.page->show();
        f.click("btn_small_next");
        // The page now shows card 10 and the strip 9–16.
        f.click("img_small2");
        // A language file may hold entries for the value labels too: they must not undo the page.
        f.folder.write(
            u"language/english.ini"_qs,
            test::Utf16Le(u"lbl_js.Caption =1\r\nlbl_small1.Caption =1\r\nlbl_english.Caption =Apple\r\n"
                          "ktsz_xh.Caption =No.\r\nbtn_small_next.Caption =>>\r\n"_qs));
        ApplyLanguageFile(f.page.get(), u"english"_qs);
        // The static label takes the file's caption, while the value labels keep card 10 and the
        // strip's first number 9.
        QCOMPARE(f.text("ktsz_xh"), u"No."_qs);
        QCOMPARE(f.text("lbl_js"), u"10"_qs);
        QCOMPARE(f.text("lbl_english"), u"Word 10"_qs);
        QCOMPARE(f.text("lbl_small1"), u"9"_qs);
        f.click("btn_small_next");
        // Paging forward goes on from 9 to 9 + 8 = 17.
        QCOMPARE(f.text("lbl_small1"), u"17"_qs);
    }

    void nameLabelReopensTheModule()
    {
        PageFixture f;
        f.page->show();
        QSignalSpy hovered(f.page.get(), &ModulePage::hintRequested);
        // Two moves over the name label are made so that the page sees the mouse moving over it.
        QTest::mouseMove(f.child("lbl_tpmc"), QPoint(5, 5));
        QTest::mouseMove(f.child("lbl_tpmc"), QPoint(8, 8));
        QVERIFY(!hovered.isEmpty());

        f.child<QComboBox>("cmb_lb")->setCurrentIndex(1);
        f.click("btn_ktsz_next");
        QCOMPARE(f.text("lbl_js"), u"2"_qs);
        f.click("lbl_tpmc");
        // Clicking the name label plays this one click sound through the callback.
        QCOMPARE(f.clicks, QStringList{u"data\\mp3\\sound2.wav"_qs});
        // It also returns to the first category, fruit, on card 1 with its 20 entries.
        QCOMPARE(f.child<QComboBox>("cmb_lb")->currentIndex(), 0);
        QCOMPARE(f.child<QListWidget>("lst_js")->count(), 20);
        QCOMPARE(f.text("lbl_js"), u"1"_qs);
        // Already on the first category: the card shown stays.
        f.click("btn_ktsz_next");
        // Reopening the module while fruit is already chosen keeps card 2.
        f.page->opened();
        QCOMPARE(f.text("lbl_js"), u"2"_qs);
    }
};

} // namespace
} // namespace pelodar

// QTEST_MAIN supplies main, which creates the application and runs each private slot in turn.
QTEST_MAIN(pelodar::KtszPageTest)
#include "ktsz_page_qtest.moc"
