#include "sound/soundfactory.h"

#include "sound/audiodevice.h"
#include "sound/clockoutput.h"
#include "sound/decodingmediaplayer.h"

namespace pelodar {
namespace {

// The device or the clock, chosen at the first segment rather than at start-up, so that the
// device library need not load before the window is up.
class FirstUseOutput : public AudioOutput {
public:
    void start(const DecodedSound &segment, std::function<void()> ended) override
    {
        if (!m_output) {
            if (const AudioDevice *device = LoadAudioDevice(); device && device->available())
                m_output = device->createOutput();
            if (!m_output)
                m_output = std::make_unique<ClockOutput>(std::make_unique<SteadySoundClock>());
        }
        m_output->start(segment, std::move(ended));
    }

    void stop() override
    {
        if (m_output)
            m_output->stop();
    }

private:
    std::unique_ptr<AudioOutput> m_output;
};

} // namespace

bool AudioDeviceAvailable()
{
    const AudioDevice *device = LoadAudioDevice();
    return device && device->available();
}

std::unique_ptr<MediaPlayer> CreateMediaPlayer()
{
    return std::make_unique<DecodingMediaPlayer>(std::make_unique<FirstUseOutput>());
}

std::unique_ptr<ClickSounds> CreateClickSounds() { return std::make_unique<SinkClickSounds>(); }

} // namespace pelodar
