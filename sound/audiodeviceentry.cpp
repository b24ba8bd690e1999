// The one symbol libpelodar_audio.so exports: the program looks it up after loading the library.
#include "sound/sinkoutput.h"

extern "C" __attribute__((visibility("default"))) const pelodar::AudioDevice *pelodar_audio_device()
{
    return &pelodar::LinkedAudioDevice();
}
