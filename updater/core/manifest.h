#pragma once

#include <QByteArray>
#include <QString>

namespace pelodar {

// The updater's folder beside the programs, with a trailing "/". The program "update" and a
// folder "update" cannot share a name, so the folder is "Update"; any existing folder of that
// name in another letter case is used, and a missing one is created.
QString UpdateFolder();

// base + version + "/update.htm"
QString ManifestAddress(const QString &base, const QString &version);

// True when candidate is newer than installed: plain comparison of the character codes, so
// 3.1 is newer than 3.0 and 3.10 is older than 3.9.
bool IsNewerVersion(const QString &candidate, const QString &installed);

// Writes a server's body and CR LF to path, replacing the file; raises AppError on failure.
void WriteBodyCopy(const QString &path, const QByteArray &body);

// What the programs read from the manifest's section Version.
struct ManifestInfo {
    QString latestVersion; // empty when absent
    QByteArray signature;  // the decoded "signature", empty when absent or not base64
};
ManifestInfo ReadManifest(const QString &path);

} // namespace pelodar
