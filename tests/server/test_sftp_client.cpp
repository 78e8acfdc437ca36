#include "server/SFTP_Client.h"
#include "log_capture.h"
#include "test_peers.h"
#include "support/SmallFilesystem.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QThread>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kReportsFolder = QStringLiteral("ZLT_TKV40_TKV70/Reports/");
const QString kMakerReportsFolder = QStringLiteral("/var/www/html/secure_yavo/Reports");

QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return b;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int freeClosedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();  // closed again when s goes out of scope
}

// Empty settings are refused before any traffic.
struct InvalidLoginCase {
    const char *host, *port, *login, *password;
};

void PrintTo(const InvalidLoginCase &c, std::ostream *os)
{
    *os << (!*c.host ? "no_host" : !*c.port ? "no_port" : !*c.login ? "no_login" : "no_password");
}

class SftpInvalidLogin : public ::testing::TestWithParam<InvalidLoginCase> {};

TEST_P(SftpInvalidLogin, RefusedWithoutNetwork)
{
    const auto &c = GetParam();
    // A server that would take the connection: one that reached it is in its queue by
    // the time Connect returns, since Connect waits for the socket to connect.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    const QString port = *c.port ? QString::number(listener.serverPort()) : QString();
    SFTP_Client client;
    client.SetServer(c.host, port, c.login, c.password);
    EXPECT_FALSE(client.Connect());
    EXPECT_FALSE(listener.waitForNewConnection(0)) << "a connection was made for an invalid login";
    EXPECT_EQ(client.m_lastError, QStringLiteral("Invalid login."));
    EXPECT_EQ(client.lastHostKeyStatus(), SFTP_Client::HostKeyStatus::NotChecked);
    EXPECT_FALSE(client.isConnected());
}

INSTANTIATE_TEST_SUITE_P(EmptyValues, SftpInvalidLogin,
                         ::testing::Values(InvalidLoginCase{"127.0.0.1", "22", "user", ""},
                                           InvalidLoginCase{"127.0.0.1", "22", "", "pw"},
                                           InvalidLoginCase{"127.0.0.1", "", "user", "pw"},
                                           InvalidLoginCase{"", "22", "user", "pw"}));

TEST(SftpClient, ClosedPortFailsWithSocketError)
{
    SFTP_Client client;
    client.SetServer(QStringLiteral("127.0.0.1"), QString::number(freeClosedPort()),
                     QStringLiteral("user"), QStringLiteral("pw"));
    EXPECT_FALSE(client.Connect());
    EXPECT_TRUE(client.m_lastError.startsWith(QStringLiteral("libssh2 failed to connect to host: ")))
        << client.m_lastError.toStdString();
    EXPECT_FALSE(client.isConnected());
}

TEST(SftpClient, DisconnectWithoutConnectDoesNothing)
{
    SFTP_Client client;
    client.Disconnect();
    client.Disconnect();
    EXPECT_FALSE(client.isConnected());
    QTemporaryDir dir;
    EXPECT_FALSE(client.Download(QStringLiteral("/etc/hostname"), dir.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x"))));
}

TEST(SftpClient, FingerprintIsOpenSshForm)
{
    // SHA-256 of nothing, as `ssh-keygen -l` would print it after "SHA256:"
    const QByteArray sha = QByteArray::fromHex(
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(SFTP_Client::fingerprintOf(sha), QStringLiteral("47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU"));
}

class SftpServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_SFTP_SERVER();
        ASSERT_TRUE(peers::trustTestServerKey());
        ASSERT_TRUE(m_local.isValid());
    }
    QString local(const QString &name) const { return m_local.filePath(name); }
    QString onServer(const QString &relative) const
    {
        return relative.startsWith(QLatin1Char('/')) ? relative : peers::sftpHome() + QLatin1Char('/') + relative;
    }

    QTemporaryDir m_local;
};

TEST_F(SftpServer, UnknownHostKeyIsRefusedAndCanBeTrusted)
{
    QFile::remove(SFTP_Client::knownHostsFile());
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_FALSE(client.Connect());
    EXPECT_EQ(client.lastHostKeyStatus(), SFTP_Client::HostKeyStatus::Unknown);
    const QString fp = QStringLiteral("SHA256:") + peers::env("YAVO_TEST_SFTP_FINGERPRINT");
    EXPECT_EQ(client.lastHostKeyFingerprint(), fp);
    EXPECT_TRUE(client.m_lastError.contains(fp)) << client.m_lastError.toStdString();
    EXPECT_FALSE(client.isConnected());

    ASSERT_TRUE(client.trustLastHostKey());
    const QByteArray kh = readFile(SFTP_Client::knownHostsFile());
    EXPECT_TRUE(kh.startsWith("[127.0.0.1]:" + peers::sftpPort().toLatin1() + " ssh-ed25519 ")) << kh.constData();
    EXPECT_TRUE(client.Connect()) << client.m_lastError.toStdString();
    client.Disconnect();
}

// sshd logs the user name of every login attempt; a name it never saw was never sent,
// and neither was the password that goes with it.
TEST_F(SftpServer, NothingIsSentToAnUnknownServerBeforeItsKeyIsTrusted)
{
    const QString sshdLog = peers::env("YAVO_TEST_SSHD_LOG");
    if (sshdLog.isEmpty())
        GTEST_SKIP() << "no sshd log";
    QFile::remove(SFTP_Client::knownHostsFile());
    const QString user = peers::uniqueName(QStringLiteral("probe"), QString());
    SFTP_Client client;
    client.SetServer(QStringLiteral("127.0.0.1"), peers::sftpPort(), user, QStringLiteral("pw"));
    ASSERT_FALSE(client.Connect());
    ASSERT_EQ(client.lastHostKeyStatus(), SFTP_Client::HostKeyStatus::Unknown);
    QTest::qWait(300);
    EXPECT_FALSE(readFile(sshdLog).contains(user.toUtf8()));

    // the same attempt with the key trusted does reach the login, which the log shows
    ASSERT_TRUE(client.trustLastHostKey());
    EXPECT_FALSE(client.Connect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFile(sshdLog).contains(user.toUtf8()); }, 5000));
}

TEST_F(SftpServer, ChangedHostKeyIsRefused)
{
    // the server's own entry with one byte of its key changed
    QList<QByteArray> fields = readFile(peers::env("YAVO_TEST_SFTP_KNOWN_HOSTS")).trimmed().split(' ');
    ASSERT_EQ(fields.size(), 3);
    QByteArray key = QByteArray::fromBase64(fields[2]);
    key[key.size() - 1] = static_cast<char>(key[key.size() - 1] ^ 0x5a);
    const QByteArray other = fields[0] + ' ' + fields[1] + ' ' + key.toBase64() + '\n';
    ASSERT_TRUE(writeFile(SFTP_Client::knownHostsFile(), other));
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_FALSE(client.Connect());
    EXPECT_EQ(client.lastHostKeyStatus(), SFTP_Client::HostKeyStatus::Changed);
    EXPECT_TRUE(client.m_lastError.contains(client.lastHostKeyFingerprint()));
    EXPECT_TRUE(client.m_lastError.contains(QStringLiteral("CHANGED")));

    // the technician's explicit trust replaces the old entry instead of adding a second
    ASSERT_TRUE(client.trustLastHostKey());
    EXPECT_EQ(readFile(SFTP_Client::knownHostsFile()).count('\n'), 1);
    EXPECT_TRUE(client.Connect());
    client.Disconnect();
}

// A key on record for the server, of whatever type, decides: a server offering a key of
// another type than the one recorded was taken for a first contact, and trusting it
// left the old entry beside the new one.
struct HostKeyCase {
    const char *name;
    bool multiKeyServer;      // the sshd with an ECDSA and an ed25519 key, else the ed25519-only one
    QStringList onRecord;     // public keys of the servers' key folder recorded for it
    bool recordForOtherPort;  // the keys are recorded for another port of the same address
    SFTP_Client::HostKeyStatus expect;
};

void PrintTo(const HostKeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class SftpHostKeys : public ::testing::TestWithParam<HostKeyCase>
{
protected:
    void SetUp() override { REQUIRE_MULTIKEY_SFTP_SERVER(); }
};

QByteArray knownHostsLine(const QString &port, const QString &key)
{
    const QByteArray line = peers::publicKey(key);
    EXPECT_FALSE(line.isEmpty()) << key.toStdString();
    return "[127.0.0.1]:" + port.toLatin1() + ' ' + line + '\n';
}

int linesFor(const QByteArray &knownHosts, const QString &port)
{
    return knownHosts.count("[127.0.0.1]:" + port.toLatin1() + ' ');
}

TEST_P(SftpHostKeys, AKeyOtherThanEveryKeyOnRecordIsAChangedKey)
{
    const HostKeyCase &c = GetParam();
    const QString port = c.multiKeyServer ? peers::multiKeySftpPort() : peers::sftpPort();
    const QString otherPort = QString::number(freeClosedPort());
    QByteArray knownHosts;
    for (const QString &key : c.onRecord)
        knownHosts += knownHostsLine(c.recordForOtherPort ? otherPort : port, key);
    QDir().mkpath(QFileInfo(SFTP_Client::knownHostsFile()).absolutePath());
    ASSERT_TRUE(writeFile(SFTP_Client::knownHostsFile(), knownHosts));

    SFTP_Client client;
    client.SetServer(QStringLiteral("127.0.0.1"), port, peers::sftpLogin(), peers::sftpPassword());
    const bool connected = client.Connect();
    EXPECT_EQ(client.lastHostKeyStatus(), c.expect) << client.m_lastError.toStdString();
    EXPECT_EQ(connected, c.expect == SFTP_Client::HostKeyStatus::Trusted) << client.m_lastError.toStdString();
    client.Disconnect();
    if (c.expect != SFTP_Client::HostKeyStatus::Changed)
        return;
    EXPECT_TRUE(client.m_lastError.contains(QStringLiteral("CHANGED"))) << client.m_lastError.toStdString();
    EXPECT_TRUE(client.m_lastError.contains(client.lastHostKeyFingerprint()));

    // Trusting the new key replaces what was on record for this server, of every type.
    ASSERT_TRUE(client.trustLastHostKey());
    const QByteArray after = readFile(SFTP_Client::knownHostsFile());
    EXPECT_EQ(linesFor(after, port), 1) << after.constData();
    for (const QString &key : c.onRecord)
        EXPECT_FALSE(after.contains(peers::publicKey(key).split(' ').at(1))) << key.toStdString() << " stayed";
    EXPECT_TRUE(client.Connect()) << client.m_lastError.toStdString();
    EXPECT_EQ(client.lastHostKeyStatus(), SFTP_Client::HostKeyStatus::Trusted);
    client.Disconnect();
}

using KeyStatus = SFTP_Client::HostKeyStatus;
INSTANTIATE_TEST_SUITE_P(
    Cases, SftpHostKeys,
    ::testing::Values(
        HostKeyCase{"ItsOwnKey", false, {"server.ed25519"}, false, KeyStatus::Trusted},
        HostKeyCase{"RsaOnRecordEd25519Offered", false, {"unused.rsa"}, false, KeyStatus::Changed},
        HostKeyCase{"EcdsaOnRecordEd25519Offered", false, {"multikey.ecdsa"}, false, KeyStatus::Changed},
        HostKeyCase{"AnotherEd25519OnRecord", false, {"multikey.ed25519"}, false, KeyStatus::Changed},
        HostKeyCase{"OneOfTwoOnRecordIsItsOwn", false, {"unused.rsa", "server.ed25519"}, false, KeyStatus::Trusted},
        HostKeyCase{"TwoOthersOnRecord", false, {"unused.rsa", "multikey.ecdsa"}, false, KeyStatus::Changed},
        HostKeyCase{"NothingOnRecord", false, {}, false, KeyStatus::Unknown},
        HostKeyCase{"KeysOfAnotherPortOnly", false, {"unused.rsa"}, true, KeyStatus::Unknown},
        // a server with keys of two kinds is asked for the kind on record
        HostKeyCase{"TwoKindServerWithItsEd25519OnRecord", true, {"multikey.ed25519"}, false, KeyStatus::Trusted},
        HostKeyCase{"TwoKindServerWithItsEcdsaOnRecord", true, {"multikey.ecdsa"}, false, KeyStatus::Trusted},
        HostKeyCase{"TwoKindServerWithAnotherEd25519", true, {"server.ed25519"}, false, KeyStatus::Changed},
        HostKeyCase{"TwoKindServerWithRsaOnRecord", true, {"unused.rsa"}, false, KeyStatus::Changed}),
    [](const ::testing::TestParamInfo<HostKeyCase> &info) { return std::string(info.param.name); });

TEST_F(SftpServer, PinnedFingerprintIsTrustedWithoutKnownHosts)
{
    QFile::remove(SFTP_Client::knownHostsFile());
    const QString fp = peers::env("YAVO_TEST_SFTP_FINGERPRINT");
    for (const QString &pins : {fp, QStringLiteral(" SHA256:") + fp + QStringLiteral("= "),
                                QStringLiteral("AAAA,") + fp}) {
        SFTP_Client::setPinnedHostKeys(pins);
        SFTP_Client client;
        peers::useTestServer(client);
        EXPECT_TRUE(client.Connect()) << pins.toStdString() << " " << client.m_lastError.toStdString();
        client.Disconnect();
    }
    SFTP_Client::setPinnedHostKeys(QStringLiteral("47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU"));
    SFTP_Client client;
    peers::useTestServer(client);
    EXPECT_FALSE(client.Connect());
    EXPECT_EQ(client.lastHostKeyStatus(), SFTP_Client::HostKeyStatus::Unknown);
    EXPECT_FALSE(QFile::exists(SFTP_Client::knownHostsFile()));  // nothing trusted on its own
}

TEST_F(SftpServer, WrongThenRightPasswordOnOneObject)
{
    LogCapture log;
    SFTP_Client client;
    peers::useTestServer(client, QStringLiteral("not-the-password"));
    EXPECT_FALSE(client.Connect());
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.lastHostKeyStatus(), SFTP_Client::HostKeyStatus::Trusted);
    peers::useTestServer(client);
    EXPECT_TRUE(client.Connect()) << client.m_lastError.toStdString();
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(log.lines().count(QStringLiteral("(SFTP_Client) SSH2 session disconnected.")), 0);
    client.Disconnect();
    client.Disconnect();
    EXPECT_FALSE(client.isConnected());
    // the end of the session is logged once, and a failed Connect logs none
    EXPECT_EQ(log.lines().count(QStringLiteral("(SFTP_Client) SFTP session shutdown.")), 1);
    EXPECT_EQ(log.lines().count(QStringLiteral("(SFTP_Client) SSH2 session disconnected.")), 1);
    EXPECT_EQ(log.lineHoldingAny({peers::sftpPassword(), QStringLiteral("not-the-password")}), QString());
}

TEST_F(SftpServer, LargeFileRoundTripIsByteExact)
{
    const QString name = peers::uniqueName(QStringLiteral("roundtrip"));
    const QByteArray data = randomBytes(65537);
    ASSERT_TRUE(writeFile(local(name), data));

    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect()) << client.m_lastError.toStdString();
    QFile up(local(name));
    ASSERT_TRUE(client.Upload(kReportsFolder, &up));
    EXPECT_FALSE(up.isOpen());

    const QString back = local(QStringLiteral("back.bin"));
    ASSERT_TRUE(writeFile(back, QByteArray(100000, 'x')));  // longer old content
    ASSERT_TRUE(client.Download(kReportsFolder + name, back));
    client.Disconnect();
    EXPECT_EQ(readFile(back), data);

    const QString remote = onServer(kReportsFolder + name);
    EXPECT_EQ(readFile(remote), data);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(remote).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    QFile::remove(remote);
}

// While an upload runs, whoever lists the server's folder must not find a part of the
// file under its name: the bytes wait under a hidden name until all of them are there.
TEST_F(SftpServer, UploadShowsUnderItsNameOnlyWhenWhole)
{
    const QString name = peers::uniqueName(QStringLiteral("Report_growing"), QStringLiteral(".xml"));
    const QString fifo = local(name);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // the local file is a pipe, so the upload waits for every byte the test gives it
    std::atomic<int> uploaded{-1};
    QString error;
    QThread *worker = QThread::create([&] {
        SFTP_Client client;
        peers::useTestServer(client);
        if (!client.Connect()) {
            error = client.m_lastError;
            uploaded = 0;
            return;
        }
        QFile file(fifo);
        uploaded = client.Upload(kReportsFolder, &file) ? 1 : 0;
        client.Disconnect();
    });
    worker->start();
    int fd = -1;
    // Whatever an assertion cuts short, the pipe is closed so the upload ends, and the
    // thread is waited for before it goes.
    struct Finish {
        int &fd;
        QThread *worker;
        ~Finish()
        {
            if (fd >= 0)
                ::close(fd);
            worker->wait(60000);
            delete worker;
        }
    } finish{fd, worker};

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            return fd >= 0 || uploaded == 0;
        },
        20000))
        << "the upload never opened the local file";
    ASSERT_GE(fd, 0) << error.toStdString();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const QByteArray first = randomBytes(40000);
    const QByteArray rest = randomBytes(10000);
    ASSERT_EQ(::write(fd, first.constData(), first.size()), first.size());

    const QDir folder(onServer(kReportsFolder));
    const auto partsOnServer = [&] {
        return folder.entryInfoList({QStringLiteral("*") + name + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QFileInfo &part : partsOnServer())
                if (part.size() > 0)
                    return true;
            return false;
        },
        20000))
        << "nothing of the upload reached the server";
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(name))) << "a part of the file shows under its name";

    ASSERT_EQ(::write(fd, rest.constData(), rest.size()), rest.size());
    ::close(fd);
    fd = -1;
    ASSERT_TRUE(worker->wait(60000));
    EXPECT_EQ(uploaded, 1);
    EXPECT_EQ(readFile(folder.filePath(name)), first + rest);
    QStringList left;
    for (const QFileInfo &part : partsOnServer())
        left << part.fileName();
    EXPECT_EQ(left, QStringList{name}) << "the hidden part was left behind";
    QFile::remove(folder.filePath(name));
}

TEST_F(SftpServer, UploadOverLongerRemoteFileTruncates)
{
    const QString name = peers::uniqueName(QStringLiteral("truncate"));
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(writeFile(local(name), QByteArray(5000, 'L')));
    QFile first(local(name));
    ASSERT_TRUE(client.Upload(kMakerReportsFolder, &first));
    ASSERT_TRUE(writeFile(local(name), "short"));
    QFile second(local(name));
    ASSERT_TRUE(client.Upload(kMakerReportsFolder, &second));
    client.Disconnect();
    EXPECT_EQ(readFile(onServer(kMakerReportsFolder + QLatin1Char('/') + name)), QByteArray("short"));
    QFile::remove(onServer(kMakerReportsFolder + QLatin1Char('/') + name));
}

TEST_F(SftpServer, UnreadableLocalFileLeavesNoRemoteFile)
{
    const QString name = peers::uniqueName(QStringLiteral("missing"));
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect());
    QFile absent(local(name));
    EXPECT_FALSE(client.Upload(kReportsFolder, &absent));
    client.Disconnect();
    EXPECT_FALSE(QFileInfo::exists(onServer(kReportsFolder + name)));
}

TEST_F(SftpServer, MissingRemoteFileLeavesLocalFileAlone)
{
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect());
    const QString fresh = local(QStringLiteral("fresh.bin"));
    EXPECT_FALSE(client.Download(kReportsFolder + peers::uniqueName(QStringLiteral("nothere")), fresh));
    EXPECT_FALSE(QFileInfo::exists(fresh));

    const QString kept = local(QStringLiteral("kept.bin"));
    ASSERT_TRUE(writeFile(kept, "old content"));
    EXPECT_FALSE(client.Download(kReportsFolder + peers::uniqueName(QStringLiteral("nothere")), kept));
    EXPECT_EQ(readFile(kept), QByteArray("old content"));
    client.Disconnect();
}

// A remote folder opens like a file but fails at the first read: the transfer breaks
// off after it began, and the local file must not keep a part of it.
TEST_F(SftpServer, FailedReadLeavesNoPartialLocalFile)
{
    LogCapture log;
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect());
    const QString folder = kReportsFolder.chopped(1);
    const QString fresh = local(QStringLiteral("fresh.bin"));
    EXPECT_FALSE(client.Download(folder, fresh));
    EXPECT_TRUE(log.contains(QStringLiteral("File get fail!")));
    EXPECT_FALSE(QFileInfo::exists(fresh));

    const QString kept = local(QStringLiteral("kept.bin"));
    ASSERT_TRUE(writeFile(kept, "old content"));
    EXPECT_FALSE(client.Download(folder, kept));
    EXPECT_EQ(readFile(kept), QByteArray("old content"));
    EXPECT_EQ(QDir(m_local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.bin")});
    client.Disconnect();
}

// Sessions on two threads at once (the manuals download beside the report upload):
// the library is started once for the process, each socket is made and used by the
// thread that runs its session, and one session's end never disturbs the other.
TEST_F(SftpServer, SessionsOnTwoThreadsAtOnce)
{
    constexpr int kRounds = 4;
    constexpr int kThreadWaitMs = 60000;
    LogCapture log;
    const QByteArray data = randomBytes(40000);
    struct Worker {
        QString name;
        int ok = 0;
        QString error;
    };
    Worker workers[2];
    QList<QThread *> threads;
    for (int w = 0; w < 2; ++w) {
        Worker *worker = &workers[w];
        worker->name = peers::uniqueName(QStringLiteral("thread%1").arg(w));
        const QString upPath = local(worker->name);
        const QString downPath = local(worker->name + QStringLiteral(".back"));
        ASSERT_TRUE(writeFile(upPath, data));
        threads << QThread::create([=] {
            for (int round = 0; round < kRounds; ++round) {
                SFTP_Client client;
                peers::useTestServer(client);
                if (!client.Connect()) {
                    worker->error = client.m_lastError;
                    return;
                }
                QFile up(upPath);
                const bool sent = client.Upload(kReportsFolder, &up);
                const bool got = sent && client.Download(kReportsFolder + worker->name, downPath);
                client.Disconnect();
                if (!got) {
                    worker->error = QStringLiteral("transfer failed in round %1").arg(round);
                    return;
                }
                if (readFile(downPath) == data)
                    ++worker->ok;
            }
        });
    }
    for (QThread *t : threads)
        t->start();
    for (QThread *t : threads) {
        EXPECT_TRUE(t->wait(kThreadWaitMs));
        delete t;
    }
    for (const Worker &w : workers) {
        EXPECT_EQ(w.ok, kRounds) << w.error.toStdString();
        QFile::remove(onServer(kReportsFolder + w.name));
    }
    EXPECT_FALSE(log.contains(QStringLiteral("another thread"))) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("QSocketNotifier")));
}

}  // namespace

// What the server says of a file bounds what is fetched: a file stated larger than the
// caller takes is never read, something that is no plain file (an endless device) is
// never opened, and one that yields more than its stated size (a file growing while it
// is read, here a /proc file that states 0 bytes) is broken off. None of them leaves a
// local file, and an old local copy stays as it was. The local side is a small disk, so
// a client without these bounds fails here quickly instead of filling the machine's.
struct BoundCase {
    const char *name;
    std::function<bool(const QString &path)> make;  // puts the thing on the server
    qint64 maxBytes;
    const char *logLine;
};

class SftpDownloadBounds : public SftpServer, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(SftpDownloadBounds, RefusedWithoutALocalFile)
{
    const BoundCase &c = GetParam();
    SmallFilesystem disk(2048);
    REQUIRE_SMALL_FILESYSTEM(disk);
    const QString remote = kReportsFolder + peers::uniqueName(QStringLiteral("bound"));
    ASSERT_TRUE(c.make(onServer(remote)));
    LogCapture log;
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect());
    const QString fresh = disk.path() + QStringLiteral("/fresh.bin");
    EXPECT_FALSE(client.Download(remote, fresh, c.maxBytes));
    const QString kept = disk.path() + QStringLiteral("/kept.bin");
    ASSERT_TRUE(writeFile(kept, "old content"));
    EXPECT_FALSE(client.Download(remote, kept, c.maxBytes));
    client.Disconnect();
    QFile::remove(onServer(remote));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(readFile(kept), QByteArray("old content"));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.bin")});
    EXPECT_TRUE(log.contains(QString::fromLatin1(c.logLine))) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("File get fail!")));
}

bool sparseFile(const QString &path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SftpDownloadBounds,
    ::testing::Values(
        BoundCase{"LargerThanTaken", [](const QString &p) { return sparseFile(p, 40LL << 20); }, 1024 * 1024,
                  "Remote file of 41943040 bytes refused: at most 1048576 bytes are taken."},
        BoundCase{"OneByteOverTheLimit", [](const QString &p) { return writeFile(p, QByteArray(1025, 'x')); }, 1024,
                  "Remote file of 1025 bytes refused"},
        BoundCase{"EndlessDevice", [](const QString &p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
                  1024 * 1024, "Remote path is not a plain file."},
        BoundCase{"LongerThanStated",
                  [](const QString &p) { return QFile::link(QStringLiteral("/proc/version"), p); }, 1024 * 1024,
                  "Remote file grew past its stated 0 bytes."}),
    [](const ::testing::TestParamInfo<BoundCase> &info) { return std::string(info.param.name); });

TEST_F(SftpServer, FileOfExactlyTheLimitArrivesWhole)
{
    const QString remote = kReportsFolder + peers::uniqueName(QStringLiteral("limit"));
    const QByteArray data = randomBytes(70000);
    ASSERT_TRUE(writeFile(onServer(remote), data));
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect());
    qint64 stated = -1;
    EXPECT_TRUE(client.Download(remote, local(QStringLiteral("copy.bin")), 70000, &stated));
    EXPECT_EQ(stated, 70000);
    client.Disconnect();
    QFile::remove(onServer(remote));
    EXPECT_EQ(readFile(local(QStringLiteral("copy.bin"))), data);
}

// A local disk that fills while the file arrives: early, in the very last buffer that is
// only written when the file is closed, or not at all. Only the last gives a file, and it
// is whole.
struct LocalDiskCase {
    const char *name;
    int roomPages;
    bool arrives;
};

class SftpDownloadToSmallDisk : public SftpServer, public ::testing::WithParamInterface<LocalDiskCase> {};

TEST_P(SftpDownloadToSmallDisk, OnlyAWholeFileCounts)
{
    const LocalDiskCase &c = GetParam();
    SmallFilesystem disk(256);
    REQUIRE_SMALL_FILESYSTEM(disk);
    const QString remote = kReportsFolder + peers::uniqueName(QStringLiteral("disk"));
    // one whole read of the client, then a rest that waits in the file's buffer until
    // it is closed, and whose last 100 bytes need a page of their own
    const QByteArray data = randomBytes(10 * 4096 + 100);
    ASSERT_TRUE(writeFile(onServer(remote), data));
    ASSERT_TRUE(disk.fillLeaving(c.roomPages));
    LogCapture log;
    SFTP_Client client;
    peers::useTestServer(client);
    ASSERT_TRUE(client.Connect());
    const QString target = disk.path() + QStringLiteral("/copy.bin");
    EXPECT_EQ(client.Download(remote, target), c.arrives);
    client.Disconnect();
    QFile::remove(onServer(remote));
    if (c.arrives) {
        EXPECT_EQ(readFile(target), data);
    } else {
        EXPECT_FALSE(QFileInfo::exists(target)) << QFileInfo(target).size() << " bytes of " << data.size();
        EXPECT_TRUE(log.contains(QStringLiteral("File get fail!")));
    }
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), c.arrives ? 2 : 1)
        << QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Room, SftpDownloadToSmallDisk,
                         ::testing::Values(LocalDiskCase{"FillsEarly", 2, false},
                                           LocalDiskCase{"FillsInTheLastBlock", 10, false},
                                           LocalDiskCase{"HasRoom", 11, true}),
                         [](const ::testing::TestParamInfo<LocalDiskCase> &info) {
                             return std::string(info.param.name);
                         });
