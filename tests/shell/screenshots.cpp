// Saves pictures of the main window (each level, each interface language), the splash and
// the options dialog, drawn from the real program folder, for a person to look at.
//   shell_screenshots PROGRAM_FOLDER OUTPUT_FOLDER
#include "learningdata/programfolder.h"
#include "seams/seams.h"
#include "settings/profilefile.h"
#include "shell/mainwindow.h"
#include "shell/optiondialog.h"
#include "shell/pagefactory.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "ui/art.h"
#include "ui/modulepage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>

using namespace pelodar;

namespace {
class PrintedMessages : public MessageSeam {
public:
    void message(const QString &text, const QString &, MessageIcon) override
    {
        std::printf("message: %s\n", qPrintable(text));
    }
    void error(const QString &text) override { std::printf("error: %s\n", qPrintable(text)); }
    MessageAnswer ask(const QString &, const QString &) override { return MessageAnswer::No; }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: shell_screenshots PROGRAM_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    InitArtwork();
    InstallFonts();
    PrintedMessages messages;
    SetMessageSeam(&messages);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    // A scratch program folder that sees the real data but keeps its own settings file.
    QTemporaryDir scratch;
    const QString real = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    for (const char *entry : {"data", "language"})
        QFile::link(real + u'/' + QLatin1String(entry), scratch.path() + u'/' + QLatin1String(entry));
    SetProgramFolder(scratch.path());

    const struct {
        const char *code;
        const char *name;
    } languages[] = {{"2", "simplified"}, {"4", "traditional"}, {"3", "english"}};
    for (const auto &language : languages) {
        OptionFile().WriteString(u"language"_qs, u"language"_qs, QLatin1String(language.code));
        TForm1 window(CreateShellServices());
        window.show();
        for (int level = 1; level <= 3; ++level) {
            window.openLevel(level);
            QApplication::processEvents();
            window.grab().save(
                out + QStringLiteral("/level%1-%2.png").arg(level).arg(QLatin1String(language.name)));
        }
        // Every module page once, in the first language.
        if (language.code == languages[0].code) {
            for (int i = 0; i < ModuleCodes().size(); ++i) {
                const QString &code = ModuleCodes()[i];
                // Pages 0-3 belong to the first level, 4-7 to the second, the rest to the third.
                window.openLevel(i < 4 ? 1 : i < 8 ? 2 : 3);
                window.openModule(code);
                QApplication::processEvents();
                window.grab().save(out + QStringLiteral("/page-%1.png").arg(code));
            }
            // The tools at work: a text converted, a word looked up.
            window.openModule(u"pyzh"_qs);
            window.findChild<QPlainTextEdit *>(u"TntMemo9"_qs)
                ->setPlainText(u"你好，世界！\n我在学习汉语。"_qs);
            window.findChild<QAbstractButton *>(u"radio_pyzh2"_qs)->click();
            window.findChild<QAbstractButton *>(u"button_pyzh1"_qs)->click();
            QApplication::processEvents();
            window.grab().save(out + QStringLiteral("/page-pyzh-converted.png"));
            window.openModule(u"zd"_qs);
            window.findChild<QLineEdit *>(u"chineseword"_qs)->setText(u"中国"_qs);
            window.findChild<QAbstractButton *>(u"search"_qs)->click();
            QApplication::processEvents();
            window.grab().save(out + QStringLiteral("/page-zd-search.png"));
            // The reading corner: a story, a poem and a joke chosen from their lists, and the twisters.
            window.openModule(u"kyyd"_qs);
            const struct {
                const char *button;
                const char *list;
                int row;
                const char *picture;
            } readings[] = {{"button_kwyd1", "TntListBox3", 2, "story"},
                            {"button_kwyd2", "TntListBox6", 10, "poem"},
                            {"button_kwyd3", "TntListBox5", 7, "joke"}};
            for (const auto &r : readings) {
                window.findChild<QAbstractButton *>(QLatin1String(r.button))->click();
                auto *list = window.findChild<QListWidget *>(QLatin1String(r.list));
                // A move from one entry to another is a choice, as the arrow keys make it.
                list->setCurrentRow(0);
                list->setCurrentRow(r.row);
                QApplication::processEvents();
                window.grab().save(out + QStringLiteral("/page-kyyd-%1.png").arg(QLatin1String(r.picture)));
            }
            window.findChild<QAbstractButton *>(u"button_kwyd4"_qs)->click();
            QApplication::processEvents();
            window.grab().save(out + QStringLiteral("/page-kyyd-twisters.png"));
        }
        Ttntoption options(window);
        options.show();
        QApplication::processEvents();
        options.grab().save(out + QStringLiteral("/options-%1.png").arg(QLatin1String(language.name)));
    }
    Tsplash splash;
    splash.show();
    QApplication::processEvents();
    splash.grab().save(out + QStringLiteral("/splash.png"));
    std::printf("pictures in %s\n", qPrintable(out));
    return 0;
}
