// Prints the CLOCK_MONOTONIC times (ns) at which the X server reports the first map of a
// top-level window with the given name and at least the given width, and then the first
// drawing into it (its first damage: the program's first paint reaching the server), then
// exits. Watching from outside treats the program and the bare yardstick alike.
//   mapwatch NAME MIN_WIDTH      prints "ready" once it listens, then "MAP PAINT"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mapwatch NAME MIN_WIDTH\n");
        return 2;
    }
    const char *name = argv[1];
    const int minWidth = std::atoi(argv[2]);
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "mapwatch: no display with the damage extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    Window watched = 0;
    long long mapped = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Watched for drawing from its creation: nothing can be drawn before its map, so
            // the first paint cannot slip by between the map and a later request.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && !watched) {
            const long long at = now();
            const Window w = event.xmap.window;
            char *title = nullptr;
            XWindowAttributes attributes;
            const bool named = XFetchName(display, w, &title) && title && std::strcmp(title, name) == 0;
            if (title)
                XFree(title);
            if (named && XGetWindowAttributes(display, w, &attributes) && attributes.width >= minWidth) {
                watched = w;
                mapped = at;
            }
        } else if (event.type == damageEvent + XDamageNotify && watched &&
                   reinterpret_cast<XDamageNotifyEvent *>(&event)->drawable == watched) {
            std::printf("%lld %lld\n", mapped, now());
            return 0;
        }
    }
}
