// The large characters' face: the program folder's cut of the Song face, with the installed face
// behind it for characters the cut lacks.
#include "learningdata/programfolder.h"
#include "modules/characters/pages/studywidgets.h"
#include "ui/art.h"

#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

using namespace pelodar;

class SongFaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
        InstallProgramFaces();
    }

    // Every character of the common list comes from the cut face itself; one outside both lists
    // is still drawn, by the installed face.
    void theCutFaceDrawsTheListsAndTheInstalledFaceTheRest()
    {
        const QFont font = SongFont(200);
        QCOMPARE(QFontInfo(font).family(), u"Pelodar Song"_qs);
        QCOMPARE(QFontInfo(font).pixelSize(), 200);

        QFile common(ProgramFolder() + u"/data/xxnr/3500.txt"_qs);
        QVERIFY(common.open(QIODevice::ReadOnly));
        const QString list = QString::fromUtf16(
            reinterpret_cast<const char16_t *>(common.readAll().constData()) + 1, (common.size() - 2) / 2);
        const QFontMetrics metrics(font);
        int characters = 0;
        for (const char32_t c : list.toUcs4()) {
            if (c >= 0x4E00) {
                QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::fromUcs4(&c, 1)));
                ++characters;
            }
        }
        QCOMPARE(characters, 3500);

        const auto familiesDrawing = [&font](const QString &text) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QStringList families;
            for (const QGlyphRun &run : layout.glyphRuns())
                families << run.rawFont().familyName();
            return families;
        };
        QCOMPARE(familiesDrawing(u"学"_qs), QStringList{u"Pelodar Song"_qs});
        QCOMPARE(familiesDrawing(u"龘"_qs), QStringList{Face(u"Ms song"_qs)});
    }
};

QTEST_MAIN(SongFaceTest)
#include "songface_qtest.moc"
