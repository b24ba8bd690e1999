// The soak's observer: watches screen areas of running programs on an X display and the
// resident memory of their processes, and logs what it saw.
//   soakwatch OUT SECONDS name=x,y,w,h[,pid] ...
// Every 100 ms it grabs each area from the screen (a few kilobytes, so cheap enough to look
// often) and logs the time of every change to OUT/steps-name.txt (milliseconds since start);
// every 30 s it logs each process's resident memory to OUT/rss.csv (seconds, name, and in
// kilobytes: all of it, the anonymous part, the part mapped from files). It stops after SECONDS
// or when a process has ended.
#include "residentmemory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Watched {
    QString name;
    QRect area;
    qint64 pid = 0;
    QImage last;
    std::unique_ptr<QFile> steps;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: soakwatch OUT SECONDS name=x,y,w,h[,pid] ...\n");
        return 2;
    }
    const QString out = args[1];
    const qint64 seconds = args[2].toLongLong();
    std::vector<Watched> watched;
    for (const QString &area : args.mid(3)) {
        const QStringList nameRest = area.split(u'=');
        const QStringList n = nameRest.value(1).split(u',');
        if (nameRest.size() != 2 || n.size() < 4) {
            std::fprintf(stderr, "soakwatch: bad area %s\n", qPrintable(area));
            return 2;
        }
        Watched w;
        w.name = nameRest[0];
        w.area = QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        w.pid = n.value(4).toLongLong();
        w.steps = std::make_unique<QFile>(out + QStringLiteral("/steps-") + w.name + QStringLiteral(".txt"));
        if (!w.steps->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        watched.push_back(std::move(w));
    }
    QFile rss(out + QStringLiteral("/rss.csv"));
    if (!rss.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;

    QScreen *screen = QGuiApplication::primaryScreen();
    QElapsedTimer clock;
    clock.start();
    qint64 nextRss = 0;
    while (clock.elapsed() < seconds * 1000) {
        const qint64 now = clock.elapsed();
        for (Watched &w : watched) {
            const QImage image =
                screen->grabWindow(0, w.area.x(), w.area.y(), w.area.width(), w.area.height()).toImage();
            if (!w.last.isNull() && image != w.last) {
                w.steps->write(QByteArray::number(now) + '\n');
                w.steps->flush();
            }
            w.last = image;
        }
        if (now >= nextRss) {
            bool ended = false;
            for (const Watched &w : watched) {
                if (w.pid == 0)
                    continue;
                const ResidentMemory r = ReadResidentMemory(QString::number(w.pid));
                ended = ended || r.all == 0;
                rss.write(QStringLiteral("%1,%2,%3,%4,%5\n")
                              .arg(now / 1000)
                              .arg(w.name)
                              .arg(r.all)
                              .arg(r.anonymous)
                              .arg(r.files)
                              .toUtf8());
            }
            rss.flush();
            if (ended)
                return 3;
            nextRss += 30'000;
        }
        QThread::msleep(100);
    }
    return 0;
}
