/*
 * Checks which manual file name a mower type leads to, and how that file is fetched over SFTP on a
 * worker thread and swapped in for the local copy. The fixture keeps a mower type, a configured
 * name and a path on the server's disk in step, so a test can write the remote file directly, run
 * one download and look at the code it returns and at what lies on disk. The configuration is a
 * shared singleton, so a value changed in a test decides what the next run does.
 */
#include "server/Manuals.h"
#include "log_capture.h"
#include "test_peers.h"

#include "config/fileManager.h"
#include "config/xml_config.h"
#include "main/MowerInfo.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kDownloadWaitMs = 20000;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly empties an existing file first, so old content never shows through; a short write
// counts as a failure.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

TEST(ManualsSelect, EveryModelFindsItsManual)
{
    fileManager::init();
    xml_config *c = xml_config::getInstance();
    c->setManualsFolderOnServer(QStringLiteral("ZLT_TKV40_TKV70/Manuals/"));
    // the manual keys have no setters: they come from the template
    c->setValue(E_Config_Key::OstrelSServiceManual, QStringLiteral("S.pdf"));
    c->setValue(E_Config_Key::OstrelRServiceManual, QStringLiteral("R.pdf"));
    c->setValue(E_Config_Key::OstrelMServiceManual, QStringLiteral("M.pdf"));
    c->setValue(E_Config_Key::TKV40ServiceManual, QStringLiteral("T40.pdf"));
    c->setValue(E_Config_Key::TKV70ServiceManual, QStringLiteral("T70.pdf"));
    Manuals manuals(nullptr);
    // Several types share one manual. The same object goes through all the rows, so the ALM_NONE
    // row also shows that T70.pdf from the row before is cleared and not kept.
    const QList<QPair<E_ALM_Type, QString>> table{
        {ALM_OSTREL_S, QStringLiteral("S.pdf")},      {ALM_OSTREL_XK30, QStringLiteral("S.pdf")},
        {ALM_OSTREL_R, QStringLiteral("R.pdf")},      {ALM_OSTREL_M, QStringLiteral("M.pdf")},
        {ALM_OSTREL_SK50, QStringLiteral("M.pdf")},   {ALM_OSTREL_MK70, QStringLiteral("M.pdf")},
        {ALM_ZARBE_TKV40, QStringLiteral("T40.pdf")}, {ALM_ZARBE_TKV70, QStringLiteral("T70.pdf")},
        {ALM_NONE, QString()},                        {static_cast<E_ALM_Type>(9), QString()}};
    for (const auto &row : table) {
        manuals.selectManual(row.first);
        EXPECT_EQ(manuals.getManualFileName(), row.second) << row.first;
    }
}

class ManualsDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_SFTP_SERVER();
        ASSERT_TRUE(peers::trustTestServerKey());
        fileManager::init();
        m_name = peers::uniqueName(QStringLiteral("Zarbe_TKV40_Service_Manual"), QStringLiteral(".pdf"));
        peers::useTestServerInConfig();
        xml_config *c = xml_config::getInstance();
        c->setManualsFolderOnServer(QStringLiteral("ZLT_TKV40_TKV70/Manuals/"));
        c->setValue(E_Config_Key::TKV40ServiceManual, m_name);
        m_mower.type = ALM_ZARBE_TKV40;
        m_onServer = peers::sftpHome() + QStringLiteral("/ZLT_TKV40_TKV70/Manuals/") + m_name;
    }
    void TearDown() override
    {
        // When SetUp is skipped for want of a server, googletest still calls TearDown, and the
        // path is then empty.
        if (!m_onServer.isEmpty())
            QFile::remove(m_onServer);
    }
    void putOnServer(const QByteArray &pdf) { ASSERT_TRUE(writeFile(m_onServer, pdf)); }

    // Runs one download; returns the error code, or 0 for success.
    int download()
    {
        // Both spies exist before start(), so a run that ends at once is still counted.
        QSignalSpy ok(&m_manuals, &Manuals::SigSuccessDownload);
        QSignalSpy failed(&m_manuals, &Manuals::SigFailedDownload);
        m_manuals.start();
        EXPECT_TRUE(m_manuals.wait(kDownloadWaitMs));
        QCoreApplication::processEvents();
        EXPECT_EQ(ok.count() + failed.count(), 1);  // exactly one outcome per run
        return failed.isEmpty() ? 0 : failed.first().first().toInt();
    }
    QString helpCopy() const { return fileManager::getHelpFilePath(m_name); }
    QString tempCopy() const { return fileManager::getTempFilePath(m_name); }

    // Declared ahead of m_manuals, which is given its address: members are destroyed in reverse
    // order, so the mower outlives the object that points to it.
    MowerInfo m_mower;
    Manuals m_manuals{&m_mower};
    QString m_name;
    QString m_onServer;
};

TEST_F(ManualsDownload, NewManualReplacesTheOldCopy)
{
    // This is 40,020 bytes against a much shorter old copy, so a transfer that stopped early or
    // left old bytes would show in the comparison below.
    putOnServer("%PDF-1.4 new manual " + QByteArray(40000, 'n'));
    ASSERT_TRUE(writeFile(helpCopy(), "%PDF-1.4 old manual"));
    QSignalSpy loading(&m_manuals, &Manuals::SigLoadingMessageUpdate);
    LogCapture log;
    EXPECT_EQ(download(), 0);
    // the session's socket is made and used on the download thread alone
    EXPECT_FALSE(log.contains(QStringLiteral("another thread"))) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("QSocketNotifier")));
    EXPECT_EQ(readFile(helpCopy()), readFile(m_onServer));
    EXPECT_FALSE(QFile::exists(tempCopy()));
    ASSERT_EQ(loading.count(), 1);
    EXPECT_EQ(loading.first().first().toString(), m_name);
    EXPECT_EQ(m_manuals.getManualFileName(), m_name);
}

TEST_F(ManualsDownload, CancelBeforeTheThreadRunsIsNotLost)
{
    putOnServer("%PDF-1.4 new");
    ASSERT_TRUE(writeFile(helpCopy(), "%PDF-1.4 old"));
    // The request comes before start(), so a run that cleared the flag at its beginning would lose
    // it and fetch the file. The second run must succeed, which shows that the flag does not
    // outlast the run that obeyed it.
    m_manuals.manualDownloadCancelRequest();
    EXPECT_EQ(download(), MANUAL_ERR_CANCELLED);
    EXPECT_EQ(readFile(helpCopy()), QByteArray("%PDF-1.4 old"));
    EXPECT_FALSE(QFile::exists(tempCopy()));
    // the cancel belonged to that run only
    EXPECT_EQ(download(), 0);
}

TEST_F(ManualsDownload, WrongPasswordAndMissingFileGiveTheirCodes)
{
    ASSERT_TRUE(writeFile(helpCopy(), "%PDF-1.4 old"));
    // Two stages fail in turn: with the wrong password no session comes about, and with the right
    // one the session stands but the file is missing, as this test never calls putOnServer.
    xml_config::getInstance()->setPassword(QStringLiteral("wrong"));
    EXPECT_EQ(download(), MANUAL_ERR_SESSION);
    EXPECT_FALSE(QFile::exists(tempCopy()));
    xml_config::getInstance()->setPassword(peers::sftpPassword());
    EXPECT_EQ(download(), MANUAL_ERR_DOWNLOAD);  // nothing on the server
    EXPECT_FALSE(QFile::exists(tempCopy()));
    EXPECT_EQ(readFile(helpCopy()), QByteArray("%PDF-1.4 old"));
}

TEST_F(ManualsDownload, OldCopyThatCannotBeMovedStays)
{
    putOnServer("%PDF-1.4 new");
    ASSERT_TRUE(writeFile(helpCopy(), "%PDF-1.4 old"));
    // something that is no file holds the place the old copy is moved to
    const QString blocker = fileManager::getTempFilePath(m_name + QStringLiteral(".previous"));
    // The subfolder keeps the blocker from being empty, so neither a plain remove nor a rename
    // onto it can clear the place.
    ASSERT_TRUE(QDir().mkpath(blocker + QStringLiteral("/inside")));
    EXPECT_EQ(download(), MANUAL_ERR_REMOVE_OLD);
    EXPECT_EQ(readFile(helpCopy()), QByteArray("%PDF-1.4 old"));
    EXPECT_FALSE(QFile::exists(tempCopy()));
    QDir(blocker).removeRecursively();
}

TEST_F(ManualsDownload, NewFileThatCannotBeMovedIsDiscarded)
{
    putOnServer("%PDF-1.4 new");
    ASSERT_TRUE(QDir(fileManager::helpDir()).removeRecursively());  // no Help folder to move into
    // The transfer itself succeeds here and the move after it fails, so the finished temp copy is
    // what has to be deleted.
    EXPECT_EQ(download(), MANUAL_ERR_RENAME);
    EXPECT_FALSE(QFile::exists(tempCopy()));
}

TEST_F(ManualsDownload, ManualNameThatWouldMakeAPathIsRefused)
{
    xml_config::getInstance()->setValue(E_Config_Key::TKV40ServiceManual, QStringLiteral("../../escaped.pdf"));
    EXPECT_EQ(download(), MANUAL_ERR_DOWNLOAD);
    EXPECT_FALSE(QFile::exists(QDir(fileManager::helpDir()).absoluteFilePath(QStringLiteral("../../escaped.pdf"))));
}

// A manual the server states larger than any we take is never fetched, and one that
// yields more than its stated size is broken off; the old copy stays either way.
TEST_F(ManualsDownload, TooLargeOrGrowingManualIsNotTaken)
{
    // Both cases end in the same error code, so logLine tells which check stopped the run.
    // /proc/version states a size of 0 but yields text when read, which makes the link to it a
    // file that outgrows its stated size.
    const struct {
        const char *name;
        std::function<bool()> put;
        const char *logLine;
    } cases[] = {
        {"LargerThanTaken",
         [this] {
             QFile f(m_onServer);
             return f.open(QIODevice::WriteOnly) && f.resize(Manuals::kMaxManualBytes + 1);
         },
         "bytes refused"},
        {"LongerThanStated", [this] { return QFile::link(QStringLiteral("/proc/version"), m_onServer); },
         "grew past its stated 0 bytes"},
    };
    ASSERT_TRUE(writeFile(helpCopy(), "%PDF-1.4 old"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // QFile::link fails when the name is taken, so the large file has to go before the link is
        // made. Removing a link leaves its target alone.
        QFile::remove(m_onServer);
        ASSERT_TRUE(c.put());
        LogCapture log;
        EXPECT_EQ(download(), MANUAL_ERR_DOWNLOAD);
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logLine))) << log.lines().join('\n').toStdString();
        EXPECT_FALSE(QFile::exists(tempCopy()));
        EXPECT_EQ(readFile(helpCopy()), QByteArray("%PDF-1.4 old"));
    }
}

}  // namespace
