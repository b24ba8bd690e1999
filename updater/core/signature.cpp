/*
 * Checks a file's detached Ed25519 signature with libsodium against the built-in release key, or
 * against a key that tests set in its place.
 */
#include "updater/core/signature.h"

#include "updater/core/releasekey.h"

#include <QFile>

#include <sodium.h>

namespace pelodar {
namespace {

QByteArray &testKey()
{
    // A function-local static; while it is empty, ReleasePublicKey decodes the built-in hex.
    static QByteArray key;
    return key;
}

} // namespace

QByteArray ReleasePublicKey()
{
    if (!testKey().isEmpty())
        return testKey();
    return QByteArray::fromHex(kReleasePublicKeyHex);
}

void SetReleasePublicKeyForTests(const QByteArray &publicKey) { testKey() = publicKey; }

bool VerifyFileSignature(const QString &path, const QByteArray &signature, const QByteArray &publicKey)
{
    // sodium_init must succeed before other libsodium calls; a signature or key of the wrong
    // length is refused before any file is opened.
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // Mapped, not read: an installer need not fit in the heap twice.
    const unsigned char empty = 0;
    // An empty file is not mapped; a pointer to a local byte is passed with length 0.
    const unsigned char *bytes = size > 0 ? file.map(0, size) : &empty;
    if (!bytes)
        return false;
    const bool valid = crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                                   bytes, static_cast<unsigned long long>(size),
                                                   reinterpret_cast<const unsigned char *>(publicKey.constData())) == 0;
    // Only a region that was mapped is unmapped.
    if (size > 0)
        file.unmap(const_cast<unsigned char *>(bytes));
    return valid;
}

} // namespace pelodar
