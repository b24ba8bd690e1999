// The generated HSK table, read the way the vocabulary page reads it: every record must be found
// by the first occurrence of its number and cut into the fields of its own source entry.
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pelodar;

// Failures show the text, not its code units.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

constexpr int kWordCount = 1033;
const QString kWordsPath = QStringLiteral(PELODAR_SOURCE_DIR "/content/hsk/words.tsv");

struct ShownRecord {
    qsizetype start = 0;
    QString number, word, posChinese, pinyin, english, posEnglish;
};

// The page's steps for showing record n, cut with FindFirst and Slice exactly as it does.
ShownRecord ShowRecord(QStringView table, int n)
{
    const QString k = QString::number(n);
    ShownRecord shown;
    shown.start = FindFirst(k, table);
    QStringView r = Slice(table, shown.start, table.size() - shown.start);
    r = Slice(r, 1, FindFirst(u"\\", r));
    const qsizetype b = FindFirst(u"/", r);
    shown.number = Slice(r, 1, k.size()).toString();
    shown.word = Slice(r, k.size() + 1, b - k.size() - 1).toString();
    const auto after = [](QStringView text, qsizetype position) {
        return Slice(text, position + 1, text.size() - position);
    };
    r = after(r, b);
    const qsizetype c = FindFirst(u"/", r);
    shown.posChinese = Slice(r, 1, c - 1).toString();
    r = after(r, c);
    const qsizetype e = FindFirst(u"/", r);
    shown.pinyin = Slice(r, 1, e - 1).toString();
    r = after(r, e);
    const qsizetype g = FindFirst(u"/", r);
    shown.english = Slice(r, 1, g - 1).toString();
    r = after(r, g);
    shown.posEnglish = Slice(r, 1, FindFirst(u"\\", r) - 2).toString();
    return shown;
}

// What the page's part-of-speech box shows: Chinese + "(" + English + ")".
QString PartOfSpeechShown(const ShownRecord &shown)
{
    return shown.posChinese + u"("_qs + shown.posEnglish + u")"_qs;
}

QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The source entries, number n at index n - 1: number, word, pinyin, Chinese and English part
// of speech, English.
std::vector<QStringList> SourceEntries()
{
    std::vector<QStringList> entries;
    for (const QString &line : ReadLines(kWordsPath))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            entries.push_back(line.split(u'\t'));
    return entries;
}

class HskTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
        s_table = LoadScrambledTable(u"data\\hsk\\cs.txt"_qs, kSecondKey);
    }
    static inline QString s_table;
};

} // namespace

TEST_F(HskTable, EveryRecordIsFoundAtItsOwnPlaceAndHoldsItsEntry)
{
    const std::vector<QStringList> entries = SourceEntries();
    ASSERT_EQ(entries.size(), size_t(kWordCount));
    for (int n = 1; n <= kWordCount; ++n) {
        const ShownRecord shown = ShowRecord(s_table, n);
        const QStringList &entry = entries[n - 1];
        ASSERT_EQ(entry.size(), 6) << n;
        SCOPED_TRACE(entry.join(u' ').toStdString());
        // A record starts the table or follows the previous record's line break.
        EXPECT_TRUE(shown.start == 1 || Slice(s_table, shown.start - 2, 2) == u"\r\n");
        EXPECT_EQ(shown.number, entry[0]);
        EXPECT_EQ(shown.word, entry[1]);
        EXPECT_EQ(shown.pinyin, entry[2]);
        EXPECT_EQ(shown.posChinese.trimmed(), entry[3]);
        EXPECT_EQ(QString(shown.posEnglish).remove(u' '), entry[4]);
        EXPECT_EQ(shown.english, entry[5]);
        for (const QString &field :
             {shown.word, shown.posChinese, shown.pinyin, shown.english, shown.posEnglish})
            EXPECT_FALSE(field.trimmed().isEmpty()) << n;
    }
}

TEST_F(HskTable, KnownWordsShowAsThePageShowsThem)
{
    struct Case {
        int number;
        QString word, pinyin, partOfSpeech, english;
    };
    const Case cases[] = {
        {1, u"啊"_qs, u"ā"_qs, u"叹 ( int. )"_qs, u"ah; oh (surprise or praise)"_qs},
        {kWordCount, u"作业"_qs, u"zuò yè"_qs, u"名 ( n. )"_qs, u"homework"_qs},
    };
    for (const Case &c : cases) {
        const ShownRecord shown = ShowRecord(s_table, c.number);
        EXPECT_EQ(shown.word, c.word);
        EXPECT_EQ(shown.pinyin, c.pinyin);
        EXPECT_EQ(PartOfSpeechShown(shown), c.partOfSpeech);
        EXPECT_EQ(shown.english, c.english);
    }
    // The form's placeholder word keeps its placeholder look once it is really shown.
    const std::vector<QStringList> entries = SourceEntries();
    const auto study = std::find_if(entries.begin(), entries.end(),
                                    [](const QStringList &entry) { return entry.value(1) == u"学习"; });
    ASSERT_NE(study, entries.end());
    const ShownRecord shown = ShowRecord(s_table, int(study - entries.begin()) + 1);
    EXPECT_EQ(shown.pinyin, u"xué xí");
    EXPECT_EQ(PartOfSpeechShown(shown), u"动、名 ( v. 、n. )");
    EXPECT_EQ(shown.english, u"learn; study");
}

TEST(HskGenerator, RejectsAnEntryThatWouldBreakTheLayout)
{
    const QString python = QStringLiteral(PELODAR_PYTHON);
    ASSERT_FALSE(python.isEmpty());
    const QStringList lines = ReadLines(kWordsPath);
    qsizetype target = 0;
    while (target < lines.size() && lines[target].section(u'\t', 1, 1) != u"学习")
        ++target;
    ASSERT_LT(target, lines.size());
    const QStringList fields = lines[target].split(u'\t');
    const auto with = [&](int field, const QString &value) {
        QStringList changed = fields;
        changed[field] = value;
        return changed.join(u'\t');
    };
    const QString repeated = fields[0] + u'\t' + lines[target - 1].section(u'\t', 1);
    const struct {
        const char *what;
        QString line, message;
    } cases[] = {
        {"digit in the English", with(5, u"learn 2 things"_qs), u"'2'"_qs},
        {"slash in the English", with(5, u"learn/study"_qs), u"'/'"_qs},
        {"backslash in a part", with(3, u"动\\"_qs), u"'\\\\'"_qs},
        {"a field missing", fields.mid(0, 5).join(u'\t'), u"has 5 fields"_qs},
        {"wrong number", with(0, u"1"_qs), u"expected "_qs + fields[0]},
        {"erhua written into the syllable", with(2, u"xué xír"_qs), u"names no recording"_qs},
        {"double space", with(2, u"xué  xí"_qs), u"3 syllables for 2 characters"_qs},
        {"parts of speech out of step", with(4, u"n.、v."_qs), u"does not match"_qs},
        {"repeated entry", repeated, u"repeats line "_qs + QString::number(target)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QStringList changed = lines;
        changed[target] = c.line;
        const QString words = dir.filePath(u"words.tsv"_qs);
        const QString output = dir.filePath(u"cs.txt"_qs);
        for (const auto &[path, bytes] :
             {std::pair{words, changed.join(u'\n').toUtf8()}, std::pair{output, QByteArray("old")}}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        QProcess generator;
        generator.start(python, {QStringLiteral(PELODAR_SOURCE_DIR "/datatools/hsk/make_hsk_table.py"), words,
                                 QStringLiteral(PELODAR_SOURCE_DIR "/content/syllables.txt"), output});
        ASSERT_TRUE(generator.waitForFinished(60000));
        const QString error = QString::fromUtf8(generator.readAllStandardError());
        EXPECT_EQ(generator.exitCode(), 1) << error.toStdString();
        // Named by its line, and nothing written: the old output stays, no temporary is left.
        EXPECT_TRUE(error.contains(u":"_qs + QString::number(target + 1) + u": entry "_qs))
            << error.toStdString();
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
        QFile previous(output);
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        EXPECT_EQ(previous.readAll(), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}
