/*
 * Handles the main window's tool commands: editing or resetting the settings, testing the two
 * server connections, opening the mower's manual and showing the About box. The commands share the
 * single xml_config instance, so both network tests and later steps work with whatever the
 * settings dialog last put there, saved or not. Each command runs on the GUI thread and holds its
 * caller in modal boxes while events go on being processed, which is why a command can be
 * triggered again before it has returned. The back-end test guards itself against this with a
 * flag, and the manual download with a disabled button.
 */
#include "main/MainWindow.h"

#include "config/decryptConfigValue.h"
#include "config/fileManager.h"
#include "config/xml_config.h"
#include "dialogs/Dialog_Configure.h"
#include "main/MainWindowRules.h"
#include "main/aboutWindow.h"
#include "main/mainwindow_toolbar.h"
#include "ui_mainwindow.h"
#include "yavo_build_settings.h"
#include "yavo_deployment.h"

#include <QAction>
#include <QDebug>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QUrl>

void MainWindow::on_toolButton_clicked()
{
    on_Configure();
}

// Fills the dialog from the live configuration, runs it modally and copies its public fields back
// only when it was accepted. The setters change the shared instance before saveConfig writes it,
// so a failed save still leaves the new values in use. Any new setting has to be added both to
// setValues and to the block of setters, or an edit to it is lost.
void MainWindow::on_Configure()
{
    // The dialog takes typed text, which the window's grab would swallow.
    ReleaseKeyboard();
    xml_config *config = xml_config::getInstance();
    // Copied before the setters run, because afterwards the getters return the new values and a
    // change could no longer be detected.
    const QString oldCountry = config->getCountry();
    const QString oldDealer = config->getDealer();
    m_dialogConfigure = new Dialog_Configure(this);
    m_dialogConfigure->setValues(
        config->getLanguage(), config->getRemoteServer(), config->getRemoteServerSFTPPort(),
        config->getReportFolderOnServer(), config->getManualsFolderOnServer(), config->getSWUpdateFolderOnServer(),
        config->getCountry(), config->getDealer(), config->getBackendServerHTTPSRoot(), config->getUseAuthServer(),
        config->getAuthServerURL(), config->getAccessTokenURL(), config->getAuthRespPort(), config->getClientId(),
        config->getClientSecret(), config->getRedirectURL(), config->getUseProxy(), config->getProxyServerURL(),
        config->getProxyServerPort(), config->getProxyServerUsername(), config->getProxyServerPassword());
    if (m_dialogConfigure->exec() == QDialog::Accepted) {
        // The fields are read after exec has returned, which works because the dialog object lives
        // until the delete further down.
        const Dialog_Configure &d = *m_dialogConfigure;
        qDebug() << "Saving new configuration.";
        config->setLanguage(d.language);
        config->setCountry(d.country);
        config->setDealer(d.dealer);
        config->setRemoteServer(d.remoteServer);
        config->setRemoteServerSFTPPort(d.remoteServerSFTPPort);
        config->setReportFolderOnServer(d.reportFolderOnServer);
        config->setManualsFolderOnServer(d.manualsFolderOnServer);
        config->setSWUpdateFolderOnServer(d.swUpdateFolderOnServer);
        config->setBackendServerHTTPSRoot(d.backendServerHTTPSRoot);
        config->setUseAuthServer(d.useAuthServer);
        config->setAuthServerURL(d.authServerURL);
        config->setAuthRespPort(d.authRespPort);
        config->setClientId(d.clientId);
        config->setClientSecret(d.clientSecret);
        config->setAccessTokenURL(d.accessTokenURL);
        config->setRedirectURL(d.redirectURL);
        config->setUseProxy(d.useProxy);
        config->setProxyServerURL(d.proxyServerURL);
        config->setProxyServerPort(d.proxyServerPort);
        config->setProxyServerUsername(d.proxyServerUsername);
        config->setProxyServerPassword(d.proxyServerPassword);
        if (!config->saveConfig()) {
            // The values stay in effect for this run; the technician must know that the
            // next start will not have them.
            QMessageBox box(QMessageBox::Warning, getString(STRINGID_REPORT_WARNING_TITLE),
                            translate(QStringLiteral("The settings could not be saved (is the disk full or the "
                                                     "file not writable?). They apply until the program is "
                                                     "closed. Configuration file:"))
                                + QLatin1Char('\n') + QDir::toNativeSeparators(xml_config::localFilePath()),
                            QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        // The report is told only about a real change: going from DE to FR writes FR, while
        // accepting the dialog with DE untouched writes nothing.
        if (config->getCountry() != oldCountry)
            m_report.WriteCountry(config->getCountry());
        if (config->getDealer() != oldDealer)
            m_report.WriteDealer(config->getDealer());
    }
    // The dialog is not given the SFTP login and password, so in this edition they are set from
    // the built-in constants instead. This happens after Cancel as well as after OK.
    if (!build_settings::kIsPelix) {
        config->setLogin(decryptConfigValue(QString::fromLatin1(deployment::KAVRO_SFTP_LOGIN_ENC)));
        config->setPassword(decryptConfigValue(QString::fromLatin1(deployment::KAVRO_SFTP_PASSWORD_ENC)));
    }
    // The member is cleared along with the dialog, so it does not dangle until the next opening
    // creates a new one.
    delete m_dialogConfigure;
    m_dialogConfigure = nullptr;
    // Pairs with ReleaseKeyboard at the top and must be reached on both the accepted and the
    // cancelled path; an early return in between would leave the window without its grab.
    GrabKeyboard();
}

// Restores the defaults but carries language, country and dealer across, so a reset does not
// change the interface language or where the installation belongs.
void MainWindow::on_ResetConfig()
{
    if (questionYesNo(getString(STRINGID_MW_TOOLBAR_MENU_RESETCONF_TITLE),
                      getString(STRINGID_MW_TOOLBAR_MENU_RESETCONF_CONTENT), nullptr)
        != QMessageBox::Yes)
        return;
    xml_config *config = xml_config::getInstance();
    // These three must be read before restoreDefaults and put back after it; read later, they
    // would already be the defaults.
    const QString language = config->getLanguage();
    const QString country = config->getCountry();
    const QString dealer = config->getDealer();
    config->restoreDefaults();
    config->setLanguage(language);
    config->setCountry(country);
    config->setDealer(dealer);
    applyBuiltInLogin();
}

void MainWindow::on_NetworkTestHTTPS()
{
    // A second start would run a second wait inside the first and talk to the back end
    // twice at once.
    if (m_backEndTestRunning)
        return;
    const QString title = QStringLiteral("%1 - %2").arg(getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST),
                                                       getString(STRINGID_DIALOG_CONFIGURE_DIALOG_BACKENDSERVER));
    // Set before the question is asked, since the message box runs its own event loop in which the
    // command could arrive again. The disabled menu entry shows the state; the flag also covers
    // calls that do not come from the menu.
    m_backEndTestRunning = true;
    if (m_toolbar)
        m_toolbar->backEndTestAction()->setEnabled(false);
    if (QMessageBox::question(this, title, getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_CONTENT),
                              QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok) {
        qDebug() << "Testing HTTPS newtork connection to back-end server.";
        m_backEnd.CommenceConnection(true);
        // The wait processes the GUI thread's events, so the main state machine goes on
        // ticking meanwhile: a running test keeps its time and its steps.
        QElapsedTimer elapsed;
        elapsed.start();
        // The wait ends when the back end is no longer busy, when the time limit is reached or
        // when the window has been closed. Each turn sleeps 10 ms and then handles events for
        // about 10 ms, so the end is noticed quickly without keeping a processor core busy. IsBusy
        // and m_closed can both change inside processEvents, so they are tested again on every
        // turn.
        while (m_backEnd.IsBusy() && elapsed.elapsed() < m_backEndTestWaitMs && !m_closed) {
            QThread::msleep(10);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QString result;
        // Only SERVER_READY counts as success. If the time limit ends the wait while the
        // connection is still being set up, the state is a different one and the test reports
        // failure.
        if (m_backEnd.state() == SERVER_READY) {
            qDebug() << "(MainWindow) Connection to back-end server OK.";
            result = getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_RESPONSE_BACKEND_SUCCESS);
            m_backEnd.Disconnect();
        } else {
            qDebug() << " (MainWindow) Connection to back-end server FAIL.";
            result = getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_RESPONSE_BACKEND_FAIL);
        }
        // A window closed during the wait gets no result box, which would otherwise hold up the
        // shutdown until someone answered it.
        if (!m_closed)
            QMessageBox::warning(this, getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_RESPONSE_TITLE), result,
                                 QMessageBox::Ok);
    }
    // Cancel, success and failure all come through here. A return added above this point would
    // leave the menu entry disabled and the flag set, blocking the test until the program is
    // restarted.
    if (m_toolbar)
        m_toolbar->backEndTestAction()->setEnabled(true);
    m_backEndTestRunning = false;
}

// Connects at most twice: once with the stored host keys and, if the key was the obstacle and the
// technician accepts it, once more. Connect gives its result directly, so no wait loop is needed
// as in the HTTPS test.
void MainWindow::on_NetworkTestSFTP()
{
    const QString title = QStringLiteral("%1 - %2?").arg(getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST),
                                                        getString(STRINGID_DIALOG_CONFIGURE_DIALOG_SFTPSERVER));
    if (QMessageBox::question(this, title, getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_CONTENT),
                              QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    qDebug() << "Testing SFTP network connection to report server.";
    xml_config *config = xml_config::getInstance();
    m_networkTestClient.SetServer(config->getRemoteServer(), config->getRemoteServerSFTPPort(), config->getLogin(),
                                  config->getPassword());
    bool connected = m_networkTestClient.Connect();
    // Read straight after Connect, as it describes the latest attempt. A failure with another
    // status, such as an unreachable host, skips the key question and goes directly to the result
    // box.
    const SFTP_Client::HostKeyStatus keyStatus = m_networkTestClient.lastHostKeyStatus();
    if (!connected
        && (keyStatus == SFTP_Client::HostKeyStatus::Unknown || keyStatus == SFTP_Client::HostKeyStatus::Changed)) {
        // The technician decides whether this is the right server; the key is stored
        // only on their word and the connection is tried once more with it.
        const QString question =
            (keyStatus == SFTP_Client::HostKeyStatus::Changed
                 ? translate(QStringLiteral("The SFTP server's host key has CHANGED."))
                 : translate(QStringLiteral("The SFTP server's host key is not known.")))
            + QStringLiteral("\n%1:%2\n%3\n\n").arg(config->getRemoteServer(), config->getRemoteServerSFTPPort(),
                                                     m_networkTestClient.lastHostKeyFingerprint())
            + translate(QStringLiteral("Do you trust this key?"));
        QMessageBox box(QMessageBox::Warning, getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_RESPONSE_TITLE),
                        question, QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        // No is the default, so pressing Enter without reading does not accept the key.
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(getString(STRINGID_YES));
        box.button(QMessageBox::No)->setText(getString(STRINGID_NO));
        // The order matters: trustLastHostKey runs only after a Yes. If it returns false there is
        // no second attempt, connected stays false and the failure text is shown.
        if (box.exec() == QMessageBox::Yes && m_networkTestClient.trustLastHostKey()) {
            qDebug() << "(MainWindow) SFTP host key trusted:" << m_networkTestClient.lastHostKeyFingerprint();
            connected = m_networkTestClient.Connect();
        }
    }
    QString result;
    if (connected) {
        m_networkTestClient.Disconnect();
        qDebug() << "Connection to SFTP server OK.";
        result = getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_RESPONSE_SFTP_SUCCESS);
    } else {
        qDebug() << " Connection to SFTP server FAIL!";
        result = getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST_RESPONSE_SFTP_FAIL) + QStringLiteral("<")
                 + m_networkTestClient.m_lastError + QStringLiteral(">\n");
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Network status."), result, QMessageBox::Ok, this);
    // The error text stands between angle brackets, which automatic format detection could take
    // for a markup tag and hide.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Without a manual for the model it only warns. With a local copy the user chooses: Yes downloads
// it again, No opens the copy, Cancel does nothing. Without a local copy the download starts at
// once.
void MainWindow::on_pushButton_clicked()
{
    QString name;
    QString manual;
    GetModelNameAndManual(m_mower.type, name, manual);
    if (manual.isEmpty()) {
        QMessageBox::warning(this, getString(STRINGID_MANUALS_OPENMANUALFOR_TITLE) + name,
                             getString(STRINGID_MANUALS_OPENMANUALFOR_CONTENT), QMessageBox::Ok);
        return;
    }
    const QString localPath = fileManager::getCheckedHelpFilePath(manual);
    // Both checks must pass before the local copy is offered, because the path is used for the
    // modification date and for opening the file.
    if (!localPath.isEmpty() && fileManager::helpFileExists(manual)) {
        QMessageBox box(QMessageBox::Question, getString(STRINGID_MANUALS_OPENMANUAL_TITLE) + manual,
                        getString(STRINGID_MANUALS_PERFORMUPDATE_CONTENT)
                            + getString(STRINGID_MANUALS_PERFORMUPDATE_CONTENT_LASTMODIFIED)
                            + QFileInfo(localPath).lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, nullptr);
        box.setWindowFlags(box.windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
        box.button(QMessageBox::Yes)->setText(getString(STRINGID_MANUALS_PERFORMUPDATE_YES));
        box.button(QMessageBox::No)->setText(getString(STRINGID_MANUALS_PERFORMUPDATE_NO));
        // Escape is tied to Cancel, so dismissing the box neither downloads nor opens anything.
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        if (answer == QMessageBox::No) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
            return;
        }
        if (answer != QMessageBox::Yes)
            return;
    }
    // Disabled before the thread starts, so another click cannot begin a second download.
    ui->pushButton->setEnabled(false);
    // This line runs for every download. Without UniqueConnection each one would add a further
    // connection, and one cancel would then reach the slot several times.
    connect(&m_dialogLoading, &Dialog_loading::cancelLoadingOperation, &m_manuals,
            &Manuals::manualDownloadCancelRequest, Qt::UniqueConnection);
    showStatus(STRINGID_MW_STATUS_MANUALS_DOWNLOADINGMANUAL);
    // Must come before exec, which does not return until the loading dialog is closed.
    m_manuals.start(QThread::InheritPriority);
    m_dialogLoading.SetTitleAndMessage(getString(STRINGID_LOADINGWINDOW_TITLE_DOWNLOADING),
                                       getString(STRINGID_LOADINGWINDOW_STATUS_PREPARINGTOSTART));
    m_dialogLoading.exec();
}

void MainWindow::on_pushButtonAbout_clicked()
{
    // Created without a parent that would free it, so it is deleted here once exec returns.
    aboutWindow *box = new aboutWindow(aboutWindow::buildAboutText(), nullptr);
    box->exec();
    delete box;
}
