// The program's settings writes, for the kill trial (tests/settings/killtrial). Not a test.
//   profile_writer FOLDER write    removes stale temporary files as the program does at start,
//                                  then rewrites one setting of option.ini until it is killed
//   profile_writer FOLDER start    only the start's clean-up
//   profile_writer FOLDER show     prints what a reader of option.ini gets, one key a line
#include "learningdata/programfolder.h"
#include "settings/profilefile.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

using namespace pelodar;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: profile_writer FOLDER write|start|show\n");
        return 2;
    }
    SetProgramFolder(args[1]);
    const QString mode = args[2];
    if (mode == u"show") {
        const ProfileFile file = OptionFile();
        const struct {
            const char *section, *key;
        } keys[] = {{"language", "language"},
                    {"start", "update"},
                    {"Version", "Version"},
                    {"Ver", "now"},
                    {"dzxx", "wz"}};
        for (const auto &k : keys) {
            std::printf(
                "%s.%s=%s\n", k.section, k.key,
                qPrintable(file.ReadString(QLatin1String(k.section), QLatin1String(k.key), u"(missing)"_qs)));
        }
        return 0;
    }
    RemoveStaleProfileTemps(OptionFile().path());
    if (mode == u"start")
        return 0;
    for (int i = 0;; ++i) {
        OptionFile().WriteString(u"dzxx"_qs, u"wz"_qs, QString::number(i % 3500));
        OptionFile().WriteString(u"language"_qs, u"language"_qs, QString::number(2 + i % 3));
    }
}
