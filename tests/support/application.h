#pragma once

#include <QCoreApplication>

namespace pelodar::test {

// Queued notifications (the player's, the timers') need an application object; widget tests
// make their own QApplication first.
inline void EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

} // namespace pelodar::test
