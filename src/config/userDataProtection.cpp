/*
 * Encrypts short texts with AES-256-GCM under a random key kept in a file of the current user, and
 * decrypts them again. protect gets the key through userKey, which creates the file on first need,
 * and returns a marked Base64 text. unprotect accepts only marked text and never creates a key.
 * Both report failure by returning false and leave the output untouched, so the caller has to
 * check the result. A mutex serialises access to the key file between threads.
 */
#include "config/userDataProtection.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// AES-256 takes a 32-byte key. The nonce and tag sizes are part of the stored layout, so changing
// either makes existing values unreadable.
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// Marks a protected text and is also authenticated with it, so a value opens only under the prefix
// it was made with. Uses of sizeof(kTag) - 1 leave out the terminating NUL, giving 7 bytes.
const char kTag[] = "enc:v1:";

QMutex g_keyMutex;

void log(const QString &text)
{
    qDebug().noquote() << QStringLiteral("(userDataProtection) ") + text;
}

// Lets unique_ptr free the context on every way out of protect and unprotect.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool readKey(const QString &path, QByteArray *key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Asking for one byte more than the key exposes a file that is too long: it yields 33 bytes
    // and is refused, as is a short one.
    const QByteArray bytes = file.read(kKeySize + 1);
    if (bytes.size() != kKeySize) {
        log(QStringLiteral("Key file has the wrong size, not used: ") + path);
        return false;
    }
    // Qt can report the current user's rights as separate User bits beside the Owner bits, so both
    // are masked out; any bit that remains belongs to others or allows execution.
    if (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) {
        // Readable by others: tighten it rather than trust it less; the key is still ours.
        log(QStringLiteral("Key file was readable by others, restricted to its owner: ") + path);
        QFile::setPermissions(path, kOwnerOnly);
    }
    *key = bytes;
    return true;
}

// Creates the key file with a fresh random key. The file is opened as new and made
// owner-only before a byte of the key is written.
bool createKey(const QString &path, QByteArray *key)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QFile::setPermissions(info.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner);
    QFile file(path);
    // NewOnly makes the open fail if the file already exists, so a key that another process has
    // just written is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (!file.setPermissions(kOwnerOnly)) {
        file.close();
        file.remove();
        return false;
    }
    QByteArray fresh(kKeySize, '\0');
    // write() may only fill a buffer, so flush() is needed to notice a full disk. On failure the
    // file is removed, because a partial one would make userKey refuse to create a key from then
    // on.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(fresh.data()), kKeySize) != 1
        || file.write(fresh) != kKeySize || !file.flush()) {
        file.close();
        file.remove();
        return false;
    }
    file.close();
    *key = fresh;
    return true;
}

// The lock covers reading and creating together, so two threads cannot both find the file absent
// and create it. With `create` false a missing key is simply a failure, since a fresh key could
// not open an older value.
bool userKey(bool create, QByteArray *key)
{
    QMutexLocker locker(&g_keyMutex);
    const QString path = userDataProtection::keyFilePath();
    if (readKey(path, key))
        return true;
    if (!create || QFile::exists(path))
        return false;  // a damaged key file is kept: it may still be repaired by hand
    if (createKey(path, key))
        return true;
    // Another process may have created it in between.
    return readKey(path, key);
}

}  // namespace

// GenericConfigLocation does not depend on the application's name, so programs of the same user
// that use this code share one key. If the file is lost, the values protected with it no longer
// open.
QString userDataProtection::keyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/yavo/user_data.key");
}

// Looks at the prefix only; true does not mean that the value will open.
bool userDataProtection::isProtected(const QString &text)
{
    return text.startsWith(QLatin1String(kTag));
}

bool userDataProtection::protect(const QString &plain, QString *out)
{
    // An empty text stays empty and needs no key. It carries no prefix, so unprotect returns false
    // for it.
    if (plain.isEmpty()) {
        *out = QString();
        return true;
    }
    QByteArray key;
    if (!userKey(true, &key)) {
        log(QStringLiteral("No key to protect a value with."));
        return false;
    }
    const QByteArray input = plain.toUtf8();
    // One buffer holds nonce, ciphertext and tag in that order. GCM ciphertext is as long as its
    // input, so "abc" takes 12 + 3 + 16 = 31 bytes, which is 44 Base64 characters and 51 with the
    // prefix.
    QByteArray blob(kNonceSize + input.size() + kTagSize, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(blob.data());
    auto *cipher = nonce + kNonceSize;
    auto *tag = cipher + input.size();
    // Each call needs a new nonce, because GCM loses its protection when one repeats under the
    // same key. The same text therefore gives a different result each time.
    bool ok = RAND_bytes(nonce, kNonceSize) == 1;

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The cipher is chosen first so that the nonce length can be set before key and nonce go in.
    // The update with a null output adds the prefix as authenticated data, and the tag can be read
    // only after the final call.
    ok = ok && ctx
         && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
         && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
         && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr,
                               reinterpret_cast<const unsigned char *>(key.constData()), nonce) == 1
         && EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char *>(kTag),
                              int(sizeof(kTag) - 1)) == 1
         && EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char *>(input.constData()),
                              input.size()) == 1
         && EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) == 1
         && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
    // Runs before the result is tested, so the key bytes are wiped on failure too.
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (!ok) {
        log(QStringLiteral("A value could not be protected."));
        return false;
    }
    *out = QLatin1String(kTag) + QString::fromLatin1(blob.toBase64());
    return true;
}

bool userDataProtection::unprotect(const QString &text, QString *plain)
{
    if (!isProtected(text))
        return false;
    // Decoding stops with an empty array at an illegal character, and the size check below then
    // rejects it.
    const QByteArray blob = QByteArray::fromBase64(text.mid(int(sizeof(kTag) - 1)).toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 28 bytes would be a nonce and a tag around an empty ciphertext; anything shorter
    // would make cipherLen negative.
    if (blob.size() < kNonceSize + kTagSize)
        return false;
    QByteArray key;
    if (!userKey(false, &key))
        return false;
    const auto *nonce = reinterpret_cast<const unsigned char *>(blob.constData());
    const auto *cipher = nonce + kNonceSize;
    const int cipherLen = blob.size() - kNonceSize - kTagSize;
    QByteArray tag = blob.right(kTagSize);
    // The 16 spare bytes are one cipher block of headroom; only `total` bytes are converted at the
    // end.
    QByteArray output(cipherLen + 16, '\0');
    auto *outPtr = reinterpret_cast<unsigned char *>(output.data());

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int total = 0;
    bool ok = ctx
              && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
              && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                                    reinterpret_cast<const unsigned char *>(key.constData()), nonce) == 1
              && EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char *>(kTag),
                                   int(sizeof(kTag) - 1)) == 1
              && EVP_DecryptUpdate(ctx.get(), outPtr, &len, cipher, cipherLen) == 1;
    // Keeps the plaintext length, because the final call overwrites len.
    total = len;
    // The final call compares the tag. Until it succeeds the decrypted bytes are unverified, so a
    // wrong key or a single changed byte ends in the branch that wipes them and leaves *plain
    // alone.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1
         && EVP_DecryptFinal_ex(ctx.get(), outPtr + total, &len) == 1;
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    if (!ok) {
        OPENSSL_cleanse(output.data(), size_t(output.size()));
        log(QStringLiteral("A protected value does not open with this user's key."));
        return false;
    }
    total += len;
    *plain = QString::fromUtf8(output.constData(), total);
    OPENSSL_cleanse(output.data(), size_t(output.size()));
    return true;
}
