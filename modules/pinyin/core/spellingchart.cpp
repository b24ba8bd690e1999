#include "modules/pinyin/core/spellingchart.h"

#include "learningdata/programfolder.h"
#include "learningdata/textprimitives.h"
#include "modules/pinyin/core/builtintexts.h"

namespace pelodar {

SpellingChart::SpellingChart(MediaPlayer &player) : SpellingChart(player, ChartRows(), SyllableTable()) {}

SpellingChart::SpellingChart(MediaPlayer &player, QString chartRows, QString syllableTable)
    : m_player(player), m_rows(std::move(chartRows)), m_table(std::move(syllableTable))
{
}

QStringList SpellingChart::syllablesOf(const QString &letter) const
{
    if (letter.isEmpty())
        return {};
    // The at-signs around the letter keep h from finding ch, sh or zh.
    const QString key = QStringLiteral("@") + letter + QStringLiteral("@");
    const qsizetype at = FindFirst(key, m_rows);
    if (at == 0)
        return {};
    const QStringView rest = Slice(m_rows, at + key.size(), m_rows.size());
    const qsizetype end = FindFirst(u"\r\n", rest);
    const QStringView row = end == 0 ? rest : Slice(rest, 1, end - 1);
    return row.toString().split(u' ', Qt::SkipEmptyParts);
}

bool SpellingChart::tryPlay(const QString &name)
{
    try {
        m_player.Open(ProgramPath(QStringLiteral("data\\mp3\\") + name + QStringLiteral(".mp3")));
        m_player.Play();
        return true;
    } catch (const AppError &) {
        return false;
    }
}

SpellingChart::Shown SpellingChart::syllableChosen(const QString &syllable)
{
    Shown shown;
    // The table is sorted so that a syllable's own entry comes before the longer ones it begins.
    const qsizetype b = FindFirst(QStringLiteral(" ") + syllable, m_table);
    if (b > 0) {
        shown.hasEntry = true;
        shown.example = Slice(m_table, b + syllable.size() + 1, 1).toString();
    }
    const QString tone = Slice(m_table, b + syllable.size() + 2, 1).toString();
    if (tryPlay(syllable + tone))
        return shown;
    for (const char16_t digit : u"0234") {
        if (digit && tryPlay(syllable + QChar(digit)))
            break;
    }
    return shown;
}

} // namespace pelodar
