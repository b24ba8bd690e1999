// Takes the pictures the help pages show: the main window and every module page, in the
// English and in the Simplified Chinese interface, drawn from the real program folder.
//   help_pictures PROGRAM_FOLDER OUTPUT_FOLDER   (writes OUTPUT_FOLDER/{en,zh}/<page>.png)
#include "modules/characters/pages/swfview.h"
#include "modules/characters/pages/xxhzpage.h"
#include "settings/profilefile.h"
#include "shell/mainwindow.h"
#include "shell/modulecatalogue.h"
#include "shell/scratchfolder.h"
#include "shell/startup.h"
#include "ui/art.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace pelodar;

namespace {

bool Save(QWidget &window, const QString &path)
{
    QApplication::processEvents();
    // Three quarters of the size keeps the pictures readable beside the text of a help page.
    const QImage picture =
        window.grab().toImage().scaledToWidth(window.width() * 3 / 4, Qt::SmoothTransformation);
    return picture.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    LimitGlyphPictures();
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: help_pictures PROGRAM_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }

    const ScratchProgramFolder scratch(QString::fromLocal8Bit(argv[1]));

    const QString out = QString::fromLocal8Bit(argv[2]);
    const struct {
        const char *code;
        const char *folder;
    } languages[] = {{"3", "en"}, {"2", "zh"}};
    bool saved = true;
    for (const auto &language : languages) {
        const QString folder = out + u'/' + QLatin1String(language.folder);
        QDir().mkpath(folder);
        OptionFile().WriteString(u"language"_qs, u"language"_qs, QLatin1String(language.code));
        ShellServices services = CreateShellServices();
        TForm1 window(services);
        window.show();
        window.openLevel(1);
        saved &= Save(window, folder + u"/main.png"_qs);
        for (const ModuleEntry &module : window.catalogue().modules) {
            const QString &code = module.code;
            if (module.level > 0)
                window.openLevel(module.level);
            window.openModule(code);
            // The writing page's animation half way through, not its grey first frame.
            if (auto *writing = qobject_cast<XxhzPage *>(window.page(code))) {
                writing->flash()->setPlaying(false);
                writing->flash()->showFrame(writing->flash()->player().frameCount() / 2);
            }
            saved &= Save(window, folder + u'/' + code + u".png"_qs);
        }
    }
    if (!saved) {
        std::fputs("help_pictures: a picture could not be saved\n", stderr);
        return 1;
    }
    return 0;
}
