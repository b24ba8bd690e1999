/*
 * Checks the tone-mark table and the two lookups built on it. Each marked final must map to its
 * plain spelling plus a tone digit, every final must appear in all five tones, the
 * word-to-recording conversion must take the longest matching suffix, and the candidate list must
 * hold every match longest first.
 */
#include "sound/tonemarks.h"

#include <gtest/gtest.h>

namespace pelodar {
namespace {

// The plain letters and tone of a marked final, worked out from its Unicode decomposition
// rather than from a second copy of the table.
QString plainWithTone(const QString &marked)
{
    int tone = 0;
    QString plain;
    // NFD splits each marked vowel into its base letter and a combining mark; the marks set the
    // tone and never reach the result. Example: "ǎo" becomes a, U+030C, o, so plain is "ao" and
    // the result "ao3". With no mark the tone stays 0.
    for (QChar c : marked.normalized(QString::NormalizationForm_D)) {
        switch (c.unicode()) {
        case 0x0304: tone = 1; break;
        case 0x0301: tone = 2; break;
        case 0x030C: tone = 3; break;
        case 0x0300: tone = 4; break;
        // The diaeresis comes right after the u it sits on, so that u is rewritten: "üè"
        // decomposes to u, U+0308, e, U+0300 and ends as "ve4".
        case 0x0308: plain.back() = u'v'; break; // ü
        default: plain += c;
        }
    }
    return plain + QString::number(tone);
}

TEST(ToneMarkTable, HoldsEveryFinalInFiveTonesWithValuesThatMatchTheirMarks)
{
    const QHash<QString, QString> &table = ToneMarkTable();
    // 105 entries are 21 finals in 5 tones each, as counted below. A key one character shorter
    // than its value means each marked vowel in a key is a single precomposed character and only
    // the digit is added.
    EXPECT_EQ(table.size(), 105);
    QHash<QString, int> tonesPerFinal;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(it.key().size() + 1, it.value().size());
        EXPECT_EQ(it.value(), plainWithTone(it.key()));
        // chopped(1) drops the tone digit, so all five tones of one final count under the same
        // plain spelling.
        ++tonesPerFinal[it.value().chopped(1)];
    }
    EXPECT_EQ(tonesPerFinal.size(), 21);
    for (int n : tonesPerFinal)
        EXPECT_EQ(n, 5);
}

TEST(MarkedToSoundSyllable, TakesTheLongestSuffixThatIsAKey)
{
    struct Case {
        const char16_t *word;
        const char16_t *plain;   // without the neutral rule; nullptr: no match
        const char16_t *neutral; // with it
    };
    // Letters outside the table (ê, ń), capitals, names already carrying a digit, an empty word
    // and a trailing space all give no name.
    const Case cases[] = {
        {u"hǎo", u"hao3", u"hao3"},  {u"guāng", u"guang1", u"guang1"}, {u"xué", u"xue2", u"xue2"},
        {u"liù", u"liu4", u"liu4"},  {u"lüè", u"lve4", u"lve4"},       {u"nǚ", u"nv3", u"nv3"},
        {u"jū", u"ju1", u"ju1"},     {u"ér", u"er2", u"er2"},          {u"ma", u"ma0", u"ma0"},
        {u"lü", u"lv0", u"lü0"},     {u"nǜn", u"nvn4", u"nvn4"},       {u"de", u"de0", u"de0"},
        {u"ê", nullptr, nullptr},    {u"ń", nullptr, nullptr},         {u"MA", nullptr, nullptr},
        {u"hao3", nullptr, nullptr}, {u"", nullptr, nullptr},          {u"guǒ ", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        const QString word = QString::fromUtf16(c.word);
        SCOPED_TRACE(word.toStdString());
        const auto expect = [](const char16_t *name) {
            return name ? std::optional<QString>(QString::fromUtf16(name)) : std::nullopt;
        };
        // The neutral rule changes only the unmarked ü here: "lü" is lv0 without it and lü0 with
        // it, while every other word gives the same name both ways.
        EXPECT_EQ(MarkedToSoundSyllable(word, false), expect(c.plain));
        EXPECT_EQ(MarkedToSoundSyllable(word, true), expect(c.neutral));
    }
}

TEST(SoundSyllableCandidates, ListsEveryMatchingSuffixLongestFirst)
{
    struct Case {
        const char16_t *word;
        bool neutralRule;
        std::initializer_list<const char16_t *> names;
    };
    // With the neutral rule "hǎo" also lists hǎo0, the marked spelling kept whole with tone 0,
    // after hao3; a word with no matching final gives an empty list.
    const Case cases[] = {
        {u"lüè", true, {u"lve4", u"lüe4"}},
        {u"lüè", false, {u"lve4", u"lüe4"}},
        {u"hǎo", true, {u"hao3", u"hǎo0"}},
        {u"guān", false, {u"guan1"}},
        {u"ê", true, {}},
    };
    for (const Case &c : cases) {
        QStringList expected;
        for (const char16_t *name : c.names)
            expected.append(QString::fromUtf16(name));
        EXPECT_EQ(SoundSyllableCandidates(c.word, c.neutralRule), expected)
            << QString::fromUtf16(c.word).toStdString();
    }
}

} // namespace
} // namespace pelodar
