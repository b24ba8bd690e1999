// Walks the character page and the HSK page through their whole lists as fast as they draw,
// and prints the resident memory (all / anonymous / mapped from files) as it goes: what the
// automatic modes reach in hours, in minutes. Reading aloud is off, so what grows is what
// drawing needs: the font files' pages and the glyph caches of every character drawn the first
// time. Growth on the first pass that stops on the later ones is that working set; growth that
// goes on pass after pass would be a leak.
//   shell_glyphwalk PROGRAM_FOLDER [PASSES]   (2 passes; bench/glyphwalk runs it under Xvfb)
#include "bench/residentmemory.h"
#include "shell/mainwindow.h"
#include "shell/scratchfolder.h"
#include "shell/startup.h"
#include "tests/shell/component.h"
#include "ui/art.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace pelodar;

namespace {

// The files whose mapped pages are most resident, largest first.
void printLargestFiles(int count)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    QMap<QString, double> kb;
    QString file;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[0].contains('-'))
            file = fields[5].startsWith('/') ? QString::fromUtf8(fields[5]) : QString();
        else if (fields.size() >= 2 && fields[0] == "Rss:" && !file.isEmpty())
            kb[file] += fields[1].toDouble();
    }
    QList<std::pair<double, QString>> sorted;
    for (auto it = kb.cbegin(); it != kb.cend(); ++it)
        sorted.append({it.value(), it.key()});
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto &[size, name] : sorted.mid(0, count))
        std::printf("  %6.1f MB  %s\n", size / 1024, qPrintable(name));
}

void print(const char *page, int pass, int steps, const ResidentMemory &r)
{
    std::printf("%-5s pass %d  step %5d  %6.1f / %5.1f / %5.1f MB\n", page, pass, steps, r.all / 1024.0,
                r.anonymous / 1024.0, r.files / 1024.0);
    std::fflush(stdout);
}

// Steps a page through its list with its next button, then back with its previous button, and
// so on, drawing the window after every step, while the button is enabled.
void walk(QWidget &window, const char *page, int passes, QAbstractButton *next, QAbstractButton *previous)
{
    int steps = 0;
    print(page, 0, steps, ReadResidentMemory());
    for (int pass = 1; pass <= passes; ++pass) {
        QAbstractButton *button = pass % 2 ? next : previous;
        while (button->isEnabled()) {
            button->click();
            window.repaint();
            QApplication::processEvents();
            if (++steps % 500 == 0)
                print(page, pass, steps, ReadResidentMemory());
        }
        print(page, pass, steps, ReadResidentMemory());
    }
}

} // namespace

int main(int argc, char **argv)
{
    LimitGlyphPictures();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: shell_glyphwalk PROGRAM_FOLDER [PASSES]\n", stderr);
        return 2;
    }
    const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;

    const ScratchProgramFolder scratch(QString::fromLocal8Bit(argv[1]));

    TForm1 window(CreateShellServices());
    window.show();
    QApplication::processEvents();
    std::printf("page  pass  steps  resident all / anonymous / from files\n");
    print("start", 0, 0, ReadResidentMemory());

    // Both lists have two ends: passes go forwards and back.
    window.openLevel(2);
    window.openModule(u"dzxx"_qs);
    child<QAbstractButton>(&window, "check_dzxx2")->setChecked(false);
    walk(window, "dzxx", passes, child<QAbstractButton>(&window, "dzxx_next"),
         child<QAbstractButton>(&window, "dzxx_pre"));
    window.openModule(u"hsk"_qs);
    child<QAbstractButton>(&window, "check_hsk1")->setChecked(false);
    walk(window, "hsk", passes, child<QAbstractButton>(&window, "hsk_next"),
         child<QAbstractButton>(&window, "hsk_pre"));
    std::printf("resident parts of mapped files, largest first:\n");
    printLargestFiles(8);
    return 0;
}
