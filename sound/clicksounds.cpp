#include "sound/clicksounds.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "sound/audiodevice.h"
#include "sound/decodedsound.h"

namespace pelodar {

SinkClickSounds::SinkClickSounds() = default;

SinkClickSounds::~SinkClickSounds() = default;

void SinkClickSounds::play(const QString &relativePath)
{
    const AudioDevice *device = LoadAudioDevice();
    if (!device || !device->available())
        return;
    DecodedSound sound;
    try {
        sound = DecodeSoundFile(ProgramPath(relativePath));
    } catch (const AppError &) {
        return;
    }
    if (!m_output)
        m_output = device->createOutput();
    m_output->start(sound, {});
}

} // namespace pelodar
