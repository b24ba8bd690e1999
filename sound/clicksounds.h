#pragma once

#include <QString>

#include <memory>

namespace pelodar {

// The short clicks of the level panels and module buttons. Independent of the media player:
// neither stops the other.
class ClickSounds {
public:
    virtual ~ClickSounds() = default;
    // Returns at once. A missing or unplayable file, or no audio device, plays nothing and
    // reports nothing. relativePath is under the program folder, e.g. "data\mp3\sound1.wav".
    virtual void play(const QString &relativePath) = 0;
};

class AudioOutput;

// The clicks on a stream of their own, kept as the player's is, beside the player's: a
// click cuts the click before it. A short-lived stream per click was measured to hold up
// the window's thread longer, and every stream set up and torn down is another round of
// callbacks on the audio server's client thread (see SinkOutput).
class SinkClickSounds : public ClickSounds {
public:
    SinkClickSounds();
    ~SinkClickSounds() override;
    void play(const QString &relativePath) override;

private:
    std::unique_ptr<AudioOutput> m_output; // made at the first click that has a device
};

} // namespace pelodar
