#pragma once

#include "sound/audiooutput.h"
#include "sound/decodedsound.h"
#include "sound/mediaplayer.h"

#include <memory>
#include <optional>

namespace pelodar {

// The real player: Open decodes the whole file into memory, Play hands the
// [StartPos, EndPos) window, cut by samples, to the output.
class DecodingMediaPlayer : public MediaPlayer {
    Q_OBJECT

public:
    explicit DecodingMediaPlayer(std::unique_ptr<AudioOutput> output, QObject *parent = nullptr);
    ~DecodingMediaPlayer() override;

    void Open(const QString &path) override;
    void SetStartPos(qint64 ms) override { m_startPos = ms; }
    void SetEndPos(qint64 ms) override { m_endPos = ms; }
    qint64 Length() const override;
    PlayerMode Mode() const override { return m_playing ? PlayerMode::Playing : PlayerMode::Stopped; }
    void Play() override;

private:
    void cut();

    std::unique_ptr<AudioOutput> m_output;
    std::optional<DecodedSound> m_sound;
    std::optional<qint64> m_startPos;
    std::optional<qint64> m_endPos;
    bool m_playing = false;
    quint64 m_playback = 0; // which Play an output's end belongs to
};

} // namespace pelodar
