#include "sound/clockoutput.h"

namespace pelodar {

ClockOutput::ClockOutput(SoundClock &clock) : m_clock(clock) {}

ClockOutput::ClockOutput(std::unique_ptr<SoundClock> clock)
    : m_ownClock(std::move(clock)), m_clock(*m_ownClock)
{
}

ClockOutput::~ClockOutput() { stop(); }

void ClockOutput::start(const DecodedSound &segment, std::function<void()> ended)
{
    stop();
    m_lastSegment = segment;
    m_handle = m_clock.callAt(m_clock.nowUs() + segment.durationUs(), [this, ended = std::move(ended)] {
        m_handle = 0;
        ended();
    });
}

void ClockOutput::stop()
{
    if (m_handle != 0)
        m_clock.cancel(m_handle);
    m_handle = 0;
}

} // namespace pelodar
