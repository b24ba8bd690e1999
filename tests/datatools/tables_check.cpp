// The generated character tables and dictionary, loaded by the program's own loaders and read
// through its own look-ups: every common character must resolve in every table, and every record
// must stand where the first-occurrence searches look for it.
#include "learningdata/apperror.h"
#include "learningdata/charactertables.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"
#include "learningdata/textprimitives.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelodar;

namespace {

constexpr int kCommonCount = 3500;
constexpr qsizetype kInfoWindow = 200;
constexpr qsizetype kReadingsUnits = 28;
constexpr int kHskCount = 1033;
const QString kCrLf = QStringLiteral("\r\n");

struct Tables {
    LearningTables t;
    QSet<QString> inventory; // toneless recorded syllables
};

// Loaded once: the dictionary alone is some 15 MB.
const Tables &Loaded()
{
    static const Tables tables = [] {
        SetProgramFolder(QStringLiteral(PELODAR_PROGRAM_DIR));
        Tables s;
        // The build always makes every table: one that is missing fails each check that uses it.
        try {
            LoadLearningTables(s.t);
        } catch (const AppError &e) {
            throw std::runtime_error(e.text().toStdString());
        }
        QFile syllables(QStringLiteral(PELODAR_SOURCE_DIR "/content/syllables.txt"));
        if (syllables.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(syllables.readAll()).split(u'\n'))
                if (!line.trimmed().isEmpty())
                    s.inventory.insert(line.trimmed());
        return s;
    }();
    return tables;
}

QStringList CommonCharacters()
{
    QStringList chars;
    for (int n = 1; n <= kCommonCount; ++n)
        chars << CharacterAt(Loaded().t.commonList, 2 * n - 1);
    return chars;
}

bool IsHan(QChar c)
{
    return (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) ||
           (c.unicode() >= 0xF900 && c.unicode() <= 0xFAFF);
}

// The sound syllable a tone-marked reading names: its letters (ü as v) and the digit of its mark.
QString SyllableOfReading(const QString &marked)
{
    static const QString kMarks = QStringLiteral("\u0304\u0301\u030C\u0300");
    QString syllable;
    qsizetype tone = 0;
    for (QChar c : marked.normalized(QString::NormalizationForm_D)) {
        if (kMarks.contains(c))
            tone = kMarks.indexOf(c) + 1;
        else if (c == QChar(0x0308)) // the diaeresis of ü
            syllable.back() = u'v';
        else
            syllable += c;
    }
    return syllable + QString::number(tone);
}

// Lines of a table without its final line break.
QStringList Lines(const QString &table)
{
    QStringList lines = table.split(kCrLf);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

TEST(TablesCheck, CommonListHoldsThe3500CharactersEachFollowedByASpace)
{
    const QString &list = Loaded().t.commonList;
    ASSERT_EQ(list.size(), 2 * kCommonCount);
    EXPECT_EQ(CharacterAt(list, 1), u"一");
    EXPECT_EQ(CharacterAt(list, 2 * kCommonCount + 1), QString());
    const QStringList chars = CommonCharacters();
    for (int n = 1; n <= kCommonCount; ++n) {
        EXPECT_TRUE(IsHan(chars[n - 1][0])) << n;
        EXPECT_EQ(CharacterAt(list, 2 * n), u" ") << n;
    }
    EXPECT_EQ(QSet<QString>(chars.begin(), chars.end()).size(), kCommonCount);
}

TEST(TablesCheck, TheFirstCharacterShowsAsOnTheStudyPage)
{
    const LearningTables &t = Loaded().t;
    EXPECT_EQ(PinyinOf(t.pinyin, u"一"), u"yī");
    EXPECT_EQ(SoundSyllableOf(t.soundSyllable, u"一"), u"yi1");
    EXPECT_EQ(ReadingsOf(t.polyphone, u"一"), QString()); // the page then shows the pinyin
    const CharacterInfo info = CharacterInfoOf(t.characterInfo, u"一");
    EXPECT_EQ(info.radical, u"一");
    EXPECT_EQ(info.strokeCount, u"1");
    EXPECT_EQ(info.structure, u"独体");
    EXPECT_TRUE(info.english.startsWith(u"一 one; ")) << info.english.toStdString();
    EXPECT_TRUE(info.compoundWords.startsWith(u"一般 一半 一边 一点 一定 "))
        << info.compoundWords.toStdString();
}

TEST(TablesCheck, EveryCommonCharacterResolvesInEveryCharacterTable)
{
    const Tables &s = Loaded();
    const LearningTables &t = s.t;
    const QStringList structures =
        QStringLiteral("独体 左右 上下 左中右 上中下 半包围 全包围 品字").split(u' ');
    const QRegularExpression marked(
        QStringLiteral("^[a-zü\\x{0300}-\\x{036F}\\x{00E0}-\\x{01DC}\\x{1E3F}\\x{01F9}]+$"));
    const QRegularExpression syllable(QStringLiteral("^[a-z]{1,7}[0-4]$"));
    for (const QString &c : CommonCharacters()) {
        SCOPED_TRACE(c.toStdString());
        const QString pinyin = PinyinOf(t.pinyin, c);
        EXPECT_TRUE(marked.match(pinyin).hasMatch()) << pinyin.toStdString();
        EXPECT_EQ(SpacedPinyinOf(t.pinyin, c), std::optional<QString>(pinyin + u' '));

        const QString sound = SoundSyllableOf(t.soundSyllable, c);
        EXPECT_TRUE(syllable.match(sound).hasMatch()) << sound.toStdString();
        EXPECT_EQ(SoundSyllableOf(t.soundSyllable, c, LookAhead::TenUnits), sound);
        EXPECT_EQ(sound, SyllableOfReading(pinyin)); // the recording says what the page shows

        const QString readings = ReadingsOf(t.polyphone, c);
        if (!readings.isEmpty()) {
            const QStringList each = readings.split(u' ');
            EXPECT_GE(each.size(), 2);
            EXPECT_EQ(each.front(), pinyin);
            EXPECT_EQ(QSet<QString>(each.begin(), each.end()).size(), each.size());
        }

        const CharacterInfo info = CharacterInfoOf(t.characterInfo, c);
        EXPECT_EQ(info.radical.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]?$")).match(info.strokeCount).hasMatch());
        EXPECT_TRUE(structures.contains(info.structure)) << info.structure.toStdString();
        EXPECT_TRUE(info.english.startsWith(c + u' ') && info.english.size() > 2);
        EXPECT_FALSE(info.compoundWords.isEmpty());
        for (const QString &word : info.compoundWords.split(u' '))
            EXPECT_TRUE(word.contains(c)) << word.toStdString();
    }
}

QStringList SourceLines(const char *relative)
{
    QFile file(QStringLiteral(PELODAR_SOURCE_DIR "/") + QLatin1String(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("cannot read ") + relative);
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(u'#'))
            lines << line.trimmed();
    return lines;
}

// The English after "c ": senses separated by "; ".
QString EnglishOf(const QString &c)
{
    return CharacterInfoOf(Loaded().t.characterInfo, c).english.mid(c.size() + 1);
}

TEST(TablesCheck, EnglishIsPlainMeaningWithoutReferencesOrNotes)
{
    struct Fault {
        const char *what;
        QRegularExpression pattern;
    };
    const Fault faults[] = {
        {"a digit (tone numbers, unit notes)", QRegularExpression(QStringLiteral("[0-9]"))},
        {"a bar or bracket of a cross-reference", QRegularExpression(QStringLiteral("[|\\[\\]]"))},
        {"a Chinese character",
         QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{9FFF}\\x{F900}-\\x{FAFF}]"))},
        {"a pointer to another entry",
         QRegularExpression(
             QStringLiteral("(^|; )(see|variant of|old variant|used in|abbr\\.)\\b|CL:|also pr\\."),
             QRegularExpression::CaseInsensitiveOption)},
        {"a radical note", QRegularExpression(QStringLiteral("\\bradical\\b|Kangxi"))},
        {"an empty sense or stray spaces", QRegularExpression(QStringLiteral("^ | $|  |;;|; ;|;$|^;"))},
    };
    for (const QString &c : CommonCharacters()) {
        const QString english = EnglishOf(c);
        SCOPED_TRACE((c + u' ' + english).toStdString());
        EXPECT_FALSE(english.isEmpty());
        EXPECT_LE(english.size(), 60);
        for (const Fault &f : faults)
            EXPECT_FALSE(f.pattern.match(english).hasMatch()) << f.what;
        const QStringList senses = english.split(QStringLiteral("; "));
        EXPECT_EQ(QSet<QString>(senses.begin(), senses.end()).size(), senses.size()) << "a sense twice";
    }
}

// Side forms: a full form never stands beside another part (江 writes 氵, 打 扌, 情 忄, 礼 礻, 被 衤,
// 脑 月, 说 讠, 铁 钅, 饭 饣, 红 纟, 现 王, 阳 and 都 阝, 路 ⻊); top forms never above one (花 艹,
// 笑 ⺮, 罗 罒, 考 耂, 要 覀); 艸 and 辵 are never written at all.
TEST(TablesCheck, RadicalsAreShownAsTheCharacterWritesThem)
{
    const QString besideOthers = QStringLiteral("水手心示衣肉言金食糸玉阜邑足");
    const QString aboveOthers = QStringLiteral("艸竹网老襾");
    const QString neverWritten = QStringLiteral("艸辵");
    for (const QString &c : CommonCharacters()) {
        const CharacterInfo info = CharacterInfoOf(Loaded().t.characterInfo, c);
        if (info.radical == c)
            continue;
        SCOPED_TRACE((c + u' ' + info.radical + u' ' + info.structure).toStdString());
        EXPECT_FALSE(neverWritten.contains(info.radical));
        if (info.structure == u"左右" || info.structure == u"左中右") {
            EXPECT_FALSE(besideOthers.contains(info.radical));
        }
        if (info.structure == u"上下" || info.structure == u"上中下") {
            EXPECT_FALSE(aboveOthers.contains(info.radical));
        }
    }
}

// Characters whose lines a review found wrong: the fix must stay.
TEST(TablesCheck, ReviewedLinesKeepTheirFixes)
{
    struct Reviewed {
        const char16_t *c;
        const char16_t *radical;
        const char16_t *structure;
        const char *englishStart;
    };
    const Reviewed reviewed[] = {
        {u"闲", u"门", u"半包围", "idle"},      {u"培", u"土", u"左右", "to cultivate"},
        {u"缘", u"纟", u"左右", "cause"},       {u"诉", u"讠", u"左右", "to tell"},
        {u"雏", u"隹", u"左右", "chick"},       {u"江", u"氵", u"左右", "river"},
        {u"打", u"扌", u"左右", "to hit"},      {u"花", u"艹", u"上下", "flower"},
        {u"情", u"忄", u"左右", "feeling"},     {u"脑", u"月", u"左右", "brain"},
        {u"这", u"辶", u"半包围", "this"},      {u"阳", u"阝", u"左右", "sun"},
        {u"都", u"阝", u"左右", "all"},         {u"狗", u"犭", u"左右", "dog"},
        {u"到", u"刂", u"左右", "to reach"},    {u"想", u"心", u"上下", "to think"},
        {u"噩", u"口", u"独体", "bad news"},    {u"荆", u"艹", u"上下", "thorny"},
        {u"邀", u"辶", u"半包围", "to invite"}, {u"剪", u"刀", u"上下", "scissors"},
    };
    for (const Reviewed &r : reviewed) {
        const QString c = QString::fromUtf16(r.c);
        const CharacterInfo info = CharacterInfoOf(Loaded().t.characterInfo, c);
        SCOPED_TRACE(c.toStdString());
        EXPECT_EQ(info.radical, QString::fromUtf16(r.radical));
        EXPECT_EQ(info.structure, QString::fromUtf16(r.structure));
        EXPECT_TRUE(EnglishOf(c).startsWith(QLatin1String(r.englishStart))) << EnglishOf(c).toStdString();
    }
    // Readings: the common word's reading first, and those the standard data leaves out.
    const LearningTables &t = Loaded().t;
    EXPECT_EQ(PinyinOf(t.pinyin, u"趄"), u"qiè");
    EXPECT_EQ(PinyinOf(t.pinyin, u"靡"), u"mǐ");
    const QStringList li = ReadingsOf(t.polyphone, u"哩").split(u' ');
    EXPECT_TRUE(li.contains(u"lǐ") && li.contains(u"lí")) << li.join(u' ').toStdString();
    EXPECT_NE(li.value(0), u"lī");
}

// Compound words are words a learner meets: none on the stop list, every one a dictionary word
// whose main sense is not crude or sexual.
TEST(TablesCheck, CompoundWordsAreWordsALearnerMeets)
{
    QSet<QString> stop;
    for (const QString &line : SourceLines("content/tables/stopwords.txt"))
        for (const QString &w : line.split(u' ', Qt::SkipEmptyParts))
            stop.insert(w);
    ASSERT_FALSE(stop.isEmpty());
    // Chosen by hand where the dictionary has no word: banker's numerals with units, 一艘.
    QSet<QString> chosen;
    for (const QString &line : SourceLines("content/tables/compounds.txt"))
        for (const QString &w : line.section(u':', 1).split(u' ', Qt::SkipEmptyParts))
            chosen.insert(w);
    // word -> main senses of its common-noun entries (lower-case pinyin)
    QHash<QString, QStringList> senses;
    QSet<QString> words;
    for (const QString &line : Lines(Loaded().t.dictionary).mid(1)) {
        const qsizetype space = line.indexOf(u' '), close = line.indexOf(u"] ");
        const QString word = line.left(space);
        words.insert(word);
        if (line.at(space + 2).isLower())
            senses[word] << line.mid(close + 2).section(QStringLiteral("; "), 0, 0);
    }
    const QRegularExpression crude(
        QStringLiteral(
            "\\((vulgar|offensive|taboo|derog\\.)[^)]*\\)|prostitut|porn|sexual|erotic|obscen|brothel|"
            "genital|penis|vagin|\\brap(e|ed|ing)\\b|fuck|whore|masturbat|orgasm|pimp|adulter|lewd|"
            "\\bfart\\b|bullshit|\\bshit\\b|\\bcrap\\b|excrement|(one|sb)['’]s ass\\b|make love|sex partner|"
            "illicit sex|goddamn"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &c : CommonCharacters()) {
        for (const QString &word : CharacterInfoOf(Loaded().t.characterInfo, c).compoundWords.split(u' ')) {
            SCOPED_TRACE((c + u": "_qs + word).toStdString());
            EXPECT_FALSE(stop.contains(word));
            EXPECT_TRUE(words.contains(word) || chosen.contains(word));
            for (const QString &sense : senses.value(word))
                EXPECT_FALSE(crude.match(sense).hasMatch()) << sense.toStdString();
        }
    }
}

TEST(TablesCheck, EverySoundSyllableIsARecordedSyllable)
{
    const Tables &s = Loaded();
    ASSERT_FALSE(s.inventory.isEmpty()) << "content/syllables.txt";
    const QString &table = s.t.soundSyllable;
    ASSERT_TRUE(table.endsWith(kCrLf));
    const QRegularExpression entry(QStringLiteral("^(.)([a-z]+)([0-4])$"));
    QSet<QChar> seen;
    for (const QString &item : table.chopped(2).split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = entry.match(item);
        ASSERT_TRUE(m.hasMatch()) << item.toStdString();
        EXPECT_TRUE(s.inventory.contains(m.captured(2))) << item.toStdString();
        EXPECT_FALSE(seen.contains(item[0])) << item.toStdString(); // a later entry would never be read
        seen.insert(item[0]);
    }
    EXPECT_GE(seen.size(), 8105 - 196);
}

// Every standard character has its line, within the look-up's window, and can be converted
// and spoken.
TEST(TablesCheck, EveryInfoLineFitsItsWindowAndItsCharacterResolvesEverywhere)
{
    const LearningTables &t = Loaded().t;
    const QStringList lines = Lines(t.characterInfo);
    ASSERT_TRUE(t.characterInfo.endsWith(kCrLf));
    ASSERT_GT(lines.size(), 1);
    EXPECT_FALSE(IsHan(lines.front()[0])); // the first line is never found: no entry there
    QSet<QString> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString c = line.left(1);
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(IsHan(c[0]));
        EXPECT_FALSE(seen.contains(c));
        seen.insert(c);
        // From the radical on, the line and its break must lie within the window.
        EXPECT_LE(line.size() - 2 + kCrLf.size(), kInfoWindow);
        EXPECT_TRUE(line.split(u' ').size() >= 5 && line.contains(u" ["));
        EXPECT_TRUE(SpacedPinyinOf(t.pinyin, c).has_value());
        EXPECT_FALSE(SoundSyllableOf(t.soundSyllable, c).isEmpty());
    }
    EXPECT_EQ(seen.size(), 8105 - 196); // the standard table without its supplementary-plane characters
}

TEST(TablesCheck, EveryPolyphoneLineIsFoundAtItsOwnCharacter)
{
    const QString &table = Loaded().t.polyphone;
    qsizetype start = 1;
    for (const QString &line : Lines(table)) {
        SCOPED_TRACE(line.toStdString());
        const QString c = line.left(1);
        EXPECT_TRUE(IsHan(c[0]));
        EXPECT_EQ(FindFirst(c, table), start);
        EXPECT_LE(line.size() - 1, kReadingsUnits);
        EXPECT_EQ(ReadingsOf(table, c), line.mid(1));
        EXPECT_GE(line.mid(1).split(u' ').size(), 2);
        start += line.size() + kCrLf.size();
    }
    EXPECT_GT(start, 1);
}

TEST(TablesCheck, DictionaryLinesParseAndEveryWordIsFoundBeforeItsExtensions)
{
    const QString &table = Loaded().t.dictionary;
    ASSERT_TRUE(table.endsWith(kCrLf));
    const QStringList lines = Lines(table);
    ASSERT_GT(lines.size(), 100000);
    QHash<QString, qsizetype> firstLine; // word -> index of its first line
    QStringList words(lines.size());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Cut as the dictionary page cuts a listed entry: word to the first space, pinyin between
        // " [" and the first "]", meaning after "] ".
        const QString w = u'\n' + lines[i] + kCrLf;
        const qsizetype s = FindFirst(u" ", w), e = FindFirst(u"]", w), f = FindFirst(kCrLf, w);
        const QString word = Slice(w, 2, s - 2).toString();
        const QString pinyin = Slice(w, s + 2, e - s - 2).toString();
        const QString meaning = Slice(w, e + 2, f - e - 2).toString();
        ASSERT_TRUE(s > 2 && Slice(w, s, 2) == u" [" && Slice(w, e, 2) == u"] ") << lines[i].toStdString();
        ASSERT_FALSE(pinyin.isEmpty() || meaning.isEmpty()) << lines[i].toStdString();
        words[i] = word;
        firstLine.insert(word, firstLine.value(word, i));
    }
    // The search for a word shows the first line that begins with it: that must be its own entry,
    // so every word that is a prefix of a later word comes first.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        for (qsizetype n = 1; n < words[i].size(); ++n) {
            const auto prefix = firstLine.constFind(words[i].left(n));
            if (prefix != firstLine.constEnd()) {
                ASSERT_LT(*prefix, i) << words[i].toStdString();
            }
        }
    }
    // Each common character's list starts with the character itself: the first line that
    // begins with the character is its own entry (the search for CR LF + character finds it).
    QHash<QChar, qsizetype> firstOfGroup;
    for (qsizetype i = lines.size() - 1; i >= 1; --i)
        firstOfGroup.insert(words[i][0], i);
    for (const QString &c : CommonCharacters()) {
        if (firstLine.contains(c)) {
            EXPECT_EQ(words[firstOfGroup.value(c[0])], c);
        }
    }
}

TEST(TablesCheck, EveryHskRecordIsFoundAtItsNumberAndHasSixParts)
{
    const QString &table = Loaded().t.hskWords;
    for (int n = 1; n <= kHskCount; ++n) {
        const QString k = QString::number(n);
        const qsizetype p = FindFirst(k, table);
        ASSERT_GT(p, 0) << n;
        // A record starts the table or follows the "\" that ends the one before it.
        const QString before = Slice(table, 1, p - 1).toString().trimmed();
        EXPECT_TRUE(n == 1 ? before.isEmpty() : before.endsWith(u'\\')) << n;
        // Number and word, Chinese part of speech, pinyin, English, English part of speech, then
        // the closing unit before the "\".
        const QStringView rest = Slice(table, p, table.size());
        const QStringList parts = Slice(rest, 1, FindFirst(u"\\", rest) - 2).toString().split(u'/');
        ASSERT_EQ(parts.size(), 5) << n;
        EXPECT_GT(parts[0].size(), k.size()) << n;
        for (const QString &part : parts)
            EXPECT_FALSE(part.trimmed().isEmpty()) << n;
    }
}

} // namespace
