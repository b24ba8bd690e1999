// The stroke-order movie parser on any bytes: it refuses or accepts, never crashes, and a
// movie it accepts plays through every frame and renders.
#include "modules/characters/core/swfplayer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace pelodar;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<SwfMovie> movie = ParseSwf(bytes);
    if (!movie)
        return 0;
    if (movie->frames.isEmpty() || movie->frameRate <= 0)
        std::abort();
    SwfPlayer player;
    player.setMovie(std::move(movie));
    // A few frames at a small size keep each run short; every frame is still applied.
    const int frames = player.frameCount();
    for (int i = 0; i < frames; ++i) {
        player.advance();
        if (i < 4)
            player.render(QSize(31, 29));
    }
    // Once round the loop: back at the first frame.
    if (player.frame() != 0)
        std::abort();
    return 0;
}
