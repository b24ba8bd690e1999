#include "sound/clicksounds.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "sound/decodedsound.h"
#include "sound/sinkoutput.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace pelodar {

SinkClickSounds::SinkClickSounds() : m_output(std::make_unique<SinkOutput>()) {}

SinkClickSounds::~SinkClickSounds() = default;

void SinkClickSounds::play(const QString &relativePath)
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    DecodedSound sound;
    try {
        sound = DecodeSoundFile(ProgramPath(relativePath));
    } catch (const AppError &) {
        return;
    }
    m_output->start(sound, {});
}

} // namespace pelodar
