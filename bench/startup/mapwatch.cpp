// Prints the CLOCK_MONOTONIC time (ns) at which the X server reports the first map of a
// top-level window with the given name and at least the given width, then exits. Watching
// from outside treats the program and the bare yardstick alike.
//   mapwatch NAME MIN_WIDTH      prints "ready" once it listens, then the time
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mapwatch NAME MIN_WIDTH\n");
        return 2;
    }
    const char *name = argv[1];
    const int minWidth = std::atoi(argv[2]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwatch: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const Window w = event.xmap.window;
        char *title = nullptr;
        XWindowAttributes attributes;
        const bool named = XFetchName(display, w, &title) && title && std::strcmp(title, name) == 0;
        if (title)
            XFree(title);
        if (named && XGetWindowAttributes(display, w, &attributes) && attributes.width >= minWidth) {
            std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
            return 0;
        }
    }
}
