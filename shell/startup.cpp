#include "shell/startup.h"

#include "help/core/helplibrary.h"
#include "help/viewer/helpwindow.h"
#include "shell/splash.h"
#include "sound/soundfactory.h"
#include "updater/core/versioncheck.h"

namespace pelodar {

ShellServices CreateShellServices()
{
    // Both live as long as the program.
    static std::unique_ptr<MediaPlayer> player = CreateMediaPlayer();
    static std::unique_ptr<ClickSounds> clicks = CreateClickSounds();
    ShellServices services;
    services.player = player.get();
    services.playClick = [](const QString &file) { clicks->play(file); };
    static HelpLibrary help(LoadHelpViewer);
    services.help = &help;
    services.startupVersionCheck = [](TForm1 &window) {
        RunStartupVersionCheck(window.installedVersion(), [] {
            if (Tsplash *splash = Tsplash::current(); splash && splash->isVisible())
                splash->close();
        });
    };
    return services;
}

} // namespace pelodar
