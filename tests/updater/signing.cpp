/*
 * Makes a fresh libsodium key pair for each TestKeys object and signs bytes with it, so two
 * instances never verify each other's signatures.
 */
#include "tests/updater/signing.h"

#include <sodium.h>
#include <stdexcept>

namespace pelodar::test {

TestKeys::TestKeys()
    : publicKey(crypto_sign_PUBLICKEYBYTES, '\0'), secretKey(crypto_sign_SECRETKEYBYTES, '\0')
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium");
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                        reinterpret_cast<unsigned char *>(secretKey.data()));
}

QByteArray TestKeys::sign(const QByteArray &bytes) const
{
    // Detached: the signature is returned alone and the signed bytes stay unchanged.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return signature;
}

} // namespace pelodar::test
