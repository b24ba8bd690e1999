#pragma once

#include <QByteArray>
#include <QString>

namespace pelodar {

// Installers are signed with Ed25519 over the whole file; the public key is built into the
// updater. Tests sign with their own key pair and install its public key here; nothing a
// user can edit changes it.
QByteArray ReleasePublicKey();
void SetReleasePublicKeyForTests(const QByteArray &publicKey); // empty restores the built-in key

// True only when signature is a valid detached Ed25519 signature of the file's bytes.
bool VerifyFileSignature(const QString &path, const QByteArray &signature,
                         const QByteArray &publicKey = ReleasePublicKey());

} // namespace pelodar
