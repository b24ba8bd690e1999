#pragma once

#include "sound/audiooutput.h"

#include <QString>

#include <memory>

namespace pelodar {

// The audio device side of sound: the output on the default device and the question whether
// there is one. It lives in a library of its own ("libpelodar_audio.so" in the program
// folder), because Qt Multimedia and the sound server's libraries under it cost every
// start-up milliseconds of loading before the first line of the program runs. It is loaded
// when sound first needs it, or by PrepareAudioDevice once the window is up.
struct AudioDevice {
    bool (*available)();
    std::unique_ptr<AudioOutput> (*createOutput)();
};

// The file name of the library, and the name of its one exported function, which returns its
// AudioDevice.
inline constexpr char kAudioDeviceLibrary[] = "libpelodar_audio.so";
inline constexpr char kAudioDeviceEntry[] = "pelodar_audio_device";

// The device library's functions, loaded once from the program folder; nullptr when the
// library is missing or broken, and then sound keeps its time on the clock, as without a
// device.
const AudioDevice *LoadAudioDevice();

// Loads the library and reaches the sound server now, so that the first sound does not wait.
void PrepareAudioDevice();

// Programs that link the device code themselves (tests, benchmarks) hand it over here instead
// of loading the library; see UseLinkedAudioDevice in sound/sinkoutput.h.
void SetAudioDevice(const AudioDevice *device);

} // namespace pelodar
