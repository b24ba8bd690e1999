// The lesson parser: line layout, the line-break rule, the decoders, the stop rules of a build
// with a missing file, and what each click does.
#include "learningdata/textfile.h"
#include "modules/lessons/core/lesson.h"
#include "seams/fakes/fakeseams.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

// Lets gtest print QStrings as quoted text in failure messages; QString is in the global
// namespace, so this overload is found there.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace pelodar {
namespace {

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << u"line "_qs + QString::number(i);
    return lines;
}

TEST(LessonLayout, TopsStepByTwentyFiveAndThirtyTwoAfterEachGroupOfThree)
{
    const int expected[] = {0, 25, 50, 82, 107, 132, 164, 189, 214, 246};
    const QList<LessonLine> lines = LayOutText(numbered(10));
    ASSERT_EQ(lines.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(lines[i].top, expected[i]) << "line " << i + 1;
        EXPECT_EQ(LineTop(i + 1), expected[i]);
    }
}

TEST(LessonLayout, TitleSentencesAndCompanionLines)
{
    const QList<LessonLine> lines = LayOutText(numbered(9));
    struct Case {
        int line;
        const char16_t *caption;
        LessonFace face;
        int size;
        bool bold, title;
        int left, sound;
    } cases[] = {
        {1, u"line 1", LessonFace::Times, 14, true, true, 0, -1},
        {2, u"line 2", LessonFace::Song, 14, true, true, 0, 0},
        {3, u"line 3", LessonFace::Times, 14, true, true, 0, -1},
        {4, u"    line 4", LessonFace::Times, 13, false, false, 10, -1},
        {5, u"1.line 5", LessonFace::Song, 12, false, false, 10, 1},
        {6, u"    line 6", LessonFace::Times, 13, false, false, 10, -1},
        {7, u"    line 7", LessonFace::Times, 13, false, false, 10, -1},
        {8, u"2.line 8", LessonFace::Song, 12, false, false, 10, 2},
        {9, u"    line 9", LessonFace::Times, 13, false, false, 10, -1},
    };
    for (const Case &c : cases) {
        const LessonLine &l = lines[c.line - 1];
        SCOPED_TRACE(c.line);
        EXPECT_EQ(l.number, c.line);
        EXPECT_EQ(l.caption, QString::fromUtf16(c.caption));
        EXPECT_EQ(l.face, c.face);
        EXPECT_EQ(l.pointSize, c.size);
        EXPECT_EQ(l.bold, c.bold);
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(l.left, c.left);
        EXPECT_EQ(l.sound, c.sound);
    }
    const QList<LessonIcon> icons = TextIcons(lines);
    ASSERT_EQ(icons.size(), 3);
    // Icons go to the lines that play: 2, 5 and 8.
    EXPECT_EQ(icons[0].line, 2);
    EXPECT_EQ(icons[2].line, 8);
    // The title icon sits at 370 whatever the width; a sentence icon sits at width + 5 = 65 and 5
    // above its line's top of 107.
    EXPECT_EQ(IconLeft(lines[1], 60), 370);
    EXPECT_EQ(IconTop(lines[1]), 24);
    EXPECT_EQ(IconLeft(lines[4], 60), 65);
    EXPECT_EQ(IconTop(lines[4]), 102);
}

TEST(LessonLayout, ALessonLongerThanTheTablesIsShownWhole)
{
    // 60 lines, so the table size is 51. Layout carries on past the table instead of cutting the
    // lesson short.
    const QList<LessonLine> lines = LayOutText(numbered(kTextLineTable + 9));
    ASSERT_EQ(lines.size(), 60);
    EXPECT_EQ(lines.last().caption, u"    line 60"_qs);
    // 60 lines make 20 groups; the title plays 0, so the last sentence plays 19.
    EXPECT_EQ(TextIcons(lines).last().sound, 19);
    // The word table holds 31 lines, and 35 still come out.
    EXPECT_EQ(LayOutWords(numbered(kWordLineTable + 4)).size(), 35);
}

TEST(LessonLayout, NewWordLinesAreTrimmedAndOnlyDigitsOneToNinePlay)
{
    // Leading spaces, trailing blanks and a leading control character are removed before the
    // caption is stored.
    const QList<WordLine> words =
        LayOutWords({u"生词 shēngcí New Words"_qs, u"  1. 换 huàn to exchange \t"_qs, u""_qs, u"0. 零"_qs,
                     QString(QChar(1)) + u"9. 九"_qs});
    ASSERT_EQ(words.size(), 5);
    const struct {
        const char16_t *caption;
        int top;
        bool plays;
    } expected[] = {{u"生词 shēngcí New Words", 10, false},
                    {u"1. 换 huàn to exchange", 40, true},
                    {u"", 70, false},
                    {u"0. 零", 100, false},
                    {u"9. 九", 130, true}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(words[i].index, i);
        EXPECT_EQ(words[i].caption, QString::fromUtf16(expected[i].caption));
        EXPECT_EQ(words[i].top, expected[i].top);
        EXPECT_EQ(words[i].playsOnClick, expected[i].plays) << i;
    }
    // Word icons sit at width + 20; 80 gives 100.
    EXPECT_EQ(WordIconLeft(80), 100);
    // Word 1's top is 40, and its icon sits 5 above.
    EXPECT_EQ(WordIconTop(words[1]), 35);
}

TEST(LessonFiles, LinesEndOnlyAtCrLfCrLfAndLineSeparator)
{
    const struct {
        const char16_t *text;
        QStringList lines;
    } cases[] = {
        {u"a\r\nb\rc\nd\u2028e", {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs}},
        {u"a\r\n", {u"a"_qs}},
        {u"a\r\n\r\nb", {u"a"_qs, u""_qs, u"b"_qs}},
        {u"a\n\rb", {u"a"_qs, u""_qs, u"b"_qs}},
        // Form feed, vertical tab and the paragraph separator are text of the line.
        {u"a\fb\vc\u2029d", {u"a\fb\vc\u2029d"_qs}},
        {u"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitLessonLines(QString::fromUtf16(c.text)), c.lines);
    // A long line stays one line.
    EXPECT_EQ(SplitLessonLines(QString(5000, u'长')).size(), 1);
}

// The byte order mark picks UTF-16LE or UTF-16BE. A file without one is read as locale text.
// Backslash paths resolve, and BE.TXT finds be.txt.
TEST(LessonFiles, DecodedByByteOrderMarkElseAsLocaleText)
{
    test::TempProgramFolder folder;
    folder.write(u"data/lesson/1/le.txt"_qs, test::Utf16Le(u"换钱\r\nHuàn"_qs));
    folder.write(u"data/lesson/1/be.txt"_qs, test::Utf16Be(u"换钱\r\nHuàn"_qs));
    folder.write(u"data/lesson/1/ansi.txt"_qs, EncodeAnsi(u"plain\r\ntext"_qs));
    EXPECT_EQ(ReadLessonFile(u"data\\lesson\\1\\le.txt"_qs), (QStringList{u"换钱"_qs, u"Huàn"_qs}));
    EXPECT_EQ(ReadLessonFile(u"data\\lesson\\1\\BE.TXT"_qs), (QStringList{u"换钱"_qs, u"Huàn"_qs}));
    EXPECT_EQ(ReadLessonFile(u"data\\lesson\\1\\ansi.txt"_qs), (QStringList{u"plain"_qs, u"text"_qs}));
    // A missing file gives no value rather than an exception.
    EXPECT_FALSE(ReadLessonFile(u"data\\lesson\\1\\missing.txt"_qs).has_value());
}

struct BuildCase {
    bool text, notes, words;
};

// Files are read in the order text, notes, new words. The first missing one sets missing and
// leaves it and every later part empty.
TEST(LessonFiles, ABuildStopsAtTheFirstMissingFile)
{
    const BuildCase cases[] = {
        {true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const BuildCase &c : cases) {
        test::TempProgramFolder folder;
        if (c.text)
            folder.write(u"data/lesson/7/7.txt"_qs, test::Utf16Le(u"a\r\nb\r\nc\r\nd\r\ne\r\n"_qs));
        if (c.notes)
            folder.write(u"data/lesson/7/7_bj.txt"_qs, test::Utf16Le(u"注释\r\nNotes\r\n"_qs));
        if (c.words)
            folder.write(u"data/lesson/7/7_sc.txt"_qs, test::Utf16Le(u"生词\r\n1. 换 huàn\r\n"_qs));
        const LessonBuild build = ReadLesson(7);
        SCOPED_TRACE(testing::Message() << c.text << c.notes << c.words);
        EXPECT_EQ(build.missing, !(c.text && c.notes && c.words));
        EXPECT_EQ(build.text.has_value(), c.text);
        EXPECT_EQ(build.notes.has_value(), c.text && c.notes);
        EXPECT_EQ(build.words.has_value(), c.text && c.notes && c.words);
        if (build.text)
            EXPECT_EQ(build.text->size(), 5);
        if (build.notes)
            EXPECT_EQ(*build.notes, u"注释\r\nNotes"_qs);
        if (build.words)
            EXPECT_EQ(build.words->at(1).caption, u"1. 换 huàn"_qs);
    }
}

TEST(LessonClicks, WhatEachHandlerMarksAndPlays)
{
    // Eight lines: the title and sentences 1 and 2.
    const QList<LessonLine> lines = LayOutText(numbered(8));
    const QList<LessonIcon> icons = TextIcons(lines);
    const QList<WordLine> words = LayOutWords({u"生词"_qs, u"1. 换"_qs});
    struct Case {
        const char *what;
        LessonClick click;
        int mark;
        bool widen;
        const char16_t *recording;
        bool check;
    } cases[] = {
        {"title line", TextLineClick(12, lines[1]), 2, true, u"data\\lesson\\12\\12-0.mp3", true},
        {"sentence line", TextLineClick(12, lines[4]), 5, false, u"data\\lesson\\12\\12-1.mp3", true},
        {"companion line", TextLineClick(12, lines[3]), -1, false, u"", false},
        {"first title line", TextLineClick(12, lines[0]), -1, false, u"", false},
        {"title icon", TextIconClick(12, icons[0]), 2, true, u"data\\lesson\\12\\12-0.mp3", false},
        {"sentence 2 icon", TextIconClick(12, icons[2]), 8, true, u"data\\lesson\\12\\12-2.mp3", false},
        {"heading", WordLineClick(12, words[0]), -1, false, u"", false},
        {"heading icon", WordIconClick(12, words[0]), 0, false, u"data\\lesson\\12\\12-c0.mp3", false},
        {"word", WordLineClick(12, words[1]), 1, false, u"data\\lesson\\12\\12-c1.mp3", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.click.markLine, c.mark);
        EXPECT_EQ(c.click.widen, c.widen);
        EXPECT_EQ(c.click.recording, QString::fromUtf16(c.recording));
        EXPECT_EQ(c.click.checkExists, c.check);
    }
}

TEST(LessonList, ThirtyFourEntriesNumberedInOrder)
{
    // Fixed titles, one per lesson, numbered from 1 without gaps.
    const QStringList &titles = LessonTitles();
    ASSERT_EQ(titles.size(), kLessonCount);
    EXPECT_EQ(titles.first(), u"第1课 换钱"_qs);
    EXPECT_EQ(titles[14], u"第15课 谈学习与工作"_qs);
    EXPECT_EQ(titles.last(), u"第34课 十二生肖"_qs);
    for (int n = 1; n <= kLessonCount; ++n)
        EXPECT_TRUE(titles[n - 1].startsWith(u"第"_qs + QString::number(n) + u"课 "_qs));
}

TEST(LessonMessages, AMissingFileIsAnErrorBoxWithYesAndNo)
{
    test::FakeMessages messages;
    // Shown as a yes/no question with the error icon, not as a plain message box.
    ShowFileDoesNotExist();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, test::FakeMessages::Kind::Question);
    EXPECT_EQ(messages.shown[0].title, u"Error"_qs);
    EXPECT_EQ(messages.shown[0].text, u"File does not exist."_qs);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

} // namespace
} // namespace pelodar
