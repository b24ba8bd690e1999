// The dictionary page: search by button and by Enter, the list's rows and colours, and a row
// click that fills the boxes.
#include "learningdata/learningtables.h"
#include "modules/tools/pages/zdpage.h"
#include "seams/fakes/fakeseams.h"
#include "sound/fakes/fakemediaplayer.h"
#include "sound/syllablespeaker.h"
#include "ui/widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

using namespace pelodar;

namespace {

// The fixture's dictionary repeats 中, and its first line for 中 is never expected to appear: a
// search for 中 shows "middle". The page is sized and shown so the list has real row geometry for
// the clicks below.
struct Fixture {
    Fixture()
    {
        tables.dictionary = u"中 [zhōng] never found\r\n中 [zhōng] middle\r\n人 [rén] person\r\n"
                            u"中国 [Zhōng guó] China\r\n中文 [Zhōng wén] Chinese language\r\n"_qs;
        page.resize(583, 470);
        page.show();
    }
    // Finds a control by object name and stops the run with qFatal when none matches.
    template <class T = QWidget> T *child(const char *name) const
    {
        T *w = page.findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // The list's columns are the row number, the word, the pinyin and a fourth column whose
    // background carries the stripes.
    QTableWidget *list() const { return child<QTableWidget>("TntListView1"); }
    QString cell(int row, int column) const { return list()->item(row, column)->text(); }
    QString pinyin() const { return child<QLineEdit>("TntEdit3")->text(); }
    QString meaning() const { return child<QPlainTextEdit>("TntMemo5")->toPlainText(); }
    void search(const QString &word) const
    {
        child<QLineEdit>("chineseword")->setText(word);
        child<QAbstractButton>("search")->click();
    }

    test::FakeMessages messages;
    LearningTables tables;
    FakeMediaPlayer player;
    SyllableSpeaker speaker{player};
    ModuleContext context{tables, player, speaker, {}};
    ZdPage page{nullptr, context};
};

} // namespace

class ZdPageTest : public QObject {
    Q_OBJECT
private slots:
    void enterSearchesAndTheListIsNumberedAndStriped()
    {
        Fixture f;
        auto *input = f.child<QLineEdit>("chineseword");
        input->setText(u"中国"_qs);
        // Pressing Return in the input starts the same search as the button.
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(f.pinyin(), u"Zhōng guó"_qs);
        QCOMPARE(f.meaning(), u"China"_qs);
        // The list holds the three entries that begin with 中, numbered from 1.
        QCOMPARE(f.list()->rowCount(), 3);
        const QStringList words{u"中"_qs, u"中国"_qs, u"中文"_qs};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(f.cell(row, 0), QString::number(row + 1));
            QCOMPARE(f.cell(row, 1), words[row]);
            // Even rows are grey (192, 192, 192) and odd rows are white.
            QCOMPARE(f.list()->item(row, 3)->background().color(),
                     row % 2 == 0 ? QColor(192, 192, 192) : QColor(Qt::white));
        }
        QCOMPARE(f.cell(2, 2), u"Zhōng wén"_qs);

        // No entry begins with the whole input: the boxes empty, the list keeps the first unit's.
        f.search(u"中人"_qs);
        QCOMPARE(f.pinyin(), QString());
        QCOMPARE(f.meaning(), QString());
        QCOMPARE(f.list()->rowCount(), 3);
    }

    // An empty search shows one Information message and leaves the rows and the pinyin box as the
    // previous search left them.
    void anEmptyInputAsksForAWordAndKeepsTheRows()
    {
        Fixture f;
        f.search(u"人"_qs);
        QCOMPARE(f.list()->rowCount(), 1);
        f.search({});
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].text, u"Please input a Chinese word."_qs);
        QCOMPARE(f.messages.shown[0].icon, MessageIcon::Information);
        QCOMPARE(f.list()->rowCount(), 1);
        QCOMPARE(f.pinyin(), u"rén"_qs);
    }

    void aRowClickFillsTheBoxesWithoutANewSearch()
    {
        Fixture f;
        f.search(u"中"_qs);
        QCOMPARE(f.meaning(), u"middle"_qs);
        // Clicking the middle of the third row copies its word, pinyin and meaning into the boxes,
        // and the row count shows that no new search ran.
        const QRect row = f.list()->visualItemRect(f.list()->item(2, 1));
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(f.child<QLineEdit>("chineseword")->text(), u"中文"_qs);
        QCOMPARE(f.pinyin(), u"Zhōng wén"_qs);
        QCOMPARE(f.meaning(), u"Chinese language"_qs);
        QCOMPARE(f.list()->rowCount(), 3);

        // Below the last row nothing is chosen and nothing changes.
        f.list()->clearSelection();
        f.list()->setCurrentItem(nullptr);
        // A point 5 pixels above the bottom of the viewport lies below the three rows, so the
        // click hits no item.
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {},
                          QPoint(20, f.list()->viewport()->height() - 5));
        QCOMPARE(f.child<QLineEdit>("chineseword")->text(), u"中文"_qs);
        QVERIFY(f.messages.shown.isEmpty());
    }
};

QTEST_MAIN(ZdPageTest)
#include "zd_qtest.moc"
