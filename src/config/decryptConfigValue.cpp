#include "config/decryptConfigValue.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

#include "yavo_deployment.h"

namespace {

struct BioFree {
    void operator()(BIO *b) const { BIO_free(b); }
};
struct PkeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX *c) const { EVP_PKEY_CTX_free(c); }
};

// Reading a PEM key builds OpenSSL's whole decoder chain, several times the cost of
// the deciphering itself, and the start deciphers four values with one key: each
// key text is read once and the key shared (a key is only read once made, so it may
// be used by several threads at a time). A text that does not load is not kept.
std::unique_ptr<EVP_PKEY, PkeyFree> publicKeyOf(const QByteArray &pem)
{
    static QMutex lock;
    static QHash<QByteArray, EVP_PKEY *> keys;  // held for the whole run
    QMutexLocker locked(&lock);
    EVP_PKEY *key = keys.value(pem);
    if (!key) {
        std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), pem.size()));
        if (!bio)
            return nullptr;
        key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
        if (!key)
            return nullptr;
        keys.insert(pem, key);
    }
    if (EVP_PKEY_up_ref(key) != 1)
        return nullptr;
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

void logFailure(const char *why)
{
    // The value itself may be a secret: only the reason is logged.
    qDebug().noquote() << QStringLiteral("(decryptConfigValue) A configuration value could not be deciphered: ")
                              + QLatin1String(why);
}

}  // namespace

QString decryptConfigValue(const QString &value)
{
    return decryptConfigValue(value, QByteArray(deployment::RSA_PUBLIC_KEY));
}

QString decryptConfigValue(const QString &value, const QByteArray &publicKeyPem)
{
    std::unique_ptr<EVP_PKEY, PkeyFree> key = publicKeyOf(publicKeyPem);
    if (!key) {
        logFailure("the public key does not load");
        return QString();
    }

    // Qt's default Base64 mode skips characters outside the alphabet, so blanks and
    // line breaks inside a value do not matter.
    const QByteArray block = QByteArray::fromBase64(value.toUtf8());
    if (block.isEmpty())
        return QString();  // nothing stored: not a failure worth a line
    const int keySize = EVP_PKEY_get_size(key.get());
    if (keySize <= 0 || block.size() != keySize) {
        logFailure("wrong length");
        return QString();
    }

    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!ctx || EVP_PKEY_verify_recover_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
        logFailure("the key cannot be used");
        return QString();
    }
    std::vector<unsigned char> out(static_cast<size_t>(keySize), 0);
    size_t outLen = out.size();
    if (EVP_PKEY_verify_recover(ctx.get(), out.data(), &outLen,
                                reinterpret_cast<const unsigned char *>(block.constData()),
                                static_cast<size_t>(block.size())) <= 0) {
        logFailure("padding or key does not match");
        return QString();
    }
    const QString plain = QString::fromUtf8(reinterpret_cast<const char *>(out.data()), int(outLen));
    OPENSSL_cleanse(out.data(), out.size());
    return plain;
}
