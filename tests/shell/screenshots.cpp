// Saves pictures of the main window (each level, each interface language), the splash, the
// options dialog, the help viewer and a few states a learner gets into ("scene-*"), drawn from the
// real program folder, for a person to look at.
//   shell_screenshots PROGRAM_FOLDER OUTPUT_FOLDER
#include "help/viewer/helpwindow.h"
#include "learningdata/programfolder.h"
#include "modules/characters/pages/dzxxpage.h"
#include "modules/characters/pages/swfview.h"
#include "modules/characters/pages/xxhzpage.h"
#include "settings/profilefile.h"
#include "shell/mainwindow.h"
#include "shell/modulecatalogue.h"
#include "shell/optiondialog.h"
#include "shell/scratchfolder.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "tests/shell/component.h"
#include "ui/art.h"
#include "ui/modulepage.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QThread>

#include <cstdio>

using namespace pelodar;

namespace {

// Lets the X server's events arrive: a pointer warp comes back as motion and crossing events.
void settle(int ms = 60)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

// The writing page: three animations, each at its first, middle and last frame, with a
// stroke on the pad ("scene-xxhz-<syllable>_<lesson>-<frame>.png").
void saveWritingScenes(TForm1 &window, const QString &out)
{
    // The lesson file is read from the working directory, as "./run" starts the program.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(ProgramFolder());
    window.openLevel(2);
    window.openModule(u"xxhz"_qs);
    auto *page = static_cast<XxhzPage *>(window.page(u"xxhz"_qs));
    QWidget *pad = child<QWidget>(&window, "image_sx");
    for (const QPoint &at : {QPoint(60, 60), QPoint(220, 70), QPoint(200, 230)}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, pad->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          {});
        QCoreApplication::sendEvent(pad, &press);
        const QPoint to = at + QPoint(-40, 50);
        QMouseEvent move(QEvent::MouseMove, to, pad->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(pad, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, pad->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, {});
        QCoreApplication::sendEvent(pad, &release);
    }
    const struct {
        int lesson;
        const char16_t *character;
    } shown[] = {{0, u"水"}, {4, u"张"}, {9, u"猫"}};
    auto *lessons = child<QComboBox>(&window, "TntComboBox1");
    auto *characters = child<QListWidget>(&window, "TntListBox4");
    for (const auto &s : shown) {
        lessons->setCurrentIndex(s.lesson == 0 ? 1 : 0);
        lessons->setCurrentIndex(s.lesson);
        characters->setCurrentItem(
            characters->findItems(QString::fromUtf16(s.character), Qt::MatchExactly).value(0));
        SwfView *flash = page->flash();
        const int frames = flash->player().frameCount();
        const QString name = QFileInfo(flash->movie()).completeBaseName();
        if (frames == 0)
            std::printf("no movie: %s\n", qPrintable(flash->movie()));
        // Held still, so that the frame timer does not move on while the picture is taken.
        flash->setPlaying(false);
        for (int frame : {0, frames / 2, frames - 1}) {
            flash->showFrame(frame);
            settle();
            window.grab().save(out + u"/scene-xxhz-"_qs + name + u'-' + QString::number(frame) + u".png"_qs);
        }
    }
    QDir::setCurrent(previous);
}

// The states a learner reported trouble with, each saved as "scene-<name>.png".
void saveScenes(const QString &out)
{
    OptionFile().WriteString(u"language"_qs, u"language"_qs, u"2"_qs);
    TForm1 window(CreateShellServices());
    window.show();
    window.activateWindow();
    settle(200);
    const auto save = [&](const char *name) {
        settle();
        window.grab().save(out + u"/scene-"_qs + QLatin1String(name) + u".png"_qs);
    };

    // A fresh start opens the phonetics notes from the initials grid.
    window.openModule(u"smxx"_qs);
    settle();
    window.openModule(u"yyzs"_qs);
    save("yyzs-opened");

    // The character page after a language change, away from its first character.
    window.openLevel(2);
    window.openModule(u"dzxx"_qs);
    auto *characters = static_cast<DzxxPage *>(window.page(u"dzxx"_qs));
    for (int step = 0; step < 3500 && characters->study().character() != u"历"; ++step)
        characters->study().stepForward();
    window.applyLanguageAction(LanguageAction::English);
    save("dzxx-after-english");

    // The sound pages with letters that reach below the line and wide finals.
    window.openLevel(1);
    window.openModule(u"smxx"_qs);
    child<QTableWidget>(&window, "TntStringGrid1")->setCurrentCell(8, 0);
    save("smxx-g");
    window.openModule(u"ymxx"_qs);
    child<QTableWidget>(&window, "TntStringGrid2")->setCurrentCell(3, 2);
    save("ymxx-uang");
    child<QTableWidget>(&window, "TntStringGrid2")->setCurrentCell(0, 0);
    save("ymxx-a");
    window.openModule(u"pd"_qs);
    child<QTableWidget>(&window, "TntStringGrid3")->setCurrentCell(9, 1);
    auto *syllables = child<QListWidget>(&window, "TntListBox2");
    const QList<QListWidgetItem *> ying = syllables->findItems(u"ying"_qs, Qt::MatchExactly);
    if (!ying.isEmpty())
        syllables->setCurrentItem(ying.first());
    save("pd-ying");

    // The exercises: a distinction list, then the readings of one character.
    window.openLevel(3);
    window.openModule(u"pylx"_qs);
    child<QAbstractButton>(&window, "btn_lx2")->click();
    auto *distinctions = child<QListWidget>(&window, "TntListBox9");
    distinctions->setCurrentItem(distinctions->findItems(u"ch-c"_qs, Qt::MatchExactly).value(0));
    save("pylx-ch-c");
    child<QAbstractButton>(&window, "btn_lx3")->click();
    child<QListWidget>(&window, "TntListBox10")->setCurrentRow(1);
    save("pylx-readings");

    // The pointer runs along the toolbar in small steps and then up into the page.
    const QRect sz = child<QWidget>(&window, "Img_sz")->geometry();
    const QRect help = child<QWidget>(&window, "img_help")->geometry();
    const int y = sz.center().y();
    for (int x = sz.center().x(); x <= help.center().x(); x += 5) {
        QCursor::setPos(window.mapToGlobal(QPoint(x, y)));
        settle(15);
    }
    for (int up = y; up >= y - 60; up -= 5) {
        QCursor::setPos(window.mapToGlobal(QPoint(help.center().x() - 40, up)));
        settle(15);
    }
    save("toolbar-after-pointer");

    saveWritingScenes(window, out);
}
} // namespace

int main(int argc, char **argv)
{
    LimitGlyphPictures();
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: shell_screenshots PROGRAM_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    const ScratchProgramFolder scratch(QString::fromLocal8Bit(argv[1]));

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
            for (const ModuleEntry &module : window.catalogue().modules) {
                const QString &code = module.code;
                if (module.level > 0)
                    window.openLevel(module.level);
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
            // The dialogue lessons: the first lesson's text, notes and new words.
            window.openModule(u"kecheng"_qs);
            for (const char *tab : {"Img_kw", "Img_bj", "Img_sc"}) {
                emit window.findChild<ImageBox *>(QLatin1String(tab))->clicked();
                QApplication::processEvents();
                window.grab().save(out + QStringLiteral("/page-kecheng-%1.png").arg(QLatin1String(tab)));
            }
            emit window.findChild<ImageBox *>(u"Img_kw"_qs)->clicked();
        }
        // The help of one module in English and in Simplified Chinese.
        if (language.code != languages[1].code) {
            window.openLevel(2);
            window.openModule(u"hsk"_qs);
            window.img_helpClick();
            QApplication::processEvents();
            if (auto *help = window.findChild<HelpWindow *>())
                help->grab().save(out + QStringLiteral("/help-hsk-%1.png").arg(QLatin1String(language.name)));
        }
        Ttntoption options(window);
        options.show();
        QApplication::processEvents();
        options.grab().save(out + QStringLiteral("/options-%1.png").arg(QLatin1String(language.name)));
    }
    saveScenes(out);
    Tsplash splash;
    splash.show();
    QApplication::processEvents();
    splash.grab().save(out + QStringLiteral("/splash.png"));
    std::printf("pictures in %s\n", qPrintable(out));
    return 0;
}
