// The HSK page as the learner uses it: what the show boxes hide, and the error box of the
// backward step.
#include "learningdata/learningtables.h"
#include "modules/characters/pages/hskpage.h"
#include "seams/seams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "tests/modules/characters/pagefixture.h"
#include "tests/support/tempfolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace pelodar {

class HskPageTest : public QObject {
    Q_OBJECT

    static LearningTables pageTables()
    {
        LearningTables t;
        t.hskWords = u"1啊/叹 /ā/ah; oh/ int. /\\\r\n2学习/动、名 /xué xí/learn; study/ v. 、n. /\\\r\n"_qs;
        return t;
    }
    struct Fixture : test::PageFixture<HskPage> {
        Fixture() : PageFixture(pageTables()) {}
    };

private slots:
    void showBoxesHideCaptionAndValueThatStillFollow_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << u"check_hsk2"_qs << u"label_hsk1"_qs << u"hsk_xh"_qs << u"2"_qs;
        QTest::newRow("pinyin") << u"check_hsk3"_qs << u"label_hsk2"_qs << u"hsk_py"_qs << u"xué xí"_qs;
        QTest::newRow("part of speech")
            << u"check_hsk4"_qs << u"label_hsk3"_qs << u"hsk_cx"_qs << u"动、名 ( v. 、n. )"_qs;
        QTest::newRow("english") << u"check_hsk5"_qs << u"label_hsk4"_qs << u"hsk_english"_qs
                                 << u"learn; study"_qs;
    }
    void showBoxesHideCaptionAndValueThatStillFollow()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        Fixture f;
        f.click(box.toLatin1().constData());
        auto *label = f.page.findChild<QLabel *>(caption);
        auto *field = f.page.findChild<QWidget *>(value);
        QVERIFY(label->isHidden() && field->isHidden());
        f.click("hsk_next");
        f.click("hsk_next");
        const QString text = qobject_cast<QLineEdit *>(field)
                                 ? qobject_cast<QLineEdit *>(field)->text()
                                 : qobject_cast<QPlainTextEdit *>(field)->toPlainText();
        QCOMPARE(text, shown);
        f.click(box.toLatin1().constData());
        QVERIFY(label->isVisible() && field->isVisible());
    }

    void backwardStepShowsThePlayersErrorAndTheWord()
    {
        Fixture f;
        f.click("hsk_next");
        f.click("hsk_next");
        QVERIFY(f.messages.errors.isEmpty());
        f.click("hsk_pre");
        QCOMPARE(f.messages.errors.size(), 1);
        QVERIFY(f.messages.errors.first().contains(u"a1.mp3"_qs));
        QCOMPARE(f.find<QTextEdit>("hsk_nr")->toPlainText(), u"啊"_qs);
    }
};

} // namespace pelodar

QTEST_MAIN(pelodar::HskPageTest)
#include "hsk_qtest.moc"
