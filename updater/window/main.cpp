// The updater program: one window, no arguments.
#include "ui/art.h"
#include "ui/desktopseams.h"
#include "updater/window/autoupdate.h"

#include <QApplication>

// Shows the single update window and returns the Qt event loop's exit code once the application
// quits.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Update"));
    QApplication::setApplicationDisplayName(QStringLiteral("Update"));
    // Both installs run after QApplication exists and before the update window is constructed.
    pelodar::InstallDesktopSeams();
    pelodar::InstallLook();

    pelodar::TAutoUpdate window;
    window.show();
    return QApplication::exec();
}
