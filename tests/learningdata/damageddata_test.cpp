// Telling damaged files from good ones: tables that do not decode to text, pictures cut short.
#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "learningdata/picturefile.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "tests/support/tempfolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace pelodar;

namespace {

QByteArray noise(int size, unsigned seed)
{
    QByteArray b;
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        b += char(seed >> 16);
    }
    return b;
}

QByteArray picture(const char *format, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(LooksLikeText, TellsDecodedTablesFromNoise)
{
    const struct {
        const char *name;
        QString text;
        bool text_;
    } cases[] = {
        {"table lines", u"啊\ta1\r\n爱\tai4\r\n"_qs, true},
        {"characters beyond the basic plane", u"𠀀 𪚥\r\n"_qs, true},
        {"empty", QString(), true},
        {"replacement character", u"ab\uFFFDc"_qs, false},
        {"control character", u"ab\x01"_qs, false},
        {"NUL", QString(QChar(0)), false},
        {"lone high surrogate at the end", QString(QChar(0xD840)), false},
        {"lone low surrogate", u"a"_qs + QChar(0xDC00) + u"b"_qs, false},
        {"non-character", QString(QChar(0xFFFE)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LooksLikeText(c.text), c.text_) << c.name;
}

// Long texts are scanned a block at a time: one bad unit is found wherever it lies, and a
// surrogate pair across a block's edge is still text.
TEST(LooksLikeText, OneBadUnitAnywhereInALongTable)
{
    QString table;
    for (int line = 0; line < 40; ++line)
        table += u"中文\tzhong1 wen2\r\n"_qs;
    const qsizetype n = table.size();
    ASSERT_TRUE(LooksLikeText(table));
    for (const qsizetype at : {qsizetype(0), qsizetype(31), qsizetype(32), qsizetype(33), n / 2, n - 1, n}) {
        for (const char16_t bad : {char16_t(0x01), char16_t(0xFFFD), char16_t(0xDC00), char16_t(0xD840)}) {
            QString in = table;
            in.insert(at, QChar(bad));
            EXPECT_FALSE(LooksLikeText(in)) << at << ' ' << int(bad);
        }
        QString pair = table;
        pair.insert(at, u"𠀀"_qs);
        EXPECT_TRUE(LooksLikeText(pair)) << at;
    }
}

TEST(LooksLikeText, RandomBytesInAScrambledTableAreNotText)
{
    // Whatever the seed, random bytes read through either key never pass for a table.
    test::TempProgramFolder folder;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        folder.write(u"data/t.txt"_qs, noise(3000, seed));
        for (std::string_view key : {kFirstKey, kSecondKey})
            EXPECT_FALSE(LooksLikeText(LoadScrambledTable(u"data\\t.txt"_qs, key))) << seed;
    }
}

TEST(LooksLikeText, EveryGeneratedTablePasses)
{
    const QString program = QStringLiteral(PELODAR_PROGRAM_DIR);
    if (!QFileInfo::exists(program + u"/data/py/py.txt"_qs))
        GTEST_SKIP() << "no generated data folder in " << program.toStdString();
    const QString previous = ProgramFolder();
    SetProgramFolder(program);
    LearningTables tables;
    LoadLearningTables(tables);
    SetProgramFolder(previous);
    EXPECT_EQ(DamagedTablesMessage(tables), QString());
}

QByteArray withSize(QByteArray bmp, qint32 width, qint32 height)
{
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    return bmp;
}

QByteArray withOffset(QByteArray bmp, quint32 offset)
{
    qToLittleEndian(offset, bmp.data() + 10);
    return bmp;
}

TEST(PictureComplete, PicturesCutShortAreDamaged)
{
    const QByteArray bmp = picture("BMP", {33, 17}); // rows padded to four bytes
    const QByteArray jpeg = picture("JPEG", {40, 30});
    const QByteArray png = picture("PNG", {8, 8});
    const struct {
        const char *name;
        QByteArray bytes;
        bool complete;
    } cases[] = {
        {"whole BMP", bmp, true},
        {"BMP missing its last byte", bmp.chopped(1), false},
        {"BMP of headers only", bmp.first(54), false},
        {"BMP shorter than its headers", bmp.first(20), false},
        {"BMP claiming 2^31 rows of 2^31 pixels", withSize(bmp, 0x7fffffff, -0x7fffffff), false},
        {"BMP whose pixels start past its end", withOffset(bmp, 0xfffffff0u), false},
        {"whole JPEG", jpeg, true},
        {"JPEG padded after its end", jpeg + QByteArray(16, '\0'), true},
        {"JPEG cut short", jpeg.first(jpeg.size() * 2 / 3), false},
        {"PNG is not judged", png.chopped(10), true},
        {"not a picture", QByteArray("hello"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureComplete(c.bytes), c.complete) << c.name;
}

TEST(PictureComplete, ReadingADamagedPictureNamesIt)
{
    test::TempProgramFolder folder;
    folder.write(u"data/bmp/b.bmp"_qs, picture("BMP", {10, 10}).chopped(30));
    try {
        ReadPictureFile(folder.path(u"data/bmp/b.bmp"_qs));
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(folder.path(u"data/bmp/b.bmp"_qs))))
            << e.what();
        EXPECT_TRUE(e.text().contains(u"damaged"_qs)) << e.what();
    }
}

TEST(LooksLikeText, ScrambledFixturesDecodeToTheirText)
{
    test::TempProgramFolder folder;
    for (std::string_view key : {kFirstKey, kSecondKey}) {
        folder.write(u"data/t.txt"_qs, test::ScrambledUtf16(u"一 \r\n二"_qs, key));
        EXPECT_EQ(LoadScrambledTable(u"data\\t.txt"_qs, key), u"一 \r\n二"_qs);
    }
}
