#pragma once

#include <QDialog>
#include <QString>

#include "languages/languages.h"

namespace Ui { class Dialog_Configure; }
class gui_dialog_configure;

// Shows the 21 configuration values that matter to the technician and hands back
// what they changed. The caller fills it with setValues, runs it modally and
// reads the public fields when it was accepted. No validation.
//
// The client id and secret (stored enciphered) and the proxy password are shown
// masked: they round-trip through the dialog but are never readable on screen.
class Dialog_Configure : public QDialog, public languages
{
    Q_OBJECT

public:
    explicit Dialog_Configure(QWidget *parent = nullptr);
    ~Dialog_Configure() override;

    void setValues(QString language, QString remoteServer, QString remoteServerSFTPPort,
                   QString reportFolderOnServer, QString manualsFolderOnServer, QString swUpdateFolderOnServer,
                   QString country, QString dealer, QString backendServerHTTPSRoot, bool useAuthServer,
                   QString authServerURL, QString accessTokenURL, QString authRespPort, QString clientId,
                   QString clientSecret, QString redirectURL, bool useProxy, QString proxyServerURL,
                   QString proxyServerPort, QString proxyServerUsername, QString proxyServerPassword);

    Ui::Dialog_Configure *form() const { return ui; }

    QString language;
    QString country;
    QString dealer;
    QString remoteServer;
    QString remoteServerSFTPPort;
    QString reportFolderOnServer;
    QString manualsFolderOnServer;
    QString swUpdateFolderOnServer;
    QString backendServerHTTPSRoot;
    bool useAuthServer = false;
    QString authServerURL;
    QString authRespPort;
    QString clientId;
    QString clientSecret;
    QString accessTokenURL;
    QString redirectURL;
    bool useProxy = false;
    QString proxyServerURL;
    QString proxyServerPort;
    QString proxyServerUsername;
    QString proxyServerPassword;

private slots:
    void on_buttonBox_accepted();

private:
    Ui::Dialog_Configure *ui;
    gui_dialog_configure *m_texts;
};
