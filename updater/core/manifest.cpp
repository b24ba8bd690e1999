/*
 * Helpers around the update manifest: the local folder for downloads, the manifest's address, the
 * version comparison, saving a server's body to disk, and reading the version and base64 signature
 * from a downloaded manifest through ProfileFile.
 */
#include "updater/core/manifest.h"

#include "learningdata/apperror.h"
#include "learningdata/programfolder.h"
#include "settings/profilefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pelodar {

QString UpdateFolder()
{
    // A system-wide installation keeps each user's downloads in their own data folder.
    const QString existing = UserDataPath(QStringLiteral("update/"));
    // An existing folder from UserDataPath wins; otherwise "Update/" is created in the user data
    // folder.
    if (QFileInfo(existing).isDir())
        return existing;
    const QString folder = UserDataFolder() + QStringLiteral("Update/");
    QDir().mkpath(folder);
    return folder;
}

QString ManifestAddress(const QString &base, const QString &version)
{
    return base + version + QStringLiteral("/update.htm");
}

bool IsNewerVersion(const QString &candidate, const QString &installed)
{
    // Equal strings compare as 0, so a version is never newer than itself.
    return QStringView(candidate).compare(QStringView(installed), Qt::CaseSensitive) > 0;
}

void WriteBodyCopy(const QString &path, const QByteArray &body)
{
    QSaveFile file(path);
    // QSaveFile replaces path only on commit, so a failed write leaves any earlier file as it was;
    // the written count must equal the body plus the two bytes of CR LF.
    if (!file.open(QIODevice::WriteOnly) || file.write(body + "\r\n") != body.size() + 2 || !file.commit())
        throw AppError(QStringLiteral("Cannot create file \"%1\".").arg(path));
}

ManifestInfo ReadManifest(const QString &path)
{
    const ProfileFile manifest(path);
    ManifestInfo info;
    info.latestVersion = manifest.ReadString(QStringLiteral("Version"), QStringLiteral("latest version"), {});
    const QByteArray encoded =
        manifest.ReadString(QStringLiteral("Version"), QStringLiteral("signature"), {}).toLatin1();
    // AbortOnBase64DecodingErrors makes invalid text yield no result rather than partial bytes,
    // which leaves signature empty.
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded)
        info.signature = *decoded;
    return info;
}

} // namespace pelodar
