/*
 * Checks the server for a newer release at start-up and offers to run the updater.
 * FetchNewerVersion downloads the manifest for the installed version, saves it in the update
 * folder, reads it back and compares versions. RunStartupVersionCheck asks the user only when that
 * answer holds a version.
 */
#include "updater/core/versioncheck.h"

#include "learningdata/programfolder.h"
#include "seams/seams.h"
#include "updater/core/httpget.h"
#include "updater/core/manifest.h"

#include <exception>

namespace pelodar {

std::optional<QString> FetchNewerVersion(const QString &base, const QString &installed, const NetOptions &options)
{
    try {
        const QByteArray body = HttpGet(ManifestAddress(base, installed), options);
        const QString copy = UpdateFolder() + QStringLiteral("update.ini");
        // ReadManifest parses a file, so the body is written to update.ini first; the copy stays
        // there after the check.
        WriteBodyCopy(copy, body);
        const QString latest = ReadManifest(copy).latestVersion;
        if (IsNewerVersion(latest, installed))
            return latest;
    } catch (const std::exception &) {
        // Every failure of the check is silent; the start-up goes on.
    }
    return std::nullopt;
}

QString VersionQuestion(const QString &installed, const QString &newest)
{
    return QStringLiteral("Current version:") + installed + QStringLiteral(" ,") + QStringLiteral("Newest version:") +
           newest + QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("Do you update now?");
}

void RunStartupVersionCheck(const QString &installed, const std::function<void()> &beforeQuestion,
                            const QString &base, const NetOptions &options)
{
    const std::optional<QString> newest = FetchNewerVersion(base, installed, options);
    if (!newest)
        return;
    // beforeQuestion runs only when there is something to ask, so on the usual path without an
    // update the splash is left alone.
    if (beforeQuestion)
        beforeQuestion();
    if (Messages().ask(QStringLiteral("Pelodar"), VersionQuestion(installed, *newest)) == MessageAnswer::Yes)
        // The exact name: a case-blind look-up would find the folder "Update" when the program is missing.
        Desktop().startProgram(ProgramFolder() + QStringLiteral("update"));
}

} // namespace pelodar
