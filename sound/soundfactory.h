#pragma once

#include "sound/clicksounds.h"
#include "sound/mediaplayer.h"

#include <memory>

namespace pelodar {

// Whether the system offers an audio output device now (false without the device library).
bool AudioDeviceAvailable();

// The program's media player: decoding, on the default audio device, or on a clock-only
// output with the same timing when there is none (headless machines, CI), or when the device
// library is missing. The choice is made once, at the first sound. Called once at start-up.
std::unique_ptr<MediaPlayer> CreateMediaPlayer();

std::unique_ptr<ClickSounds> CreateClickSounds();

} // namespace pelodar
