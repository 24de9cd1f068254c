/*
 * Seals short texts with libsodium's secretbox under a key kept in a local file, and opens them
 * again. Sealing and opening both get the key from key(), which reads the file each time and makes
 * it when it is not there. A sealed text is the mark followed by base64 of nonce, authentication
 * tag and ciphertext. Failures differ by direction: sealing throws, while opening gives an empty
 * text.
 */
#include "shared/StoredSecret.h"

#include <sodium.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace kelvora {

namespace {

const QString kMark = QStringLiteral("$s1$");

QByteArray key() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    const QString path = secretKeyFile();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray k = file.readAll();
        // A file of the wrong length is an error and is not replaced, since a new key could not
        // open what was sealed under the old one.
        if (k.size() == crypto_secretbox_KEYBYTES) return k;
        throw std::runtime_error("the secret key file is damaged: " + path.toStdString());
    }
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error("the secret key folder cannot be made: " + info.absolutePath().toStdString());
    QFile::setPermissions(info.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    // Written to a file only the owner may read, then moved into place whole.
    const QString fresh = path + QStringLiteral(".new");
    QFile out(fresh);
    // The permissions are narrowed before the key bytes are written.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || out.write(k) != k.size() ||
        !out.flush()) {
        QFile::remove(fresh);
        throw std::runtime_error("the secret key file cannot be written: " + path.toStdString());
    }
    out.close();
    // QFile::rename does not overwrite, so a key file that already exists stays as it is, even one
    // that could not be opened above.
    if (!QFile::rename(fresh, path)) {
        QFile::remove(fresh);
        // Another program made it meanwhile: that one is the key.
        QFile made(path);
        if (made.open(QIODevice::ReadOnly)) {
            const QByteArray other = made.readAll();
            if (other.size() == crypto_secretbox_KEYBYTES) return other;
        }
        throw std::runtime_error("the secret key file cannot be written: " + path.toStdString());
    }
    return k;
}

}  // namespace

QString secretKeyFile() {
    const QString set = qEnvironmentVariable("CLUB_SECRET_KEY_FILE");
    if (!set.isEmpty()) return set;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/club/secret.key");
}

bool isSealed(const QString& stored) { return stored.startsWith(kMark); }

QString sealSecret(const QString& clear) {
    if (clear.isEmpty()) return clear;
    const QByteArray k = key();
    const QByteArray plain = clear.toUtf8();
    // Room for nonce, tag and ciphertext in that order: with 24 and 16 bytes for the first two, a
    // 10-byte password takes 50 bytes, or 68 base64 characters after the mark.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce for each sealing, so the same password sealed twice gives two different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), plain.size(), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    return kMark + QString::fromLatin1(box.toBase64());
}

QString openSecret(const QString& stored) {
    if (!isSealed(stored)) return stored;
    const QByteArray box = QByteArray::fromBase64(stored.mid(kMark.size()).toLatin1());
    // Anything shorter than nonce and tag would make the size of the plain text below negative.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return {};
    QByteArray k;
    try {
        k = key();
    } catch (const std::runtime_error&) {
        return {};
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray plain(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked before decryption, so a changed text or another key ends here with a
    // nonzero result.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   box.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(k.constData())) != 0)
        return {};
    return QString::fromUtf8(plain);
}

}  // namespace kelvora
