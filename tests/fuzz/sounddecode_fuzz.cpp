// Sound decoding of any bytes as a file, as the decoding player and the clicks open one: a WAV
// or MP3 decodes or raises the device error, and what decodes can be cut into windows and
// converted to another stream format.
#include "learningdata/apperror.h"
#include "sound/decodedsound.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    if (size < 3)
        return 0;
    // The first byte names the file and picks the format to convert to; the next two the window.
    const QString path = (data[0] & 1) ? QStringLiteral("fuzz.mp3") : QStringLiteral("fuzz.wav");
    const QByteArray bytes(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    DecodedSound sound;
    try {
        fuzz::Put(path, bytes);
        sound = DecodeSoundFile(fuzz::Folder() + path);
    } catch (const AppError &) {
        return 0;
    }
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate < 1 ||
        sound.pcm.size() % (2 * sound.channels) != 0)
        std::abort();

    const qint64 startMs = data[1] * 4, endMs = data[2] * 4;
    const DecodedSound window = sound.slice(sound.frameAt(startMs), sound.frameAt(endMs));
    if (window.frames() > sound.frames() ||
        window.frames() != std::max<qint64>(0, sound.frameAt(endMs) - sound.frameAt(startMs)))
        std::abort();

    // Converting is proportional to the length; a long decode says nothing more here.
    if (window.frames() > 20000)
        return 0;
    const int rates[] = {8000, 22050, 44100, 48000};
    const int rate = rates[(data[0] >> 1) & 3], channels = 1 + ((data[0] >> 3) & 1);
    const DecodedSound converted = ConvertedSound(window, rate, channels);
    const qint64 expected = (window.frames() * rate + window.sampleRate / 2) / window.sampleRate;
    if (converted.sampleRate != rate || converted.channels != channels || converted.frames() != expected)
        std::abort();
    return 0;
}
