#include "sound/audiodevice.h"

#include "learningdata/programfolder.h"

#include <QFile>

#include <dlfcn.h>
#include <mutex>

namespace pelodar {
namespace {

std::mutex g_mutex;
bool g_linked = false;
QString g_triedFolder; // the program folder the library was last looked for in
const AudioDevice *g_device = nullptr;

const AudioDevice *loadLibrary(const QString &folder)
{
    // Only from the program folder, by its full path: never a library found on a search path.
    const QByteArray path = QFile::encodeName(folder + QLatin1String(kAudioDeviceLibrary));
    void *library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning("sound: no audio device library: %s", dlerror());
        return nullptr;
    }
    using Entry = const AudioDevice *(*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(library, kAudioDeviceEntry));
    if (!entry) {
        qWarning("sound: %s has no %s", path.constData(), kAudioDeviceEntry);
        return nullptr;
    }
    return entry(); // the library stays loaded: its outputs live as long as the program
}

} // namespace

const AudioDevice *LoadAudioDevice()
{
    const std::lock_guard lock(g_mutex);
    if (g_linked)
        return g_device;
    if (const QString folder = ProgramFolder(); folder != g_triedFolder) {
        g_triedFolder = folder;
        g_device = loadLibrary(folder);
    }
    return g_device;
}

void PrepareAudioDevice()
{
    // Asking for the device also connects to the sound server.
    if (const AudioDevice *device = LoadAudioDevice())
        device->available();
}

void SetAudioDevice(const AudioDevice *device)
{
    const std::lock_guard lock(g_mutex);
    g_linked = true;
    g_device = device;
}

} // namespace pelodar
