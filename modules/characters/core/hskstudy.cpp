/*
 * Finds HSK word records by number in the word table's text and steps a word number through them,
 * in order or at random. The first syllable of each shown word's pinyin is played at once through
 * the media player. The rest is queued in the syllable speaker, and timer5's automatic step waits
 * until that queue is empty before moving on. A number the table lacks clears the speaker, shows
 * the number alone and raises AppError.
 */
#include "modules/characters/core/hskstudy.h"

#include "learningdata/apperror.h"
#include "learningdata/learningtables.h"
#include "learningdata/programfolder.h"
#include "learningdata/textprimitives.h"
#include "seams/seams.h"
#include "sound/mediaplayer.h"
#include "sound/syllablespeaker.h"
#include "sound/tonemarks.h"

namespace pelodar {

HskWord HskRecord(QStringView table, int number)
{
    // The number's decimal digits are searched for as plain text, and the first place they occur
    // starts the record.
    const QString k = QString::number(number);
    const qsizetype n = k.size();
    const qsizetype p = FindFirst(k, table);
    // Reading from the start of the table would show the first record's word under this number.
    if (p == 0)
        return HskWord{k, {}, {}, {}, {}};
    QStringView r = Slice(table, p, table.size() - p);
    // The record runs up to the next backslash; slashes split it into number and word, part of
    // speech, pinyin, English, and the English part of speech.
    r = Slice(r, 1, FindFirst(u"\\", r));

    HskWord word;
    const qsizetype b = FindFirst(u"/", r);
    word.number = Slice(r, 1, n).toString();
    word.word = Slice(r, n + 1, b - n - 1).toString();
    r = Slice(r, b + 1, r.size() - b);
    const qsizetype c = FindFirst(u"/", r);
    word.partOfSpeech = Slice(r, 1, c - 1).toString();
    r = Slice(r, c + 1, r.size() - c);
    const qsizetype e = FindFirst(u"/", r);
    word.pinyin = Slice(r, 1, e - 1).toString();
    r = Slice(r, e + 1, r.size() - e);
    const qsizetype g = FindFirst(u"/", r);
    word.english = Slice(r, 1, g - 1).toString();
    r = Slice(r, g + 1, r.size() - g);
    // The unit before the closing "\" is never shown.
    const qsizetype l = FindFirst(u"\\", r);
    const QStringView englishPart = Slice(r, 1, l - 2);
    // A record without fields (a damaged table) shows empty boxes, not a lone "()".
    if (!englishPart.trimmed().isEmpty() || !word.partOfSpeech.isEmpty())
        word.partOfSpeech += u'(' + englishPart.toString() + u')';
    return word;
}

bool HskWordMissing(const HskWord &word)
{
    // Whitespace-only fields count as empty.
    return word.word.trimmed().isEmpty() && word.pinyin.trimmed().isEmpty();
}

HskStudy::HskStudy(const LearningTables &tables, MediaPlayer &player, SyllableSpeaker &speaker, Timer &timer5,
                   RandomSource random)
    : m_tables(tables), m_player(player), m_speaker(speaker), m_timer5(timer5), m_draw(std::move(random))
{
    // Every timer5 tick runs automaticTick through Guarded.
    m_timer5.setTimeout([this] { Guarded([this] { automaticTick(); }); });
}

void HskStudy::step(int delta)
{
    // Both buttons come on again at each step; only a direction that hit its end is switched back
    // off.
    m_previousEnabled = true;
    m_nextEnabled = true;
    if (m_random) {
        // Random order ignores the direction and the ends, so neither button goes off.
        m_number = m_draw(1, kWordCount);
    } else {
        // The word at the end is shown again; the button of that direction goes off.
        const int end = delta > 0 ? kWordCount : 1;
        // In order, forward from 1033 stays on 1033 and switches Next off; back from 1 stays on 1
        // and switches Previous off.
        if (m_number == end)
            (delta > 0 ? m_nextEnabled : m_previousEnabled) = false;
        else
            m_number += delta;
    }
}

void HskStudy::stepForward()
{
    step(+1);
    // Forward steps move on to the next candidate name when one cannot be played, and stay silent
    // if none can.
    showAndRead(OnPlayError::TryShorter);
}

void HskStudy::stepBack()
{
    step(-1);
    // Back steps raise the first playback error instead.
    showAndRead(OnPlayError::Raise);
}

void HskStudy::showAndRead(OnPlayError onError)
{
    m_shown = HskRecord(m_tables.hskWords, m_number);
    if (HskWordMissing(m_shown)) {
        // Nothing of the word before stays on the page, and nothing is read.
        m_shown = HskWord{QString::number(m_number), {}, {}, {}, {}};
        m_speaker.setSoundText({});
        m_speaker.setPendingSyllables({});
        // Listeners see the blank word before the error is raised.
        emit changed();
        throw AppError(QStringLiteral("Word %1 is missing from the HSK table \"%2\".")
                           .arg(m_number)
                           .arg(ProgramPath(QStringLiteral("data\\hsk\\cs.txt"))));
    }
    const QString &p = m_shown.pinyin;
    // The whole pinyin is shown first; a candidate name tried below replaces it.
    m_speaker.setSoundText(p);
    emit changed();

    const qsizetype m = FindFirst(u" ", p);
    // The pinyin is split at its first space: for "xué xí", "xué" is played now and "xí" is queued
    // when reading is on; otherwise the whole pinyin counts as the first syllable and nothing is
    // queued.
    const QStringView first = m > 0 ? Slice(p, 1, m - 1) : QStringView(p);
    if (m_reading)
        m_speaker.setPendingSyllables(m > 0 ? Slice(p, m + 1, p.size() - m).toString() : QString());

    const QStringList names = SoundSyllableCandidates(first, true);
    // With no candidate name nothing is played and the sound text stays the whole pinyin.
    if (names.isEmpty())
        return;
    if (!m_reading) {
        // Without reading, the first candidate name is only shown as the sound text.
        m_speaker.setSoundText(names.first());
        return;
    }
    // Candidates are tried in order and the first that opens and plays ends the step; each one
    // tried is left as the sound text.
    for (const QString &name : names) {
        m_speaker.setSoundText(name);
        try {
            m_player.Open(SyllableFilePath(name));
            m_player.Play();
            return;
        } catch (const AppError &) {
            if (onError == OnPlayError::Raise)
                throw;
        }
    }
}

void HskStudy::automaticTick()
{
    // A word still being read keeps the current word: the next step waits for the pending
    // syllables to drain.
    if (!m_speaker.PendingSyllables().isEmpty())
        return;
    try {
        stepForward();
    } catch (const AppError &) {
        // One message, not one at every tick while it is open.
        m_timer5.stop();
        // Listeners see automatic() turn false before the error goes on.
        emit changed();
        throw;
    }
}

void HskStudy::startAutomatic()
{
    if (!m_timer5.isActive())
        m_timer5.start();
}

} // namespace pelodar
