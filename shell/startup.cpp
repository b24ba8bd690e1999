#include "shell/startup.h"

#include "help/core/helplibrary.h"
#include "help/viewer/helpwindow.h"
#include "sound/soundfactory.h"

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
    return services;
}

} // namespace pelodar
