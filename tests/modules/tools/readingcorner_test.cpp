/*
 * Tests for cutting single poems and jokes out of a collection's text, for reading the collections
 * from the program folder, and for loading idiom stories. The helpers body, poems and jokes build
 * collections in the padded layout the cutters expect. Each entry's body is derived from its
 * number, so a test can compare the cut against body(n). The file-based tests point the program
 * folder at a temporary directory, and the ReadingCorner reads relative to that directory.
 */
#include "learningdata/apperror.h"
#include "modules/tools/core/readingcorner.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

// Lets googletest print a QString as quoted text when a comparison fails.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace pelodar {
namespace {

// A digit-free body for entry n, so that no body can hold a key.
QString body(int n)
{
    // Spells n in base 26 with the letters a to z, so the body holds no digits. For example, 27
    // gives "b" and then 1 gives another "b", making "bb", while 0 gives "a".
    QString name;
    do {
        name.prepend(QChar(u'a' + n % 26));
        n /= 26;
    } while (n > 0);
    return u"title "_qs + name + u"\r\nline one\r\nline two\r\n"_qs;
}

// Poems 1 .. count in the layout of the data tool: a space, the key padded to 4 units, the text;
// with a closing key after the last one when wanted.
QString poems(int count, bool closingKey = true)
{
    QString text;
    for (int k = 1; k <= count; ++k) {
        const QString key = PoemKey(k);
        // The key is padded to 4 units: "001" gets one space, "10" two and "100" one.
        text += u' ' + key + QString(4 - key.size(), u' ') + body(k);
    }
    // The closing key is the next number, count + 1, which marks where the last entry ends.
    if (closingKey)
        text += u' ' + PoemKey(count + 1) + u"\r\n"_qs;
    return text;
}

QString jokes(int count, bool closingMarker = true)
{
    QString text;
    for (int j = 0; j < count; ++j) {
        const QString marker = u'[' + QString::number(j) + u']';
        // Markers are padded to 5 units: "[0]" gets two spaces, and for "[100]" qMax stops the
        // padding count from going below zero.
        text += u' ' + marker + QString(qMax(0, 5 - int(marker.size())), u' ') + body(j);
    }
    if (closingMarker)
        text += u" ["_qs + QString::number(count) + u"]\r\n"_qs;
    return text;
}

// Keys below 10 get two leading zeros, while 10 and above are written plainly, with no padding to
// three digits.
TEST(ReadingCorner, PoemKeysHaveTwoLeadingZerosOnlyBelowTen)
{
    const struct {
        int k;
        const char16_t *key;
    } cases[] = {{1, u"001"}, {9, u"009"}, {10, u"10"}, {99, u"99"}, {100, u"100"}, {320, u"320"}};
    for (const auto &c : cases)
        EXPECT_EQ(PoemKey(c.k), QString::fromUtf16(c.key)) << c.k;
}

TEST(ReadingCorner, EveryPoemOfTheLayoutShowsWhole)
{
    const QString text = poems(101);
    for (int k : {1, 9, 10, 11, 99, 100, 101})
        EXPECT_EQ(CutPoem(text, k), body(k)) << k;
}

TEST(ReadingCorner, EveryJokeOfTheLayoutShowsWhole)
{
    const QString text = jokes(104);
    for (int j : {0, 1, 9, 10, 11, 99, 100, 103})
        EXPECT_EQ(CutJoke(text, j), body(j)) << j;
}

// Edge cases of the cut, each with the text the test expects. A key written without its padding
// loses a unit of text. When the key is missing, the test expects the cut to start near the
// beginning: "abcdefg" shows "defg". Digits ahead of the next key end a poem early. "[1]" must not
// match inside "[10]".
TEST(ReadingCorner, TheCutKeepsItsFixedSkipsAndFirstOccurrences)
{
    const struct {
        const char *what;
        QString text;
        bool poem;
        int entry;
        QString shown;
    } cases[] = {
        {"the last poem without a closing key empties the box", poems(12, false), true, 12, {}},
        {"the last joke without a closing marker empties the box", jokes(12, false), false, 11, {}},
        {"a key written without its padding loses the skip's units from the text",
         u" 001 one\r\n 10ten\r\n 11"_qs, true, 10, u"n\r\n"_qs},
        {"a missing key cuts from the start of the collection", u"abcdefg 002"_qs, true, 1, u"defg"_qs},
        {"digits ahead of the next key end a poem there", u" 009 nine 10 x\r\n 10  ten\r\n 11"_qs, true, 9,
         u"nine"_qs},
        {"digits ahead of a key are found instead of it", u" 009 nine 10 x\r\n 10  ten\r\n 11"_qs, true, 10,
         u"\r\n 10  ten\r\n"_qs},
        {"a bracket inside a joke ends it", u" [0]  one [two]\r\n [1]  next\r\n [2]"_qs, false, 0, u"one"_qs},
        {"[1] is not found inside [10]", u" [10] ten\r\n [1]  one\r\n [2]"_qs, false, 1, u"one\r\n"_qs},
        {"a poem longer than the window empties the box",
         u" 001 "_qs + QString(4000, u'x') + u" 002"_qs,
         true,
         1,
         {}},
    };
    // Each case picks the poem cutter or the joke cutter with its poem flag.
    for (const auto &c : cases)
        EXPECT_EQ(c.poem ? CutPoem(c.text, c.entry) : CutJoke(c.text, c.entry), c.shown) << c.what;
}

// The collections are read from data/Poems/poems.txt and data/xiaohua/joke.txt, written in
// UTF-16LE. Choosing again reads the file again, so the third poem appears after the rewrite. When
// the files are gone, the choose calls throw AppError and the collections read earlier stay
// available.
TEST(ReadingCorner, CollectionsAreReadWhenChosenAndKeptWhenAReadFails)
{
    test::TempProgramFolder folder;
    folder.write(u"data/Poems/poems.txt"_qs, test::Utf16Le(poems(2)));
    folder.write(u"data/xiaohua/joke.txt"_qs, test::Utf16Le(jokes(2)));
    ReadingCorner corner;
    corner.choosePoems();
    corner.chooseJokes();
    EXPECT_EQ(corner.poem(2), body(2));
    EXPECT_EQ(corner.joke(1), body(1));

    folder.write(u"data/Poems/poems.txt"_qs, test::Utf16Le(poems(3)));
    corner.choosePoems();
    EXPECT_EQ(corner.poem(3), body(3));

    QFile::remove(folder.path(u"data/Poems/poems.txt"_qs));
    QFile::remove(folder.path(u"data/xiaohua/joke.txt"_qs));
    EXPECT_THROW(corner.choosePoems(), AppError);
    EXPECT_THROW(corner.chooseJokes(), AppError);
    EXPECT_EQ(corner.poem(3), body(3));
    EXPECT_EQ(corner.joke(1), body(1));
}

// Each story is the whole of data/cygs/N.txt. The UTF-16LE file comes back exactly, leading spaces
// included. The plain 8-bit file comes back with its LF turned into CR LF. A missing entry throws
// AppError.
TEST(ReadingCorner, IdiomStoriesAreWholeFilesNamedByTheirEntry)
{
    test::TempProgramFolder folder;
    folder.write(u"data/cygs/0.txt"_qs, test::Utf16Le(u"  first\r\nstory"_qs));
    folder.write(u"data/cygs/31.txt"_qs, "last\nstory");
    ReadingCorner corner;
    // IdiomStoryFile writes the path with backslashes.
    EXPECT_EQ(IdiomStoryFile(31), u"data\\cygs\\31.txt"_qs);
    EXPECT_EQ(corner.idiomStory(0), u"  first\r\nstory"_qs);
    EXPECT_EQ(corner.idiomStory(31), u"last\r\nstory"_qs);
    EXPECT_THROW(corner.idiomStory(5), AppError);
}

TEST(ReadingCorner, TheBuiltInTextsAreThere)
{
    EXPECT_TRUE(BuiltinFirstStory().contains(u"【今译】"));
    EXPECT_TRUE(BuiltinTongueTwisters().startsWith(u"【声母】"));
}

} // namespace
} // namespace pelodar
