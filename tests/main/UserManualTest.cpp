#include "WindowTestSupport.h"

#include "config/fileManager.h"
#include "config/xml_config.h"
#include "server/test_peers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

constexpr int kDownloadWaitMs = 20000;

// Stands in for the system viewer: records what the program asks it to open.
class ViewerStandIn : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

// The User Manual button downloads the model's manual over SFTP into the Help
// folder and opens it; with a local copy the technician may open that instead.
TEST(UserManual, DownloadsTheManualAndOpensItThenOffersTheLocalCopy)
{
    REQUIRE_SFTP_SERVER();
    ViewerStandIn viewer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
    auto w = makeQuietWindow();
    xml_config *config = xml_config::getInstance();
    config->setRemoteServer(QStringLiteral("127.0.0.1"));
    config->setRemoteServerSFTPPort(peers::sftpPort());
    config->setLogin(peers::sftpLogin());
    config->setPassword(peers::sftpPassword());
    ASSERT_TRUE(peers::trustTestServerKey());
    const QString manual = peers::uniqueName(QStringLiteral("manual"), QStringLiteral(".pdf"));
    config->setValue(E_Config_Key::TKV40ServiceManual, manual);
    w->setAlmModel(ALM_ZARBE_TKV40);

    QString folder = config->getManualsFolderOnServer();
    if (!folder.startsWith(QLatin1Char('/')))
        folder = peers::sftpHome() + QLatin1Char('/') + folder;
    QFile remote(QDir(folder).filePath(manual));
    ASSERT_TRUE(remote.open(QIODevice::WriteOnly)) << remote.fileName().toStdString();
    remote.write("%PDF-1.4 test manual\n");
    remote.close();

    SessionAnswers answers;
    auto answerer = answers.start();
    w->on_pushButton_clicked();
    ASSERT_TRUE(waitUntil([&] { return !viewer.opened.isEmpty(); }, kDownloadWaitMs)) << answers.boxTexts.join('|').toStdString();
    const QString local = fileManager::getCheckedHelpFilePath(manual);
    EXPECT_EQ(viewer.opened.first(), QUrl::fromLocalFile(local));
    EXPECT_EQ(w->form()->m_LineEditStatus->text(), languages::getString(STRINGID_MW_STATUS_MANUALS_UPDATESUCCESS));
    EXPECT_TRUE(w->form()->pushButton->isEnabled());
    QFile downloaded(local);
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), QByteArray("%PDF-1.4 test manual\n"));

    // A local copy exists now: "Open local file" opens it without a download.
    answerer.reset();
    ModalAnswerer openLocal([](QWidget *modal) { return ModalAnswerer::clickRole(modal, QDialogButtonBox::NoRole); });
    viewer.opened.clear();
    QFile::remove(remote.fileName());  // a download now would fail
    w->on_pushButton_clicked();
    ASSERT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(viewer.opened.first(), QUrl::fromLocalFile(local));
    EXPECT_TRUE(w->form()->pushButton->isEnabled());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace

#include "UserManualTest.moc"
