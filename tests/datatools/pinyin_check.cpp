// Checks the pinyin course's data in the built program folder through the program's own
// loaders: the exercise lists and the readings file keep their layout, every word's pinyin is
// a reading of its characters in the character tables, every syllable a speaker image or the
// spelling chart can play has a recording, and the notes and mouth pictures are there.
#include "learningdata/charactertables.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/scramblekeys.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMultiHash>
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

// The dictionary table's pinyin of every entry, by word (names in lower case, as the lists
// write them).
const QMultiHash<QString, QString> &DictionaryReadings()
{
    static const QMultiHash<QString, QString> readings = [] {
        QMultiHash<QString, QString> out;
        for (const QString &line :
             LoadScrambledTable(u"data\\zy\\dictjm.txt"_qs, kFirstKey).split(u"\r\n"_qs)) {
            const qsizetype open = line.indexOf(u" ["), close = line.indexOf(u"] ");
            if (open > 0 && close > open)
                out.insert(line.left(open), line.mid(open + 2, close - open - 2).toLower());
        }
        return out;
    }();
    return readings;
}

struct Sound {
    QString initial; // "" for a syllable spelled with y, w or a vowel
    QString final;   // the rest as spelled, ü kept
    QChar tone;
};

Sound SoundOf(const QString &marked)
{
    static const QStringList initials = u"zh ch sh b p m f d t n l g k h j q x r z c s"_qs.split(u' ');
    const QString plain = PlainSyllable(marked);
    Sound s{QString(), plain.chopped(1), plain.back()};
    for (const QString &i : initials) {
        if (s.final.startsWith(i)) {
            s.initial = i;
            s.final = s.final.mid(i.size());
            return s;
        }
    }
    // y and w spell the medial of a syllable without initial: yan is ian, wan uan, yuan üan.
    QString &f = s.final;
    if (f.startsWith(u"yu"))
        f = u'ü' + f.mid(2);
    else if (f.startsWith(u"yi") || f.startsWith(u"wu"))
        f = f.mid(1);
    else if (f.startsWith(u'y'))
        f = u'i' + f.mid(1);
    else if (f.startsWith(u'w'))
        f = u'u' + f.mid(1);
    return s;
}

// Whether a syllable has the sound a list is named after: an initial (c, zh, l) or a final
// group (an covers an, ian, uan; ang covers ang, iang, uang; ong covers ong and iong).
bool HasSound(const Sound &s, const QString &name)
{
    static const QSet<QString> finals{u"an"_qs, u"ang"_qs, u"en"_qs, u"eng"_qs,
                                      u"in"_qs, u"ing"_qs, u"ong"_qs};
    if (!finals.contains(name))
        return s.initial == name;
    if (name == u"an" || name == u"ang" || name == u"ong")
        return s.final.endsWith(name);
    return s.final == name;
}

// The two words of a discrimination pair differ in one syllable only, by the named contrast,
// with the same tones: an initial swapped before the same spelled final (ju, zhu), or a final
// that gains its g (an, ang; uan, uang; en, eng).
QString PairFault(const QString &name, const QString &first, const QString &second)
{
    const QStringList a = first.split(u' '), b = second.split(u' ');
    if (a.size() != b.size())
        return u"different lengths"_qs;
    const QString x = name.section(u'-', 0, 0), y = name.section(u'-', 1, 1);
    int differing = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const Sound sa = SoundOf(a[i]), sb = SoundOf(b[i]);
        if (sa.tone != sb.tone)
            return u"different tones"_qs;
        if (sa.initial == sb.initial && sa.final == sb.final)
            continue;
        ++differing;
        const bool initials = sa.initial == x && sb.initial == y && sa.final == sb.final;
        const bool finals = sa.initial == sb.initial && sa.final.endsWith(x) && sb.final == sa.final + u'g' &&
                            sb.final.endsWith(y);
        if (!initials && !finals)
            return u"not the named contrast: "_qs + a[i] + u'/' + b[i];
    }
    return differing == 1 ? QString() : u"not exactly one syllable differs"_qs;
}

// Patterns with fewer common two-syllable dictionary words than the page's 28 lines.
const QSet<QString> kShortLists{u"c-ch"_qs, u"en-eng"_qs, u"l-n"_qs, u"n-n"_qs};
constexpr int kPageLines = 28;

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
        const QString name = file.section(u'\\', -1).chopped(4);
        const QStringList lines = LoadLines(file);
        if (kShortLists.contains(name) && !file.contains(u"\\by\\")) {
            EXPECT_GE(lines.size(), 20);
            EXPECT_LT(lines.size(), kPageLines);
        } else {
            EXPECT_EQ(lines.size(), kPageLines);
        }
        EXPECT_EQ(lines.size() % 2, 0) << "words come in pairs";
        QSet<QString> seen;
        for (const QString &line : lines) {
            const QString characters = Slice(line, 1, 2).toString();
            const QString pinyin = Slice(line, 3, line.size()).toString();
            EXPECT_LE(pinyin.size(), 15) << line.toStdString();
            EXPECT_FALSE(pinyin.contains(u"  ") || pinyin.startsWith(u' ') || pinyin.endsWith(u' '))
                << line.toStdString();
            EXPECT_EQ(Disagreement(characters, pinyin), QString()) << line.toStdString();
            // A word of the dictionary in one of its readings, not a phrase or a fragment.
            EXPECT_TRUE(DictionaryReadings().values(characters).contains(pinyin)) << line.toStdString();
            EXPECT_FALSE(seen.contains(characters)) << line.toStdString();
            seen.insert(characters);
            ExpectRecordings(pinyin, line);
        }
    }
}

TEST(PinyinContent, ContrastWordsCarryTheirNamedSoundsInOrder)
{
    Tables();
    for (const QString &name : kContrast) {
        const QString first = name.section(u'-', 0, 0), second = name.section(u'-', 1, 1);
        for (const QString &line : LoadLines(u"data\\exercise\\"_qs + name + u".txt"_qs)) {
            const QStringList syllables = Slice(line, 3, line.size()).toString().split(u' ');
            ASSERT_EQ(syllables.size(), 2) << line.toStdString();
            EXPECT_TRUE(HasSound(SoundOf(syllables[0]), first) && HasSound(SoundOf(syllables[1]), second))
                << name.toStdString() << ": " << line.toStdString();
        }
    }
}

TEST(PinyinContent, DiscriminationPairsDifferOnlyInTheirContrast)
{
    Tables();
    for (const QString &name : kDiscrimination) {
        const QStringList lines = LoadLines(u"data\\exercise\\by\\"_qs + name + u".txt"_qs);
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const QString a = Slice(lines[i], 3, lines[i].size()).toString();
            const QString b = Slice(lines[i + 1], 3, lines[i + 1].size()).toString();
            EXPECT_EQ(PairFault(name, a, b), QString())
                << name.toStdString() << ": " << lines[i].toStdString() << " / "
                << lines[i + 1].toStdString();
        }
    }
}

// A word the content gives in several places has one pinyin everywhere: the HSK list, the
// exercise lists, the readings file and the picture cards.
TEST(PinyinContent, AWordHasOnePinyinWhereverTheContentRepeatsIt)
{
    Tables();
    QHash<QString, QStringList> places; // word -> "pinyin (where)"
    auto add = [&places](const QString &word, const QString &pinyin, const QString &where) {
        places[word] << pinyin.trimmed() + u" ("_qs + where + u')';
    };
    QFile hsk(QStringLiteral(PELODAR_SOURCE_DIR "/content/hsk/words.tsv"));
    ASSERT_TRUE(hsk.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(hsk.readAll()).split(u'\n')) {
        const QStringList f = line.split(u'\t');
        if (f.size() >= 3 && !line.startsWith(u'#'))
            add(f[1], f[2], u"HSK"_qs);
    }
    for (const QString &name : kContrast)
        for (const QString &line : LoadLines(u"data\\exercise\\"_qs + name + u".txt"_qs))
            add(Slice(line, 1, 2).toString(), Slice(line, 3, line.size()).toString(), name);
    for (const QString &name : kDiscrimination)
        for (const QString &line : LoadLines(u"data\\exercise\\by\\"_qs + name + u".txt"_qs))
            add(Slice(line, 1, 2).toString(), Slice(line, 3, line.size()).toString(), u"by/"_qs + name);
    static const QRegularExpression word(QStringLiteral("([^\\[\\]()]+)\\[([^\\]]+)\\]"));
    for (const QString &line : LoadLines(u"data\\exercise\\dyz\\dyz.txt"_qs))
        for (auto it = word.globalMatch(line.mid(2)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            add(m.captured(1).section(u')', -1), m.captured(2), u"dyz"_qs);
        }
    for (const QString &category : LoadLines(u"data\\picture\\card_list.txt"_qs))
        for (const QString &line :
             LoadLines(u"data\\picture\\"_qs + category + u'\\' + category + u"-list.txt"_qs))
            add(line.section(u',', 0, 0), line.section(u',', 2), u"cards"_qs);
    ASSERT_GT(places.size(), 1500);
    // A source may list a word in several readings (the HSK list gives 长 as cháng and zhǎng);
    // a source that gives it one reading must agree with every other source.
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        QHash<QString, QSet<QString>> bySource;
        for (const QString &p : it.value()) {
            const QString where = p.section(u" ("_qs, 1).chopped(1);
            bySource[where == u"HSK" || where == u"dyz" || where == u"cards" ? where : u"exercises"_qs]
                << p.section(u" ("_qs, 0, 0);
        }
        for (auto one = bySource.cbegin(); one != bySource.cend(); ++one) {
            if (one.value().size() != 1)
                continue;
            for (auto other = bySource.cbegin(); other != bySource.cend(); ++other)
                EXPECT_TRUE(other.value().contains(*one.value().begin()))
                    << it.key().toStdString() << ": " << it.value().join(u", ").toStdString();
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
    int readingCount = 0, wordCount = 0;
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
            EXPECT_GE(words.size(), r == 0 ? 3 : 1) << "the first reading shows at least three words";
            EXPECT_LE(words.size(), r == 3 ? 3 : 6);
            ++readingCount;
            wordCount += int(words.size());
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
    // Room for six words a reading: a reading with one or two words is the exception (勾 gòu).
    EXPECT_GE(wordCount, 7 * readingCount / 2) << wordCount << " words for " << readingCount << " readings";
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
    Tables();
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
    Tables();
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
        EXPECT_TRUE(picture.peek(2) == "BM") << sound;
        // The sound pages show them unscaled, in a box of this size.
        EXPECT_EQ(QImage::fromData(picture.readAll(), "BMP").size(), QSize(200, 170)) << sound;
    }
    for (const char *sound : {"bo1", "zhi1", "yu1", "yuan1", "weng1", "ba1", "lü3", "me0"})
        EXPECT_TRUE(QFileInfo::exists(ProgramPath(u"data\\mp3\\"_qs + QString::fromUtf8(sound) + u".mp3"_qs)))
            << sound;
}

} // namespace
} // namespace pelodar
