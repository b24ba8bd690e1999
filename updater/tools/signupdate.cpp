// Signs an installer for the updater and prints the manifest lines that carry the signature.
//
//   pelodar-sign keygen KEYFILE                 a new key pair; prints the public key
//   pelodar-sign public KEYFILE                 prints the public key of a private key
//   pelodar-sign sign KEYFILE INSTALLER VERSION prints the manifest's section Version
//
// The private key file stays outside the source tree and readable by its owner only; the
// tool refuses anything else.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sodium.h>

#include <cstdio>

namespace {

// Prints the message with the tool's prefix and returns 1, so callers can return its result as
// main's exit code.
int fail(const QString &text)
{
    std::fprintf(stderr, "pelodar-sign: %s\n", qPrintable(text));
    return 1;
}

bool insideSourceTree(const QString &path)
{
    // Both paths are canonical, so symlinks and ".." segments cannot hide a key file inside the
    // tree. The trailing slash keeps a sibling folder whose name only begins with the tree's name
    // from matching.
    const QString source = QDir(QStringLiteral(PELODAR_SOURCE_DIR)).canonicalPath() + u'/';
    const QFileInfo info(path);
    const QString folder = QDir(info.absolutePath()).canonicalPath() + u'/';
    return folder.startsWith(source);
}

QByteArray readSecretKey(const QString &path, QString *why)
{
    if (insideSourceTree(path)) {
        *why = QStringLiteral("the key file lies inside the source tree");
        return {};
    }
    const QFileInfo info(path);
    // Any group or other bit, read or write, rejects the file: a mode of 600 passes, while 640 or
    // 644 fails.
    const auto open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (info.exists() && (info.permissions() & open)) {
        *why = QStringLiteral("the key file can be read by others (chmod 600 it)");
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    // The file holds one base64 line; trimmed() drops the newline keygen writes, and a wrong
    // decoded length means the content is not a libsodium signing secret key.
    const QByteArray key = QByteArray::fromBase64(file.readAll().trimmed());
    if (key.size() != crypto_sign_SECRETKEYBYTES) {
        *why = QStringLiteral("%1 is not a private key").arg(path);
        return {};
    }
    return key;
}

QByteArray publicOf(const QByteArray &secret)
{
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, '\0');
    // libsodium's Ed25519 secret key carries the public key in its second half; this call copies
    // it out, so no separate public key file is needed.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char *>(pk.data()),
                                 reinterpret_cast<const unsigned char *>(secret.constData()));
    return pk;
}

int keygen(const QString &path)
{
    if (insideSourceTree(path))
        return fail(QStringLiteral("refusing to write a private key inside the source tree"));
    // Refusing an existing path keeps a key already in use from being replaced; NewOnly below also
    // refuses a file that appears between this check and the open.
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("%1 exists; refusing to overwrite a key").arg(path));
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, '\0'), sk(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pk.data()), reinterpret_cast<unsigned char *>(sk.data()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // setPermissions runs before the key is written, so the secret goes into a file already
    // restricted to its owner.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(sk.toBase64() + '\n') < 0 || !file.flush())
        return fail(QStringLiteral("cannot write %1").arg(path));
    // Wipes the secret from memory once it is on disk.
    sodium_memzero(sk.data(), size_t(sk.size()));
    std::printf("%s\n", pk.toHex().constData());
    return 0;
}

int sign(const QString &keyPath, const QString &installer, const QString &version)
{
    QString why;
    QByteArray sk = readSecretKey(keyPath, &why);
    if (sk.isEmpty())
        return fail(why);
    QFile file(installer);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(installer));
    const QByteArray bytes = file.readAll();
    QByteArray sig(crypto_sign_BYTES, '\0');
    // A detached signature over the whole file's bytes, the form VerifyFileSignature checks.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(),
                         reinterpret_cast<const unsigned char *>(sk.constData()));
    const QByteArray pk = publicOf(sk);
    sodium_memzero(sk.data(), size_t(sk.size()));
    // Checking the fresh signature against the public key derived from the same secret catches a
    // corrupt key file before any manifest lines are printed.
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(sig.constData()),
                                    reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(),
                                    reinterpret_cast<const unsigned char *>(pk.constData())) != 0)
        return fail(QStringLiteral("the signature does not verify"));
    // The lines use CRLF and go to stdout, ready to paste into the manifest; the public key goes
    // to stderr so it does not mix with them.
    std::printf("[Version]\r\nlatest version=%s\r\nsignature=%s\r\n", qPrintable(version), sig.toBase64().constData());
    std::fprintf(stderr, "public key %s\n", pk.toHex().constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // sodium_init must succeed before any libsodium call, key generation included.
    if (sodium_init() < 0)
        return fail(QStringLiteral("libsodium cannot start"));
    if (args.size() == 2 && args[0] == u"keygen")
        return keygen(args[1]);
    if (args.size() == 2 && args[0] == u"public") {
        QString why;
        const QByteArray sk = readSecretKey(args[1], &why);
        if (sk.isEmpty())
            return fail(why);
        std::printf("%s\n", publicOf(sk).toHex().constData());
        return 0;
    }
    if (args.size() == 4 && args[0] == u"sign")
        return sign(args[1], args[2], args[3]);
    return fail(QStringLiteral("usage: pelodar-sign keygen KEYFILE | public KEYFILE | sign KEYFILE INSTALLER VERSION"));
}
