/*
 * Steps through the common character list, where characters sit at odd positions. Each step moves
 * two places in list order, or to an even random draw plus one. Every step looks the character up
 * in the tables, may play its syllable through the media player, and emits changed. timer4 repeats
 * forward steps until the list ends, while timer1 and timer2 move the options panel's left edge
 * between its hidden and shown places. The bookmark stores the position two below the current one,
 * so that reopening it steps forward onto the same character.
 */
#include "modules/characters/core/characterstudy.h"

#include "learningdata/learningtables.h"
#include "settings/profilefile.h"
#include "sound/mediaplayer.h"
#include "sound/syllablespeaker.h"

namespace pelodar {
namespace {

// The upper bound handed to the random source; forward steps add one to the even draw, so they
// land on odd positions like steps in list order.
constexpr int kDrawHigh = 6997;
// Nothing stored: one step before the first character, so opening shows the first.
constexpr int kNoBookmark = -1;

QString bookmarkSection() { return QStringLiteral("dzxx"); }
QString bookmarkKey() { return QStringLiteral("wz"); }

} // namespace

CharacterStudy::CharacterStudy(const LearningTables &tables, MediaPlayer &player, Timer &timer4,
                               Timer &timer1, Timer &timer2, RandomSource random)
    : m_tables(tables), m_player(player), m_timer4(timer4), m_timer1(timer1), m_timer2(timer2),
      m_draw(std::move(random))
{
    // Each timer is bound once here to its tick: timer4 to automatic stepping, timer1 to sliding
    // the panel in, timer2 to sliding it out.
    m_timer4.setTimeout([this] { automaticTick(); });
    m_timer1.setTimeout([this] { slideInTick(); });
    m_timer2.setTimeout([this] { slideOutTick(); });
}

CharacterInfo CharacterStudy::info() const
{
    if (m_stepped)
        return m_info;
    // Only the compound words are looked up; the other fields keep the values the object was built
    // with.
    CharacterInfo first = m_info;
    first.compoundWords = CharacterInfoOf(m_tables.characterInfo, m_character).compoundWords;
    return first;
}

int CharacterStudy::draw()
{
    // Only even draws count: they land on the characters, not on their separators.
    for (;;) {
        const int b = m_draw(0, kDrawHigh);
        // Odd draws are thrown away and drawn again, so the loop runs until the source yields an
        // even number.
        if (b % 2 == 0)
            return b;
    }
}

void CharacterStudy::ShowStudyCharacter(bool forward)
{
    // Set first, so info() stops returning the placeholder values from here on.
    m_stepped = true;
    m_character = CharacterAt(m_tables.commonList, m_position);
    m_readings = ReadingsOf(m_tables.polyphone, m_character);
    m_info = CharacterInfoOf(m_tables.characterInfo, m_character);
    if (forward)
        m_nextEnabled = m_position < kLastPosition - 1;
    const QString syllable = SoundSyllableOf(m_tables.soundSyllable, m_character);
    if (m_reading) {
        try {
            m_player.Open(SyllableFilePath(syllable));
            m_player.Play();
        } catch (const AppError &) {
            // A missing recording only leaves the character silent.
        }
    }
    m_pinyin = PinyinOf(m_tables.pinyin, m_character);
    // A character with no polyphone entry shows its single pinyin as its readings.
    if (m_readings.isEmpty())
        m_readings = m_pinyin;
    emit changed();
}

void CharacterStudy::stepForward()
{
    m_previousEnabled = true;
    m_position = m_random ? draw() + 1 : m_position + 2;
    ShowStudyCharacter(true);
}

void CharacterStudy::stepBack()
{
    m_nextEnabled = true;
    m_position = m_random ? draw() - 1 : m_position - 2;
    // In list order this switches Previous off on reaching position 1, the first character.
    if (m_position <= 2)
        m_previousEnabled = false;
    ShowStudyCharacter(false);
}

void CharacterStudy::automaticTick()
{
    // Past the 3500th character there is nothing to show: automatic mode ends there.
    if (!m_random && m_position + 2 > kLastPosition) {
        // In list order, from position 6999 the next step would reach 7001, past the list, so the
        // timer stops and listeners learn it ended by itself; at random this branch is never
        // taken.
        m_timer4.stop();
        emit automaticStopped();
        return;
    }
    stepForward();
}

void CharacterStudy::stopAutomatic() { m_timer4.stop(); }

void CharacterStudy::startAutomatic()
{
    if (!m_timer4.isActive())
        m_timer4.start();
}

void CharacterStudy::saveBookmark()
{
    // Stores the position one step back, so openBookmark's stepForward adds the two again and
    // shows the same character in list order.
    OptionFile().WriteString(bookmarkSection(), bookmarkKey(), QString::number(m_position - 2));
}

void CharacterStudy::openBookmark()
{
    // With no stored value, -1 plus 2 gives position 1 in list order, the first character.
    m_position = OptionFile().ReadInteger(bookmarkSection(), bookmarkKey(), kNoBookmark);
    stepForward();
}

void CharacterStudy::handleHovered()
{
    // Only one slide runs at a time: a hover or click during either slide is ignored.
    if (!m_timer2.isActive() && !m_timer1.isActive())
        m_timer1.start();
}

void CharacterStudy::handleClicked()
{
    if (!m_timer1.isActive() && !m_timer2.isActive())
        m_timer2.start();
}

void CharacterStudy::pageHovered()
{
    // Hovering the page slides the panel out only once it rests fully shown.
    if (!m_timer1.isActive() && m_panelLeft == kPanelShown && !m_timer2.isActive())
        m_timer2.start();
}

void CharacterStudy::slideInTick()
{
    // From 574 the panel moves 13 at a time: 16 ticks reach 366, three past its place, and the
    // 17th snaps it to 369 and stops timer1.
    if (m_panelLeft >= kPanelShown + 1) {
        m_panelLeft -= kPanelStep;
    } else {
        m_panelLeft = kPanelShown;
        m_timer1.stop();
    }
    emit panelMoved(m_panelLeft);
}

void CharacterStudy::slideOutTick()
{
    // From 369, 16 ticks of 13 reach 577, and the 17th snaps it back to 574 and stops timer2.
    if (m_panelLeft <= kPanelHidden + 1) {
        m_panelLeft += kPanelStep;
    } else {
        m_panelLeft = kPanelHidden;
        m_timer2.stop();
    }
    emit panelMoved(m_panelLeft);
}

} // namespace pelodar
