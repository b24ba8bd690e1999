// The reading corner's data as the page reads it: every entry of the three lists shows its whole
// text when cut with the page's own keys and markers, the lists name what they select, and the
// pinyin of the idiom stories agrees with the dictionary and the reading tables.
#include "learningdata/apperror.h"
#include "learningdata/charactertables.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "modules/tools/core/readingcorner.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace pelodar;

void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

template <class F> auto Loaded(F load)
{
    SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
    try {
        return load();
    } catch (const AppError &e) {
        throw std::runtime_error(e.text().toStdString());
    }
}

const ReadingLists &Lists()
{
    static const ReadingLists lists = Loaded([] { return LoadReadingLists(); });
    return lists;
}

// A collection cut at its marker lines without the page's arithmetic: a line that begins with a
// space and a marker opens an entry, whose text is the rest of that line and the lines up to the
// next marker line.
QStringList Entries(const QString &text, const QRegularExpression &marker)
{
    QStringList entries;
    QString current;
    bool open = false;
    for (const QString &line : text.split(u"\r\n"_qs)) {
        const QRegularExpressionMatch m = marker.match(line);
        if (m.hasMatch()) {
            if (open)
                entries << current;
            current = line.mid(m.capturedLength()) + u"\r\n"_qs;
            open = true;
        } else if (open && !line.isEmpty()) {
            current += line + u"\r\n"_qs;
        } else if (open) {
            current += u"\r\n"_qs;
        }
    }
    // The closing marker's line ends the last entry; what follows it is no entry.
    return entries;
}

// Tone marks make the syllable; a toneless syllable is a neutral tone of any of them.
QString Toneless(const QString &syllable)
{
    QString plain = syllable.normalized(QString::NormalizationForm_D);
    plain.remove(QRegularExpression(u"[\u0300-\u0304\u030C]"_qs));
    return plain.normalized(QString::NormalizationForm_C);
}

TEST(ReadingCheck, TheListsHoldEveryEntryOfTheirCollections)
{
    EXPECT_EQ(Lists().idioms.size(), 32);
    EXPECT_EQ(Lists().poems.size(), 320);
    EXPECT_EQ(Lists().jokes.size(), 104);
}

TEST(ReadingCheck, EveryPoemShowsWholeUnderItsTitle)
{
    const QString text = Loaded([] { return LoadPlainText(kPoemsFile.toString()); });
    const QStringList entries = Entries(text, QRegularExpression(u"^ [0-9]+ *"_qs));
    ASSERT_EQ(entries.size(), Lists().poems.size());
    for (int k = 1; k <= entries.size(); ++k) {
        const QString shown = CutPoem(text, k);
        ASSERT_EQ(shown, entries[k - 1]) << "poem " << k;
        const QStringList lines = shown.split(u"\r\n"_qs);
        ASSERT_GE(lines.size(), 5) << "poem " << k;
        EXPECT_EQ(Lists().poems[k - 1], u'(' + lines[1] + u')' + lines[0]) << "poem " << k;
        // Whole lines of verse, in simplified characters, without the anthology's notes.
        for (int n = 3; n < lines.size() - 1; ++n) {
            EXPECT_TRUE(QStringView(u"。？！；，").contains(lines[n].back()))
                << "poem " << k << ": " << lines[n].toStdString();
            EXPECT_FALSE(lines[n].contains(QRegularExpression(u"[()（）一]作"_qs))) << "poem " << k;
        }
    }
    // opencc t2s at work: the anthology's traditional forms are gone.
    for (const char16_t *traditional : {u"詩", u"風", u"來", u"時", u"無", u"聞", u"與", u"爲", u"為"})
        EXPECT_FALSE(text.contains(QStringView(traditional)))
            << QString::fromUtf16(traditional).toStdString();
}

TEST(ReadingCheck, EveryJokeShowsWholeUnderItsTitle)
{
    const QString text = Loaded([] { return LoadPlainText(kJokesFile.toString()); });
    const QStringList entries = Entries(text, QRegularExpression(u"^ \\[[0-9]+\\] *"_qs));
    ASSERT_EQ(entries.size(), Lists().jokes.size());
    for (int j = 0; j < entries.size(); ++j) {
        const QString shown = CutJoke(text, j);
        ASSERT_EQ(shown, entries[j]) << "joke " << j;
        EXPECT_EQ(shown.section(u"\r\n"_qs, 0, 0), Lists().jokes[j]) << "joke " << j;
        EXPECT_GE(shown.count(u"\r\n"_qs), 2) << "joke " << j;
    }
}

TEST(ReadingCheck, EveryIdiomStoryIsLaidOutAndTheFirstIsBuiltIn)
{
    ReadingCorner corner;
    for (int i = 0; i < Lists().idioms.size(); ++i) {
        const QString story = Loaded([&] { return corner.idiomStory(i); });
        const QStringList lines = story.split(u"\r\n"_qs);
        EXPECT_EQ(lines[0].trimmed(), Lists().idioms[i]) << i;
        EXPECT_TRUE(lines[0].startsWith(u"    ")) << "the idiom is centred: " << i;
        EXPECT_TRUE(lines[1].startsWith(u"    ")) << "the pinyin is centred: " << i;
        qsizetype last = 0;
        for (const char16_t *section : {u"【今译】", u"【题解】", u"例句Examples：", u"1. ", u"2. "}) {
            const qsizetype at = story.indexOf(QStringView(section));
            EXPECT_GT(at, last) << i << " " << QString::fromUtf16(section).toStdString();
            last = at;
        }
    }
    EXPECT_EQ(BuiltinFirstStory(), Loaded([&] { return corner.idiomStory(0); }));
}

const LearningTables &Tables()
{
    static const LearningTables tables = Loaded([] {
        LearningTables t;
        LoadLearningTables(t);
        return t;
    });
    return tables;
}

// The pinyin read character by character: each word (or syllable) of it is taken apart into one
// reading of each character in turn, as the reading tables give them, a toneless syllable
// standing for the neutral tone of any of them. The reasons, empty when all agree.
QStringList PinyinDisagrees(const QString &sentence, const QString &spelled)
{
    const LearningTables &tables = Tables();
    QStringList characters;
    for (QChar c : sentence)
        if (c.script() == QChar::Script_Han)
            characters << QString(c);
    const QStringList words =
        spelled.toLower().split(QRegularExpression(u"[^\\p{L}\u0300-\u030C]+"_qs), Qt::SkipEmptyParts);
    int next = 0;
    for (const QString &word : words) {
        qsizetype at = 0;
        while (at < word.size()) {
            if (next == characters.size())
                return {sentence + u": more pinyin than characters at "_qs + word};
            const QString c = characters[next];
            QStringList readings{PinyinOf(tables.pinyin, c).trimmed()};
            readings << ReadingsOf(tables.polyphone, c).split(u' ', Qt::SkipEmptyParts);
            std::sort(readings.begin(), readings.end(), [](const QString &a, const QString &b) {
                return a.trimmed().size() > b.trimmed().size();
            });
            qsizetype taken = 0;
            for (QString r : readings) {
                r = r.trimmed();
                const QString here = word.mid(at, r.size());
                if (!r.isEmpty() && (here == r || here == Toneless(r))) {
                    taken = r.size();
                    break;
                }
            }
            if (taken == 0)
                return {sentence + u": "_qs + c + u" is not read "_qs + word.mid(at)};
            at += taken;
            ++next;
        }
    }
    if (next != characters.size())
        return {sentence + u": no pinyin from "_qs + characters[next]};
    return {};
}

// The idiom's pinyin as the dictionary writes it, and each example's pinyin syllable by syllable
// among the readings of its character in the reading tables.
TEST(ReadingCheck, ThePinyinOfTheIdiomStoriesAgreesWithTheTables)
{
    const LearningTables &tables = Tables();
    ReadingCorner corner;
    for (int i = 0; i < Lists().idioms.size(); ++i) {
        const QStringList lines = Loaded([&] { return corner.idiomStory(i); }).split(u"\r\n"_qs);
        const QString idiom = lines[0].trimmed(), pinyin = lines[1].trimmed();
        const qsizetype at = tables.dictionary.indexOf(u"\r\n"_qs + idiom + u" ["_qs);
        ASSERT_GE(at, 0) << idiom.toStdString() << " is in the dictionary";
        const qsizetype open = at + idiom.size() + 4;
        const QString listed = tables.dictionary.mid(open, tables.dictionary.indexOf(u']', open) - open);
        EXPECT_EQ(pinyin.toLower(), listed.toLower()) << idiom.toStdString();

        QList<std::pair<QString, QString>> examples{{idiom, pinyin}};
        for (int n = 0; n + 1 < lines.size(); ++n)
            if (lines[n].contains(QRegularExpression(u"^[0-9]+\\. "_qs)))
                examples.append({lines[n].section(u' ', 1), lines[n + 1].trimmed()});
        ASSERT_GE(examples.size(), 3) << idiom.toStdString();
        for (const auto &[sentence, spelled] : examples)
            EXPECT_EQ(PinyinDisagrees(sentence, spelled), QStringList()) << idiom.toStdString();
    }
}

// Each entry names its sounds and its title, and the line under it is its pinyin, read as the
// tables read its characters.
TEST(ReadingCheck, TheTongueTwistersNameTheirSoundsAndTitlesAndCarryTheirPinyin)
{
    const QStringList lines = BuiltinTongueTwisters().split(u"\r\n"_qs, Qt::SkipEmptyParts);
    const qsizetype finals = lines.indexOf(u"【韵母】"_qs);
    ASSERT_EQ(lines.value(0), u"【声母】"_qs);
    ASSERT_GT(finals, 1);
    const QRegularExpression entry(u"^[a-zü、]+：(\\p{Han}.*)《\\p{Han}+》$"_qs);
    int entries = 0;
    for (int n = 1; n < lines.size(); n += 2) {
        if (n == finals)
            ++n;
        const QRegularExpressionMatch m = entry.match(lines[n]);
        ASSERT_TRUE(m.hasMatch()) << lines[n].toStdString();
        EXPECT_EQ(PinyinDisagrees(m.captured(1), lines.value(n + 1)), QStringList())
            << lines[n].toStdString();
        ++entries;
    }
    EXPECT_EQ(entries, 36);
}

} // namespace
