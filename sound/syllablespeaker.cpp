#include "sound/syllablespeaker.h"

#include "learningdata/programfolder.h"
#include "learningdata/textprimitives.h"
#include "sound/tonemarks.h"

namespace pelodar {
namespace {

constexpr qsizetype kPendingLimit = 100;
// The first syllable of a text loses its start and its end, where recordings of single
// syllables carry breath and silence that would gap the word.
constexpr qint64 kTrimStartMs = 220;
constexpr qint64 kTrimEndMs = 200;

} // namespace

QString SyllableFilePath(const QString &name)
{
    return ProgramPath(QStringLiteral("data\\mp3\\") + name + QStringLiteral(".mp3"));
}

SyllableSpeaker::SyllableSpeaker(MediaPlayer &player, QObject *parent) : QObject(parent), m_player(player)
{
    connect(&m_player, &MediaPlayer::Notify, this, &SyllableSpeaker::syllableFinished);
}

void SyllableSpeaker::setSoundText(const QString &text)
{
    if (text == m_soundText)
        return;
    m_soundText = text;
    emit soundTextChanged(m_soundText);
}

void SyllableSpeaker::PlaySyllables(const QString &text)
{
    const qsizetype a = FindFirst(u" ", text);
    const QStringView first = Slice(text, 1, a - 1);
    m_pending = Slice(text, a + 1, kPendingLimit).toString();
    if (first.isEmpty())
        return;
    const std::optional<QString> name = MarkedToSoundSyllable(first, false);
    if (!name)
        return;
    try {
        m_player.Open(SyllableFilePath(*name));
        m_player.SetStartPos(kTrimStartMs);
        m_player.SetEndPos(m_player.Length() - kTrimEndMs);
        m_player.Play();
    } catch (const AppError &) {
        // Nothing plays; what is pending is spoken after the next playback of any sound.
    }
}

void SyllableSpeaker::syllableFinished()
{
    if (m_pending.isEmpty())
        return;
    // Another sound cut the last syllable and still plays: its own end notifies again and
    // continues the queue then, so the window never waits here and no syllable is cut.
    if (m_player.Mode() == PlayerMode::Playing)
        return;
    const qsizetype a = FindFirst(u" ", m_pending);
    QString rest;
    if (a > 0) {
        rest = Slice(m_pending, a + 1, m_pending.size() - a).toString();
        m_pending = Slice(m_pending, 1, a - 1).toString();
    }
    const std::optional<QString> name = MarkedToSoundSyllable(m_pending, true);
    if (!name)
        return;
    try {
        setSoundText(*name);
        m_player.Open(SyllableFilePath(*name));
        m_player.Play();
    } catch (const AppError &) {
        // The chain ends here; the word that failed stays pending.
        return;
    }
    m_pending = rest;
}

} // namespace pelodar
