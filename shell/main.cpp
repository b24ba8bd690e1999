// The program entry: splash, application, main window, run loop. Takes no arguments.
#include "settings/profilefile.h"
#include "shell/mainwindow.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "sound/audiodevice.h"
#include "ui/art.h"
#include "ui/desktopseams.h"
#include "updater/core/closerequest.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Large sound buffers are freed every few seconds during the automatic modes, among glyphs and
// pictures that live for the whole run: with a fixed threshold they always come from and go back
// to the system, instead of leaving holes in the heap that the resident size never gives back.
// Set once the window is up: during the start-up, fresh mappings for every large picture and
// buffer cost more page faults than the heap's own threshold.
void KeepLongRunsSmall()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    pelodar::LimitGlyphPictures();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelodar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelodar"));
    pelodar::RemoveStaleProfileTemps(pelodar::OptionFile().path());
    pelodar::InstallDesktopSeams();
    pelodar::InitArtwork();
    pelodar::InstallLook();

    auto *splash = new pelodar::Tsplash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    // After the splash, which draws no text: making the faces known starts the font library.
    pelodar::InstallProgramFaces();

    // The tables are read while the window is made. Not sooner: begun with the splash, the
    // reading's page faults held up the splash's own and its first paint (measured), and the
    // window's pages take longer than the reading anyway. After the application object, which
    // sets the locale that decoding ANSI text depends on.
    auto tableLoader = std::make_unique<pelodar::TableLoader>();
    pelodar::TForm1 window(pelodar::CreateShellServices(), std::move(tableLoader));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(pelodar::Art(QStringLiteral("icon%1").arg(size)));
    QApplication::setWindowIcon(icon);
    window.show();
    // The updater closes this program as a click on the close image would.
    pelodar::CloseListener closeListener(window.windowTitle());
    QObject::connect(&closeListener, &pelodar::CloseListener::closeRequested, &window,
                     [&window] { window.TntImage3Click(); });

    splash->close();
    delete splash;
    KeepLongRunsSmall();
    // Once the window has been drawn; the first sound would otherwise load it.
    QTimer::singleShot(300, [] { pelodar::PrepareAudioDevice(); });
    return QApplication::exec();
}
