// Checks the pinyin course's data in the built program folder through the program's own
// loaders: the exercise lists and the readings file keep their layout, every word's pinyin is
// a reading of its characters in the character tables, every syllable a speaker image or the
// spelling chart can play has a recording, and the notes and mouth pictures are there.
#include "learningdata/charactertables.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace pelodar {
namespace {

const LearningTables &Tables()
{
    static const LearningTables tables = [] {
        SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
        LearningTables t;
        LoadLearningTables(t);
        return t;
    }();
    return tables;
}

// A tone-marked syllable as plain letters (ü kept) and its tone digit, 0 when unmarked.
QString PlainSyllable(const QString &marked)
{
    static const QString marks[4] = {u"āēīōūǖ"_qs, u"áéíóúǘ"_qs, u"ǎěǐǒǔǚ"_qs, u"àèìòùǜ"_qs};
    static const QString plain = u"aeiouü"_qs;
    QString letters;
    int tone = 0;
    for (const QChar c : marked) {
        bool found = false;
        for (int t = 0; t < 4 && !found; ++t) {
            const qsizetype at = marks[t].indexOf(c);
            if (at >= 0) {
                letters += plain[at];
                tone = t + 1;
                found = true;
            }
        }
        if (!found)
            letters += c;
    }
    return letters + QString::number(tone);
}

// Every reading the tables give a character, as plain letters and tone digit.
QSet<QString> ReadingsOfCharacter(const QString &character)
{
    QSet<QString> readings;
    const LearningTables &t = Tables();
    QString sound = SoundSyllableOf(t.soundSyllable, character);
    if (!sound.isEmpty())
        readings.insert(sound.replace(u'v', u'ü'));
    const QString pinyin = PinyinOf(t.pinyin, character);
    if (!pinyin.isEmpty())
        readings.insert(PlainSyllable(pinyin));
    for (const QString &reading : ReadingsOf(t.polyphone, character).split(u' ', Qt::SkipEmptyParts))
        readings.insert(PlainSyllable(reading));
    return readings;
}

// The pinyin agrees when each syllable is a reading of its character; an unmarked syllable
// (neutral tone) needs only the letters to agree.
QString Disagreement(const QString &characters, const QString &pinyin)
{
    const QStringList syllables = pinyin.split(u' ');
    if (syllables.size() != characters.size())
        return QStringLiteral("%1 characters, %2 syllables").arg(characters.size()).arg(syllables.size());
    for (int i = 0; i < syllables.size(); ++i) {
        const QString wanted = PlainSyllable(syllables[i]);
        QSet<QString> readings = ReadingsOfCharacter(characters[i]);
        // Written as spoken: 一 and 不 change their tone before another syllable; zhàn of 颤
        // (颤栗, 打颤) is missing from the tables' sources.
        static const QHash<QString, QStringList> spoken{
            {u"一"_qs, {u"yi2"_qs, u"yi4"_qs}}, {u"不"_qs, {u"bu2"_qs}}, {u"颤"_qs, {u"zhan4"_qs}}};
        for (const QString &reading : spoken.value(characters[i]))
            readings.insert(reading);
        bool ok = readings.contains(wanted);
        if (!ok && wanted.endsWith(u'0')) {
            for (const QString &r : readings)
                ok = ok || r.chopped(1) == wanted.chopped(1);
        }
        if (!ok)
            return characters[i] + u' ' + syllables[i] + u" not in "_qs +
                   QStringList(readings.values()).join(u',');
    }
    return {};
}

// The recording PlaySyllables (first syllable) or the queue (later ones) opens.
void ExpectRecordings(const QString &pinyin, const QString &where)
{
    bool first = true;
    for (const QString &syllable : pinyin.split(u' ', Qt::SkipEmptyParts)) {
        QString name = PlainSyllable(syllable);
        // The queue keeps ü in neutral syllables; everything else names ü as v.
        if (first || !name.endsWith(u'0'))
            name.replace(u'ü', u'v');
        EXPECT_TRUE(QFileInfo::exists(ProgramPath(u"data\\mp3\\"_qs + name + u".mp3"_qs)))
            << where.toStdString() << ": no recording " << name.toStdString();
        first = false;
    }
}

const QStringList kContrast =
    u"an-an an-ang ang-an ang-ang c-ch ch-c en-en en-eng eng-en eng-eng in-in in-ing "
    u"ing-in ing-ing l-l l-n n-l n-n ong-ong s-sh sh-s z-zh zh-z"_qs.split(u' ');
const QStringList kDiscrimination =
    u"an-ang ch-c en-eng j-zh n-l q-ch sh-s uan-uang zh-z x-sh"_qs.split(u' ');

TEST(PinyinContent, WordListsArePairsOfRealWordsWithTheirReadings)
{
    Tables();
    QStringList files;
    for (const QString &name : kContrast)
        files << u"data\\exercise\\"_qs + name + u".txt"_qs;
    for (const QString &name : kDiscrimination)
        files << u"data\\exercise\\by\\"_qs + name + u".txt"_qs;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QStringList lines = LoadLines(file);
        EXPECT_GE(lines.size(), 20);
        EXPECT_LE(lines.size(), 28);
        EXPECT_EQ(lines.size() % 2, 0) << "words come in pairs";
        for (const QString &line : lines) {
            const QString characters = Slice(line, 1, 2).toString();
            const QString pinyin = Slice(line, 3, line.size()).toString();
            EXPECT_LE(pinyin.size(), 15) << line.toStdString();
            EXPECT_FALSE(pinyin.contains(u"  ") || pinyin.startsWith(u' ') || pinyin.endsWith(u' '))
                << line.toStdString();
            EXPECT_EQ(Disagreement(characters, pinyin), QString()) << line.toStdString();
            ExpectRecordings(pinyin, line);
        }
    }
}

TEST(PinyinContent, TheReadingsFileKeepsItsLayout)
{
    Tables();
    const QString characters =
        u"阿背奔别屏卜刨参藏曾差颤场朝称重臭处畜揣传创答担弹当倒的得调恶分缝干更勾行好"_qs;
    const QStringList lines = LoadLines(u"data\\exercise\\dyz\\dyz.txt"_qs);
    ASSERT_EQ(lines.size(), characters.size());
    for (int j = 0; j < lines.size(); ++j) {
        const QString &line = lines[j];
        SCOPED_TRACE(line.toStdString());
        EXPECT_LE(line.size(), 301);
        const int n = line.left(1).toInt();
        ASSERT_TRUE(n >= 1 && n <= 4);
        EXPECT_TRUE(line.endsWith(u'('));
        // "(reading)word[pinyin]word[pinyin]…" for each reading, then the closing "(".
        const QStringList readings = line.mid(2, line.size() - 3).split(u'(');
        ASSERT_EQ(readings.size(), n);
        for (int r = 0; r < n; ++r) {
            const qsizetype close = readings[r].indexOf(u')');
            ASSERT_GT(close, 0);
            const QString reading = readings[r].left(close);
            QStringList words = readings[r].mid(close + 1).split(u']');
            EXPECT_TRUE(words.takeLast().isEmpty()) << "text after the last word";
            EXPECT_GE(words.size(), 1);
            EXPECT_LE(words.size(), r == 3 ? 3 : 6);
            bool usesReading = false;
            QStringList spoken;
            for (const QString &word : words) {
                const QStringList parts = word.split(u'[');
                ASSERT_EQ(parts.size(), 2) << word.toStdString();
                EXPECT_EQ(Disagreement(parts[0], parts[1]), QString()) << word.toStdString();
                const qsizetype at = parts[0].indexOf(characters[j]);
                EXPECT_GE(at, 0) << word.toStdString();
                if (at >= 0)
                    usesReading = usesReading || parts[1].split(u' ').value(at) == reading;
                spoken << parts[1];
            }
            EXPECT_TRUE(usesReading) << reading.toStdString();
            ExpectRecordings(spoken.join(u' '), line);
        }
    }
}

TEST(PinyinContent, EverySyllableOfTheChartHasACommonCharacterAndARecording)
{
    Tables();
    QFile file(QStringLiteral(PELODAR_SOURCE_DIR "/content/pinyin/builtin/syllabletable.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList entries = QString::fromUtf8(file.readAll()).trimmed().split(u' ');
    QFile rowsFile(QStringLiteral(PELODAR_SOURCE_DIR "/content/pinyin/builtin/chartrows.txt"));
    ASSERT_TRUE(rowsFile.open(QIODevice::ReadOnly));
    QSet<QString> chart;
    for (QString row : QString::fromUtf8(rowsFile.readAll()).split(u'\n', Qt::SkipEmptyParts))
        for (const QString &s : row.section(u'@', 2).split(u' ', Qt::SkipEmptyParts))
            chart.insert(s);
    // Readings the character tables do not carry: colloquial zhèi, ń and ê.
    const QSet<QString> unlisted{u"zhei"_qs, u"n"_qs, u"ê"_qs};
    for (const QString &entry : entries) {
        qsizetype letters = 0;
        while (letters < entry.size() && entry[letters].unicode() < 0x3400)
            ++letters;
        const QString syllable = entry.left(letters);
        const QString character = entry.mid(letters, 1);
        const QString tone = entry.mid(letters + 1);
        if (tone.isEmpty())
            continue; // kei and lo are kept without a tone
        if (!unlisted.contains(syllable)) {
            EXPECT_TRUE(ReadingsOfCharacter(character).contains(syllable + tone)) << entry.toStdString();
        }
        if (chart.contains(syllable)) {
            EXPECT_TRUE(QFileInfo::exists(ProgramPath(u"data\\mp3\\"_qs + syllable + tone + u".mp3"_qs)))
                << entry.toStdString();
        }
    }
}

QSet<QString> ToneLessSyllables()
{
    QFile file(QStringLiteral(PELODAR_SOURCE_DIR "/content/syllables.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> syllables;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        syllables.insert(line.trimmed());
    return syllables;
}

// A line reads as English when it holds three words that are not pinyin syllables.
bool HasEnglish(const QString &line, const QSet<QString> &syllables)
{
    static const QRegularExpression word(QStringLiteral("(?<![\\p{L}])[A-Za-z']{2,}(?![\\p{L}])"));
    int words = 0;
    for (auto it = word.globalMatch(line); it.hasNext();)
        words += syllables.contains(it.next().captured().toLower()) ? 0 : 1;
    return words >= 3;
}

// Every Chinese sentence of the notes is explained in English on its own line or the next one;
// practice lines are lists of words.
TEST(PinyinContent, NotesGiveEveryChineseLineInEnglish)
{
    const QSet<QString> syllables = ToneLessSyllables();
    static const QRegularExpression han(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
    for (int n = 0; n <= 20; ++n) {
        QStringList lines =
            LoadPlainText(QStringLiteral("data\\yyzs\\%1.txt").arg(n)).split(QStringLiteral("\r\n"));
        lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            if (line.count(han) < 10 || line.startsWith(u"练习"))
                continue;
            EXPECT_TRUE(HasEnglish(line, syllables) || HasEnglish(lines.value(i + 1), syllables))
                << "topic " << n << ": " << line.toStdString();
        }
    }
}

// Spelled-out syllables join to the syllable they spell; after j, q and x the medial is said and
// spelled out as ü even though the syllable writes it u (x—ü—é → xué).
TEST(PinyinContent, SpelledOutSyllablesJoinUp)
{
    static const QRegularExpression spelled(
        QStringLiteral("([a-zü]+)—([a-zü\\x{0100}-\\x{01DC}\\x{00E0}-\\x{00FC}]+)(?:—([a-zü\\x{0100}-\\x{"
                       "01DC}\\x{00E0}-\\x{00FC}]+))? → "
                       "([a-zü\\x{0100}-\\x{01DC}\\x{00E0}-\\x{00FC}]+)"));
    int seen = 0;
    for (int n = 0; n <= 20; ++n) {
        const QString text = LoadPlainText(QStringLiteral("data\\yyzs\\%1.txt").arg(n));
        for (auto it = spelled.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++seen;
            SCOPED_TRACE(m.captured().toStdString());
            const QString initial = m.captured(1);
            const bool palatal = initial == u"j" || initial == u"q" || initial == u"x";
            QString joined = initial + m.captured(2) + m.captured(3);
            if (palatal) {
                EXPECT_FALSE(m.captured(2).startsWith(u'u')) << "the medial after j q x is ü";
                joined = initial + joined.mid(initial.size()).replace(u'ü', u'u').replace(u'ǖ', u'ū');
            }
            EXPECT_EQ(joined.normalized(QString::NormalizationForm_C), m.captured(4));
        }
    }
    EXPECT_GE(seen, 6);
}

TEST(PinyinContent, NotesAndMouthPicturesArePresent)
{
    Tables();
    for (int n = 0; n <= 20; ++n)
        EXPECT_GT(LoadPlainText(QStringLiteral("data\\yyzs\\%1.txt").arg(n)).size(), 200) << n;
    for (const char *sound : {"b", "p",  "m",  "f",  "d", "t", "n", "l", "g", "k", "h", "j", "q",
                              "x", "zh", "ch", "sh", "r", "z", "c", "s", "a", "o", "e", "i", "u"}) {
        QFile picture(ProgramPath(u"data\\bmp\\"_qs + QLatin1String(sound) + u".bmp"_qs));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << sound;
        EXPECT_TRUE(picture.read(2) == "BM") << sound;
    }
    for (const char *sound : {"bo1", "zhi1", "yu1", "yuan1", "weng1", "ba1", "lü3", "me0"})
        EXPECT_TRUE(QFileInfo::exists(ProgramPath(u"data\\mp3\\"_qs + QString::fromUtf8(sound) + u".mp3"_qs)))
            << sound;
}

} // namespace
} // namespace pelodar
