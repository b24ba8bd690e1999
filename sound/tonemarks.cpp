#include "sound/tonemarks.h"

#include <array>

namespace pelodar {
namespace {

struct Final {
    const char16_t *plain;
    std::array<const char16_t *, 5> marked; // tone 0 (unmarked) to 4
};

constexpr Final kFinals[] = {
    {u"ang", {u"ang", u"āng", u"áng", u"ǎng", u"àng"}},
    {u"eng", {u"eng", u"ēng", u"éng", u"ěng", u"èng"}},
    {u"ing", {u"ing", u"īng", u"íng", u"ǐng", u"ìng"}},
    {u"ong", {u"ong", u"ōng", u"óng", u"ǒng", u"òng"}},
    {u"an", {u"an", u"ān", u"án", u"ǎn", u"àn"}},
    {u"en", {u"en", u"ēn", u"én", u"ěn", u"èn"}},
    {u"in", {u"in", u"īn", u"ín", u"ǐn", u"ìn"}},
    {u"un", {u"un", u"ūn", u"ún", u"ǔn", u"ùn"}},
    {u"ai", {u"ai", u"āi", u"ái", u"ǎi", u"ài"}},
    {u"ei", {u"ei", u"ēi", u"éi", u"ěi", u"èi"}},
    {u"ao", {u"ao", u"āo", u"áo", u"ǎo", u"ào"}},
    {u"ou", {u"ou", u"ōu", u"óu", u"ǒu", u"òu"}},
    {u"er", {u"er", u"ēr", u"ér", u"ěr", u"èr"}},
    {u"a", {u"a", u"ā", u"á", u"ǎ", u"à"}},
    {u"e", {u"e", u"ē", u"é", u"ě", u"è"}},
    {u"o", {u"o", u"ō", u"ó", u"ǒ", u"ò"}},
    {u"v", {u"ü", u"ǖ", u"ǘ", u"ǚ", u"ǜ"}},
    {u"i", {u"i", u"ī", u"í", u"ǐ", u"ì"}},
    {u"u", {u"u", u"ū", u"ú", u"ǔ", u"ù"}},
    {u"ve", {u"üe", u"üē", u"üé", u"üě", u"üè"}},
    {u"vn", {u"ün", u"ǖn", u"ǘn", u"ǚn", u"ǜn"}},
};

} // namespace

const QHash<QString, QString> &ToneMarkTable()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const Final &f : kFinals)
            for (int tone = 0; tone < 5; ++tone)
                t.insert(QString::fromUtf16(f.marked[tone]),
                         QString::fromUtf16(f.plain) + QChar(u'0' + tone));
        return t;
    }();
    return table;
}

namespace {

// One lookup per suffix, longest first; all of them, or up to the first hit.
QStringList namesForSuffixes(QStringView word, bool neutralRule, bool all)
{
    const QHash<QString, QString> &table = ToneMarkTable();
    QStringList names;
    for (qsizetype n = word.size(); n >= 1; --n) {
        const auto hit = table.constFind(word.right(n).toString());
        if (hit == table.cend())
            continue;
        QString name = word.left(word.size() - n).toString() + *hit;
        if (neutralRule && name.contains(u'0'))
            name = word.toString() + u'0';
        names.append(name);
        if (!all)
            break;
    }
    return names;
}

} // namespace

std::optional<QString> MarkedToSoundSyllable(QStringView word, bool neutralRule)
{
    const QStringList names = namesForSuffixes(word, neutralRule, false);
    if (names.isEmpty())
        return std::nullopt;
    return names.first();
}

QStringList SoundSyllableCandidates(QStringView word, bool neutralRule)
{
    return namesForSuffixes(word, neutralRule, true);
}

} // namespace pelodar
