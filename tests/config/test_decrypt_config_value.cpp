/*
 * Checks decryptConfigValue with RSA key pairs generated at run time. A KeyPair signs a short text
 * with its private key, the block travels as Base64, and the function under test must recover the
 * text with the matching public PEM or give an empty text. The parameterized suite shares two
 * pairs: one whose public key is passed in, and one that plays the foreign key. The single tests
 * cover keys that do not load, the deployment's own values, what a failure logs, and calls from
 * several threads.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "config/decryptConfigValue.h"
#include "yavo_deployment.h"
#include "log_capture.h"
#include "yavo_test_settings.h"

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// A 512-bit key pair made for the test, as the deployment's key is.
class KeyPair
{
public:
    // Key generation can fail and leave the pointer null, which valid() reports. OpenSSL reads the
    // bit count as a variadic size_t, so the cast must stay: a plain int would be passed with the
    // wrong type.
    KeyPair() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(512))) {}

    QByteArray publicPem() const
    {
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, m_key.get());
        char *data = nullptr;
        const long len = BIO_get_mem_data(bio, &data);
        // The pointer leads into the BIO's own buffer, so the bytes have to be copied before
        // BIO_free releases it.
        QByteArray pem(data, int(len));
        BIO_free(bio);
        return pem;
    }

    // One RSA block of `plain` made with the private key, PKCS#1 v1.5 type 1, as Base64.
    QString encipher(const QByteArray &plain) const
    {
        EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(m_key.get(), nullptr);
        EXPECT_EQ(EVP_PKEY_sign_init(ctx), 1);
        // With no digest set on the context, OpenSSL pads and signs the bytes as they stand, so
        // opening the block gives back the text itself and not a hash.
        EXPECT_EQ(EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING), 1);
        QByteArray out(EVP_PKEY_get_size(m_key.get()), '\0');
        // Goes in as the room available, 64 bytes for a 512-bit key, and comes back as the length
        // written.
        size_t outLen = size_t(out.size());
        EXPECT_EQ(EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char *>(out.data()), &outLen,
                                reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size())),
                  1);
        EVP_PKEY_CTX_free(ctx);
        out.resize(int(outLen));
        return QString::fromLatin1(out.toBase64());
    }

    bool valid() const { return bool(m_key); }

private:
    Pkey m_key;
};

// The longest text one block can hold: 64 bytes less the 11 that the padding takes at least. Ten
// digits, 26 small letters and the 17 capitals A to Q make 53.
const QByteArray k53Bytes = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQ";

struct DecipherCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char *name;
    // A function and not a finished text, because the list of cases is built before SetUpTestSuite
    // has made the keys.
    std::function<QString(const KeyPair &own, const KeyPair &other)> value;
    QString expected;
};

void PrintTo(const DecipherCase &c, std::ostream *os)
{
    *os << c.name;
}

class Decipher : public ::testing::TestWithParam<DecipherCase>
{
protected:
    // Runs once for the whole suite; the cases share both pairs and get them only as const
    // references.
    static void SetUpTestSuite()
    {
        s_own = new KeyPair;
        s_other = new KeyPair;
    }
    static void TearDownTestSuite()
    {
        delete s_own;
        delete s_other;
    }
    static KeyPair *s_own;
    static KeyPair *s_other;
};

KeyPair *Decipher::s_own = nullptr;
KeyPair *Decipher::s_other = nullptr;

TEST_P(Decipher, GivesThePlainTextOrAnEmptyText)
{
    ASSERT_TRUE(s_own->valid() && s_other->valid());
    const QString value = GetParam().value(*s_own, *s_other);
    // A null QString and an empty one both turn into an empty std::string, so the cases need not
    // tell them apart.
    EXPECT_EQ(decryptConfigValue(value, s_own->publicPem()).toStdString(), GetParam().expected.toStdString());
}

QString withBlanks(const QString &b64)
{
    QString out;
    for (int i = 0; i < b64.size(); ++i) {
        out += b64.at(i);
        // In an 88-character value a space and a tab follow indexes 19 and 59, and a line break
        // follows 39 and 79.
        if (i % 20 == 19)
            out += (i % 40 == 39) ? QStringLiteral("\r\n") : QStringLiteral(" \t");
    }
    return QStringLiteral("  ") + out + QStringLiteral("\n");
}

// An empty expected text stands both for a block with nothing in it and for a value that cannot be
// opened, so the result alone does not tell a caller which it was.
INSTANTIATE_TEST_SUITE_P(Cases, Decipher, ::testing::Values(
    DecipherCase{"Valid", [](const KeyPair &k, const KeyPair &) { return k.encipher("DUVRA_Prod"); }, "DUVRA_Prod"},
    DecipherCase{"Utf8", [](const KeyPair &k, const KeyPair &) { return k.encipher("Grüße"); },
                 QString::fromUtf8("Grüße")},
    DecipherCase{"FiftyThreeBytes", [](const KeyPair &k, const KeyPair &) { return k.encipher(k53Bytes); },
                 QString::fromLatin1(k53Bytes)},
    DecipherCase{"EmptyPlainText", [](const KeyPair &k, const KeyPair &) { return k.encipher(QByteArray()); },
                 QString()},
    DecipherCase{"BlanksAndLineBreaks",
                 [](const KeyPair &k, const KeyPair &) { return withBlanks(k.encipher("client-id-1")); },
                 "client-id-1"},
    DecipherCase{"EmptyValue", [](const KeyPair &, const KeyPair &) { return QString(); }, QString()},
    DecipherCase{"PlainTextNeverEnciphered",
                 [](const KeyPair &, const KeyPair &) { return QStringLiteral("DUVRA_Prod"); }, QString()},
    DecipherCase{"OtherKeyPair", [](const KeyPair &, const KeyPair &o) { return o.encipher("secret"); }, QString()},
    DecipherCase{"OneByteShort",
                 [](const KeyPair &k, const KeyPair &) {
                     QByteArray raw = QByteArray::fromBase64(k.encipher("secret").toLatin1());
                     // Decoding first keeps the Base64 well formed after the cut: what is wrong is
                     // the block, now 63 bytes instead of 64.
                     raw.chop(1);
                     return QString::fromLatin1(raw.toBase64());
                 },
                 QString()},
    DecipherCase{"OneBitChanged",
                 [](const KeyPair &k, const KeyPair &) {
                     QByteArray raw = QByteArray::fromBase64(k.encipher("secret").toLatin1());
                     // The block keeps its 64 bytes, so unlike the case before, its length gives
                     // nothing away.
                     raw[10] = char(raw[10] ^ 0x01);
                     return QString::fromLatin1(raw.toBase64());
                 },
                 QString()}),
    [](const ::testing::TestParamInfo<DecipherCase> &info) { return std::string(info.param.name); });

TEST(DecipherKey, ThatDoesNotLoadGivesAnEmptyText)
{
    KeyPair k;
    const QString value = k.encipher("secret");
    // First no PEM at all, then one with proper markers around a body too short to be a public
    // key.
    EXPECT_TRUE(decryptConfigValue(value, QByteArray()).isEmpty());
    EXPECT_TRUE(decryptConfigValue(value, QByteArray("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"))
                    .isEmpty());
}

TEST(DecipherKey, EnciphersOf88CharactersForTheDeploymentKey)
{
    const QString value = QString::fromLatin1(deployment::PELIX_CLIENT_ID_ENC);
    // One 64-byte block makes 88 Base64 characters: 22 groups of four, the last one filled up with
    // two equals signs.
    EXPECT_EQ(value.size(), 88);
    // The length is checked in every build, the plain texts only where the test settings have
    // them; the skip leaves the test here.
    if (!test_settings::kHaveDevSecrets)
        GTEST_SKIP() << "the deployment has no development secrets";
    EXPECT_EQ(decryptConfigValue(value), QString::fromUtf8(test_settings::kClientId));
    EXPECT_EQ(decryptConfigValue(QString::fromLatin1(deployment::PELIX_CLIENT_SECRET_ENC)),
              QString::fromUtf8(test_settings::kClientSecret));
    EXPECT_EQ(decryptConfigValue(QString::fromLatin1(deployment::PELIX_SFTP_LOGIN_ENC)),
              QString::fromUtf8(test_settings::kSftpLogin));
    EXPECT_EQ(decryptConfigValue(QString::fromLatin1(deployment::KAVRO_SFTP_PASSWORD_ENC)),
              QString::fromUtf8(test_settings::kSftpPassword));
}

// A failure is logged, the value never: it may be a password.
TEST(DecipherKey, FailureIsLoggedWithoutTheValue)
{
    KeyPair own;
    KeyPair other;
    const QString value = other.encipher("secret");
    QStringList lines;
    QString plain;
    QString plain2;
    {
        // The capture lives only in this block, so the results and lines are kept in variables
        // outside it for the checks below.
        LogCapture log;
        plain = decryptConfigValue(value, own.publicPem());
        plain2 = decryptConfigValue(QStringLiteral("hunter2-plain"), own.publicPem());
        lines = log.lines();
    }
    EXPECT_TRUE(plain.isEmpty());
    EXPECT_TRUE(plain2.isEmpty());
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines) {
        EXPECT_TRUE(line.startsWith("(decryptConfigValue)")) << line.toStdString();
        // Twelve characters are enough to catch a line that quotes only the start of the value.
        EXPECT_FALSE(line.contains(value.left(12)));
        EXPECT_FALSE(line.contains("hunter2"));
    }
}

// Threads decipher at once with the same keys (the connection threads and the window
// read the configuration at the same time): each value comes out under its own key
// and only under it.
TEST(DecipherKey, ManyThreadsWithTwoKeysAtOnce)
{
    const KeyPair first;
    const KeyPair second;
    ASSERT_TRUE(first.valid() && second.valid());
    const QByteArray firstPem = first.publicPem();
    const QByteArray secondPem = second.publicPem();
    const QString firstValue = first.encipher("first secret");
    const QString secondValue = second.encipher("second secret");
    // The threads only count mismatches, and the total is checked once after the join. Eight
    // threads with 40 rounds of two calls make 640 calls.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The loop changes t while threads are running, so each takes its own copy. The rest is
        // captured by reference and outlives the threads because they are joined before the test
        // ends.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                // At i = 0 thread 0 takes the first key and thread 1 the second, and each thread
                // swaps keys every round, so both keys are in use side by side.
                const bool useFirst = (i + t) % 2 == 0;
                const QByteArray &pem = useFirst ? firstPem : secondPem;
                if (decryptConfigValue(useFirst ? firstValue : secondValue, pem)
                    != QLatin1String(useFirst ? "first secret" : "second secret"))
                    ++wrong;
                if (!decryptConfigValue(useFirst ? secondValue : firstValue, pem).isEmpty())
                    ++wrong;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
