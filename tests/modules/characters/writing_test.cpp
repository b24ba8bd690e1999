// The writing lessons' file and names, and the pad's drawing and bitmap.
#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "modules/characters/core/drawingpad.h"
#include "modules/characters/core/writinglessons.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace pelodar {
namespace {

// The lesson file is read from the working directory, not the program folder.
class WorkingDirectory {
public:
    // Saves the current directory before switching, so the destructor can put it back even when an
    // assertion fails partway through a test.
    explicit WorkingDirectory(const QString &path) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }

private:
    // The directory that was current before construction; the destructor restores it.
    QString m_previous;
};

// Both folders hold a lesson file, and only the working one may be read. Each character of a line,
// a space included, becomes one item.
TEST(WritingLessons, LinesComeFromTheWorkingDirectoryAndEveryUnitIsAnItem)
{
    test::TempProgramFolder program;
    test::TempProgramFolder working;
    // Two lines in UTF-16LE with CRLF endings. The program folder's single line "错" would show up
    // only if the wrong folder were read.
    working.write(u"data/swf/xxhz.txt"_qs, test::Utf16Le(u"一二三\r\n中 国\r\n"_qs));
    program.write(u"data/swf/xxhz.txt"_qs, test::Utf16Le(u"错\r\n"_qs));
    // Declared after both folders, so it is destroyed first and the old directory is back before
    // the temporary folders are removed.
    WorkingDirectory cwd(working.path(u""_qs));

    const QStringList lines = ReadWritingLessons();
    EXPECT_EQ(LessonUnits(lines, 0), (QStringList{u"一"_qs, u"二"_qs, u"三"_qs}));
    EXPECT_EQ(LessonUnits(lines, 1), (QStringList{u"中"_qs, u" "_qs, u"国"_qs}));
    try {
        // The file has two lines (indices 0 and 1), so index 2 must throw.
        LessonUnits(lines, 2);
        FAIL() << "a lesson without a line";
    } catch (const AppError &e) {
        EXPECT_EQ(e.text(), u"List index out of bounds (2)"_qs);
    }
}

TEST(WritingLessons, AMissingFileIsAnError)
{
    // Nothing is written into the working folder, so no lesson file exists there.
    test::TempProgramFolder working;
    WorkingDirectory cwd(working.path(u""_qs));
    EXPECT_THROW(ReadWritingLessons(), AppError);
}

TEST(WritingLessons, AnimationIsNamedBySoundSyllableAndLessonIndex)
{
    test::TempProgramFolder program;
    // Each entry is a character followed at once by its syllable, and entries are separated by
    // spaces.
    const QString table = u"一yi1 中zhong1 国guo2 "_qs;
    // The name is "<syllable>_<lesson>.swf" under data/swf of the program folder; for example 国 in
    // lesson 9 gives guo2_9.swf.
    EXPECT_EQ(AnimationPath(table, u"中"_qs, 0), program.path(u"data/swf/zhong1_0.swf"_qs));
    EXPECT_EQ(AnimationPath(table, u"中"_qs, 1), program.path(u"data/swf/zhong1_1.swf"_qs));
    EXPECT_EQ(AnimationPath(table, u"国"_qs, 9), program.path(u"data/swf/guo2_9.swf"_qs));
    // Not in the table: the name has no syllable, and nobody checks that the file exists.
    EXPECT_EQ(AnimationPath(table, u"猫"_qs, 3), program.path(u"data/swf/_3.swf"_qs));
    // Takes no table and still gives the same path as 中 in lesson 1.
    EXPECT_EQ(OpeningAnimationPath(), program.path(u"data/swf/zhong1_1.swf"_qs));
}

// Counts the pixels in column x that are not white. For a horizontal stroke crossing the column,
// this is the stroke's thickness.
int inkRows(const QImage &image, int x)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += image.pixel(x, y) != qRgb(255, 255, 255);
    return rows;
}

TEST(DrawingPad, DrawsLinesOfThePensWidthOnlyWhileDrawing)
{
    const struct {
        int width;
        QColor color;
    } pens[] = {{1, Qt::black}, {5, Qt::black}, {20, Qt::red}};
    for (const auto &pen : pens) {
        DrawingPad pad;
        pad.setPenWidth(pen.width);
        pad.setPenColor(pen.color);
        pad.move({200, 200}); // no button down: nothing
        EXPECT_EQ(inkRows(pad.image(), 200), 0);
        pad.press({40, 100});
        // A horizontal stroke from x=40 to x=240 at y=100; column 140 crosses its middle, away
        // from the round or square ends.
        pad.move({240, 100});
        pad.release();
        // After release a move draws nothing, so column 140 keeps only the first stroke's rows.
        pad.move({240, 200});
        EXPECT_EQ(inkRows(pad.image(), 140), pen.width) << pen.width;
        EXPECT_EQ(pad.image().pixel(140, 100), pen.color.rgb());
        // Column 245+width lies beyond the stroke's end by more than half the pen width, so no end
        // cap can reach it.
        EXPECT_EQ(inkRows(pad.image(), 245 + pen.width), 0);
    }
}

TEST(DrawingPad, ResetGivesBlackFiveAndClearGivesWhite)
{
    DrawingPad pad;
    pad.setPenWidth(12);
    pad.setPenColor(Qt::blue);
    // Replaces both earlier settings, so width 12 and blue must not survive.
    pad.resetPen();
    EXPECT_EQ(pad.penWidth(), 5);
    EXPECT_EQ(pad.penColor(), QColor(Qt::black));
    pad.press({10, 10});
    pad.move({200, 250});
    pad.clear();
    // Clearing keeps the pad's 278 × 278 size and whites out the stroke drawn just before.
    EXPECT_EQ(pad.image().size(), QSize(278, 278));
    for (int y = 0; y < 278; ++y)
        for (int x = 0; x < 278; ++x)
            ASSERT_EQ(pad.image().pixel(x, y), qRgb(255, 255, 255));
}

TEST(DrawingPad, SavesA24BitWindowsBitmap)
{
    test::TempProgramFolder folder;
    DrawingPad pad;
    pad.setPenColor(QColor(10, 20, 30));
    pad.setPenWidth(3);
    // The stroke lies on the bottom row, y=277, which is the first pixel row stored in the file.
    pad.press({0, 277});
    pad.move({5, 277});
    pad.saveBitmap(folder.path(u"pad.bmp"_qs));
    const QByteArray bytes = folder.read(u"pad.bmp"_qs);
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    // 54 bytes are the 14-byte file header plus the 40-byte info header that the reads below index
    // into.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), "BM");
    // Offset 28 holds bits per pixel; offsets 18 and 22 hold width and height.
    EXPECT_EQ(qFromLittleEndian<quint16>(p + 28), 24);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 18), 278);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 22), 278);
    // Rows of 278 × 3 bytes padded to 836, bottom row first.
    EXPECT_EQ(bytes.size(), 54 + 836 * 278);
    // Offset 2 holds the total file size, which must match the bytes actually written.
    EXPECT_EQ(qFromLittleEndian<quint32>(p + 2), quint32(bytes.size()));
    // Bytes 3–5 of pixel data are x=1 of the bottom row, inside the stroke from x=0 to 5, stored
    // in blue-green-red order.
    EXPECT_EQ(QByteArray(bytes.constData() + 54 + 3, 3), QByteArray("\x1e\x14\x0a", 3)); // blue, green, red
    const QImage read = QImage::fromData(bytes, "BMP");
    // Reading the file back through Qt checks that the row order was right: the stroke appears at
    // y=277, not at the top.
    EXPECT_EQ(read.pixel(2, 277), qRgb(10, 20, 30));
    EXPECT_EQ(read.pixel(100, 100), qRgb(255, 255, 255));

    // A folder that does not exist makes the save throw AppError instead of failing silently.
    EXPECT_THROW(pad.saveBitmap(folder.path(u"no/such/folder/pad.bmp"_qs)), AppError);
}

} // namespace
} // namespace pelodar
