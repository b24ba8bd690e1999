// The single-character page as the learner uses it: clicks, the options panel, the error box.
#include "learningdata/learningtables.h"
#include "modules/characters/pages/dzxxpage.h"
#include "seams/seams.h"
#include "settings/profilefile.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/modules/characters/pagefixture.h"
#include "tests/support/tempfolder.h"
#include "ui/languageloader.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace pelodar {

class DzxxPageTest : public QObject {
    Q_OBJECT

    static LearningTables pageTables()
    {
        LearningTables t;
        t.commonList = u"一 丁 七 "_qs;
        t.pinyin = u" 一yī 丁dīng 七qī "_qs;
        t.soundSyllable = u"一yi1 丁ding1 七qi1 "_qs;
        t.characterInfo = u"\r\n一\t一 1 独体 一 one [一般\r\n丁\t一 2 独体 nail [丁香\r\n"_qs;
        return t;
    }
    struct Fixture : test::PageFixture<DzxxPage> {
        Fixture() : PageFixture(pageTables()) {}
    };

private slots:
    void hiddenPinyinKeepsBeingUpdated()
    {
        Fixture f;
        auto *pinyin = f.find<QLabel>("lbl_py");
        f.click("check_dzxx1");
        QVERIFY(pinyin->isHidden());
        f.click("dzxx_next");
        QCOMPARE(f.find<QLabel>("lbl_hz")->text(), u"丁"_qs);
        QCOMPARE(pinyin->text(), u"dīng"_qs);
        QVERIFY(pinyin->isHidden());
        f.click("check_dzxx1");
        QVERIFY(pinyin->isVisible());
        QCOMPARE(f.find<QLineEdit>("xx_yy")->text(), u"nail"_qs);
    }

    void languageChangeKeepsTheCurrentCharacter()
    {
        Fixture f;
        f.click("dzxx_next");
        // The shipped files carry the first character as an entry for both labels.
        f.folder.write(u"language/english.ini"_qs,
                       test::Utf16Le(u"lbl_hz.Caption =一\r\nlbl_py.Caption =yī\r\n"
                                     u"dzxx_pinyin.Caption =Pinyin\r\n"_qs));
        ApplyLanguageFile(&f.page, u"english"_qs);
        f.page.languageApplied(true);
        QCOMPARE(f.find<QLabel>("dzxx_pinyin")->text(), u"Pinyin"_qs);
        QCOMPARE(f.find<QLabel>("lbl_hz")->text(), u"丁"_qs);
        QCOMPARE(f.find<QLabel>("lbl_py")->text(), u"dīng"_qs);
        QCOMPARE(f.find<QLineEdit>("xx_yy")->text(), u"nail"_qs);
    }

    void buttonsFollowTheSteps()
    {
        Fixture f;
        auto *pre = f.find<QPushButton>("dzxx_pre");
        QVERIFY(!pre->isEnabled());
        f.click("dzxx_next");
        QVERIFY(pre->isEnabled());
        f.click("dzxx_pre");
        QVERIFY(!pre->isEnabled());
        QCOMPARE(f.find<QLineEdit>("xx_py")->text(), u"yī"_qs);
    }

    void badBookmarkReachesTheErrorBox()
    {
        Fixture f;
        OptionFile().WriteString(u"dzxx"_qs, u"wz"_qs, u"x1"_qs);
        f.click("button_dzxx2");
        QCOMPARE(f.messages.errors, QStringList{u"'x1' is not a valid integer value"_qs});
        QCOMPARE(f.page.study().StudyPosition(), 1);
    }

    void automaticModeOutlivesThePageAndEndsAsManual()
    {
        Fixture f;
        f.click("radio_dzxx4");
        f.page.hide();
        QVERIFY(f.page.study().automatic());
        OptionFile().WriteString(u"dzxx"_qs, u"wz"_qs, u"6997"_qs);
        f.page.button_dzxx2Click();
        f.page.study().automaticTick();
        QVERIFY(!f.page.study().automatic());
        QVERIFY(f.find<QRadioButton>("radio_dzxx3")->isChecked());
    }

    void panelSlidesInOverTheHandleAndOutOverThePage()
    {
        Fixture f;
        auto *panel = f.find<QWidget>("TntPanel6");
        QCOMPARE(panel->x(), 574);
        QTest::mouseMove(f.find<QWidget>("TntImage17"), QPoint(4, 100));
        QTRY_COMPARE(panel->x(), 369);
        QTest::mouseMove(f.find<QWidget>("img4"), QPoint(100, 440));
        QTRY_COMPARE(panel->x(), 574);
    }
};

} // namespace pelodar

QTEST_MAIN(pelodar::DzxxPageTest)
#include "dzxx_qtest.moc"
