#include "learningdata/apperror.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "tests/support/tempfolder.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace pelodar;
using pelodar::test::TempProgramFolder;
using pelodar::test::Utf16Be;
using pelodar::test::Utf16Le;

namespace {

enum class KeyIndex { RestartAfterMark, Continuous };

// The stored form of a file: plain[j] + key[index(j)].
QByteArray Scrambled(QByteArray plain, std::string_view key, KeyIndex mode)
{
    for (qsizetype j = 0; j < plain.size(); ++j) {
        const size_t k = (mode == KeyIndex::RestartAfterMark && j >= 2) ? size_t(j - 2) : size_t(j);
        plain[j] = char(uchar(plain[j]) + uchar(key[k % key.size()]));
    }
    return plain;
}

QString Load(const TempProgramFolder &folder, const QByteArray &stored, std::string_view key)
{
    folder.write(QStringLiteral("data/t.txt"), stored);
    return LoadScrambledTable(QStringLiteral("data\\t.txt"), key);
}

const QString kTable = QStringLiteral("一yī 乙yǐ\r\n行xíng háng\r\n");

} // namespace

TEST(ScrambledTable, DecodesEachStoredForm)
{
    TempProgramFolder folder;
    const QByteArray ascii = "abc 123\r\nxyz\r\n";
    struct Case {
        const char *name;
        QByteArray plain;
        std::string_view key;
        KeyIndex mode;
        QString expected;
    } cases[] = {
        {"utf16 first key", Utf16Le(kTable), kFirstKey, KeyIndex::RestartAfterMark, kTable},
        {"utf16 second key", Utf16Le(kTable), kSecondKey, KeyIndex::RestartAfterMark, kTable},
        {"utf16 big-endian twin", Utf16Be(kTable), kFirstKey, KeyIndex::RestartAfterMark, kTable},
        {"ansi continuous index", ascii, kFirstKey, KeyIndex::Continuous, QString::fromLatin1(ascii)},
        {"ansi second key", ascii, kSecondKey, KeyIndex::Continuous, QString::fromLatin1(ascii)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(folder, Scrambled(c.plain, c.key, c.mode), c.key), c.expected);
    }
}

TEST(ScrambledTable, WrongIndexOrKeyGivesOtherTextWithoutFailing)
{
    TempProgramFolder folder;
    EXPECT_NE(Load(folder, Scrambled(Utf16Le(kTable), kFirstKey, KeyIndex::Continuous), kFirstKey), kTable);
    EXPECT_NE(Load(folder, Scrambled(Utf16Le(kTable), kFirstKey, KeyIndex::RestartAfterMark), kSecondKey),
              kTable);
}

TEST(ScrambledTable, ScrambleToolOutputDecodes)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("in-utf16.txt"), Utf16Le(QStringLiteral("一yī\n乙yǐ")));
    folder.write(QStringLiteral("in-ansi.txt"), "plain\nascii");
    struct Case {
        const char *key;
        const char *input;
        std::string_view keyValue;
        QString expected;
    } cases[] = {
        {"first", "in-utf16.txt", kFirstKey, QStringLiteral("一yī\r\n乙yǐ")},
        {"second", "in-ansi.txt", kSecondKey, QStringLiteral("plain\r\nascii")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const int rc =
            QProcess::execute(QStringLiteral(SCRAMBLE_TOOL),
                              {QString::fromLatin1(c.key), folder.path(QString::fromLatin1(c.input)),
                               folder.path(QStringLiteral("out.txt"))});
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(LoadScrambledTable(QStringLiteral("out.txt"), c.keyValue), c.expected);
    }
}

TEST(LoadTextFile, ShortOddAndMarklessFiles)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"empty file", "", QString()},
        {"one byte is ANSI", "A", QStringLiteral("A")},
        {"mark only", "\xFF\xFE", QString()},
        {"final odd byte dropped",
         QByteArray("\xFF\xFE"
                    "a\0b\0c",
                    7),
         QStringLiteral("ab")},
        // A UTF-8 mark is not a mark: all bytes are ANSI text, the mark's bytes included.
        {"utf-8 mark", "\xEF\xBB\xBFx", DecodeAnsi("\xEF\xBB\xBFx")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.bytes);
        EXPECT_EQ(LoadTextFile(stream), c.expected);
    }
    EXPECT_EQ(DecodeAnsi("\xEF\xBB\xBFx", "UTF-8"), QString(QChar(0xFEFF)) + u'x');
}

// The unscrambling depends on the read pattern: exactly one 2-byte read, then the body.
TEST(LoadTextFile, ReadsMarkThenBodyInOneCallEach)
{
    class Recording : public MemoryStream {
    public:
        using MemoryStream::MemoryStream;
        qint64 read(char *b, qint64 n) override
        {
            calls.push_back(n);
            return MemoryStream::read(b, n);
        }
        std::vector<qint64> calls;
    };
    Recording utf16(Utf16Le(QStringLiteral("abcd")));
    LoadTextFile(utf16);
    EXPECT_EQ(utf16.calls, (std::vector<qint64>{2, 8}));

    Recording ansi(QByteArray("abcdef"));
    EXPECT_EQ(LoadTextFile(ansi), QStringLiteral("abcdef"));
    EXPECT_EQ(ansi.calls, (std::vector<qint64>{2, 6}));
}

TEST(Tmystream, ZeroByteReadChangesNothing)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("z.txt"), "\x10\x20\x30");
    Tmystream stream(folder.path(QStringLiteral("z.txt")), kFirstKey);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(stream.read(buffer, 0), 0);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(buffer[0], 'x');
    // Each read starts the key again at its own first byte.
    EXPECT_EQ(stream.read(buffer, 1), 1);
    EXPECT_EQ(uchar(buffer[0]), uchar(0x10 - uchar(kFirstKey[0])));
    EXPECT_EQ(stream.read(buffer, 1), 1);
    EXPECT_EQ(uchar(buffer[0]), uchar(0x20 - uchar(kFirstKey[0])));
}

// Whole blocks go sixteen bytes at a time; each byte must still wrap on its own (0x00 - 0xFF is
// 0x01, with no borrow into its neighbour) and the key stay in step across blocks and the tail.
TEST(SubtractKey, MatchesByteByByteSubtractionForEveryKeyLengthAndTail)
{
    for (const size_t keyLength : {1, 3, 16, 17, 64, 65}) {
        std::string key;
        for (size_t i = 0; i < keyLength; ++i)
            key.push_back(char(0xFF - 37 * i));
        for (const size_t count :
             {size_t(0), size_t(5), 16 * keyLength - 1, 16 * keyLength, 48 * keyLength + 7}) {
            SCOPED_TRACE(testing::Message() << "key " << keyLength << ", " << count << " bytes");
            std::string bytes;
            for (size_t i = 0; i < count; ++i)
                bytes.push_back(char(i * 101 % 7 == 0 ? 0x00 : i * 13));
            std::string expected = bytes;
            for (size_t i = 0; i < count; ++i)
                expected[i] = char(uchar(expected[i]) - uchar(key[i % keyLength]));
            SubtractKey(bytes.data(), qint64(count), key);
            EXPECT_EQ(bytes, expected);
        }
    }
}

TEST(LoadTextFile, MissingFileNamesFullPath)
{
    TempProgramFolder folder;
    try {
        LoadScrambledTable(QStringLiteral("data\\py\\py.txt"), kFirstKey);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.text().contains(folder.path(QStringLiteral("data/py/py.txt")))) << e.what();
    }
}

TEST(DecodeAnsi, UsesTheNamedCharacterSet)
{
    EXPECT_EQ(DecodeAnsi("\xD6\xD0\xCE\xC4", "GBK"), QStringLiteral("中文"));
    EXPECT_EQ(DecodeAnsi("\xE4\xB8\xAD", "UTF-8"), QStringLiteral("中"));
    // A byte that does not decode is replaced, and decoding goes on after it.
    EXPECT_EQ(DecodeAnsi("a\xFF"
                         "b",
                         "UTF-8"),
              QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(DecodeAnsi("a\xE4\xB8", "UTF-8"), QStringLiteral("a\uFFFD\uFFFD"));
}

TEST(EncodeAnsi, WritesTheNamedCharacterSetAndReplacesWhatItLacks)
{
    const QString text = u"中文\r\nabc，。"_qs;
    for (const char *set : {"GBK", "UTF-8"}) {
        const QByteArray bytes = EncodeAnsi(text, set);
        EXPECT_EQ(DecodeAnsi(bytes, set), text) << set;
    }
    EXPECT_EQ(EncodeAnsi(u"中文"_qs, "GBK"), QByteArray("\xD6\xD0\xCE\xC4"));
    // One default character per character the set lacks, a pair of surrogates included, and
    // the rest still written.
    EXPECT_EQ(EncodeAnsi(u"aกb😀c"_qs, "GBK"), QByteArray("a?b?c"));
    EXPECT_EQ(EncodeAnsi(u"中\u00e9"_qs, "ISO-8859-1"), QByteArray("?\xE9"));
    EXPECT_EQ(EncodeAnsi(QString(QChar(0xD800)), "UTF-8"), QByteArray("?"));
    EXPECT_TRUE(EncodeAnsi({}, "GBK").isEmpty());
}

TEST(LineBreaks, NormalisedToCrLf)
{
    const std::pair<QString, QString> cases[] = {
        {u"a\nb"_qs, u"a\r\nb"_qs},       {u"a\rb"_qs, u"a\r\nb"_qs},
        {u"a\r\nb"_qs, u"a\r\nb"_qs},     {u"a\u2028b"_qs, u"a\r\nb"_qs},
        {u"a\n\rb"_qs, u"a\r\n\r\nb"_qs}, {u"a\u2029b\vc"_qs, u"a\u2029b\vc"_qs},
        {u"x\n"_qs, u"x\r\n"_qs},         {QString(), QString()},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(NormaliseLineBreaks(in), out) << in.toStdString();
}

// Long texts are scanned a block at a time: a stray break must be found wherever it lies,
// at either end, on a block's edge or between CR and LF of a pair.
TEST(LineBreaks, StrayBreakAnywhereInALongTable)
{
    QString table;
    for (int line = 0; line < 40; ++line)
        table += u"中文\tzhong1 wen2\r\n"_qs;
    const qsizetype n = table.size();
    EXPECT_EQ(NormaliseLineBreaks(table), table);
    for (const qsizetype at : {qsizetype(0), qsizetype(1), qsizetype(31), qsizetype(32), qsizetype(33),
                               qsizetype(64), n / 2, n - 3, n - 1}) {
        for (const char16_t stray : {u'\r', u'\n', char16_t(0x2028)}) {
            QString in = table;
            in.insert(at, QChar(stray));
            const QString out = NormaliseLineBreaks(in);
            EXPECT_NE(out, in) << at << ' ' << int(stray);
            // Between the CR and the LF of a pair, U+2028 leaves both of them alone.
            const bool splitsPair = at > 0 && at < n && table[at - 1] == u'\r' && table[at] == u'\n';
            EXPECT_EQ(out.count(u"\r\n"_qs), splitsPair && stray == 0x2028 ? 42 : 41)
                << at << ' ' << int(stray);
            EXPECT_EQ(QString(out).remove(u'\r').remove(u'\n'), QString(table).remove(u'\r').remove(u'\n'));
        }
    }
}

TEST(LineBreaks, SplitIntoListLines)
{
    const std::pair<QString, QStringList> cases[] = {
        {u"a\r\n\r\nb"_qs, {u"a"_qs, QString(), u"b"_qs}},
        {u"a\r\n"_qs, {u"a"_qs}},
        {u"a\n\rb"_qs, {u"a"_qs, QString(), u"b"_qs}},
        {u"a\rb\nc\vd\fe\u2028f\u2029g"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs, u"g"_qs}},
        {QStringLiteral("a\nb") + QChar(0) + QStringLiteral("c\nd"), {u"a"_qs, u"b"_qs}},
        {u"\r\n"_qs, {QString()}},
        {u"a\n\n"_qs, {u"a"_qs, QString()}},
        {QString(), {}},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(SplitLines(in), out) << in.toStdString();
}

TEST(LineBreaks, LoneLfTableIsHeldWithCrLf)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("data/xxnr/3500.txt"), Utf16Le(QStringLiteral("一 乙 \n二 十 ")));
    EXPECT_EQ(LoadPlainText(QStringLiteral("data\\xxnr\\3500.txt")), QStringLiteral("一 乙 \r\n二 十 "));
}
