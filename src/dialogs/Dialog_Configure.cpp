/*
 * Carries the configuration between its public fields and the widgets of the form. setValues puts
 * each value into both places, and later edits live in the widgets alone. on_buttonBox_accepted is
 * the one step that copies the widgets back, so after a cancel the fields still hold what they
 * held before the dialog was shown. The slot closes nothing itself, it only refreshes the fields
 * for the caller to read.
 */
#include "dialogs/Dialog_Configure.h"

#include "dialogs/gui_dialog_configure.h"
#include "ui_Dialog_Configure.h"

Dialog_Configure::Dialog_Configure(QWidget *parent) : QDialog(parent), ui(new Ui::Dialog_Configure)
{
    // Creates the widgets and connects on_buttonBox_accepted by its name. Renaming the slot or the
    // button box in the form breaks that link without a compile error, and edits would no longer
    // reach the fields.
    ui->setupUi(this);
    // A child of the dialog, so Qt deletes it. That happens after the destructor below has freed
    // ui, so its own destructor must not use the form.
    m_texts = new gui_dialog_configure(ui, this);
    m_texts->followLanguageOf(parent);
}

Dialog_Configure::~Dialog_Configure()
{
    delete ui;
}

// Nineteen of the 21 parameters are strings, so two swapped arguments still compile. The order
// also differs from that of the fields: country and dealer follow the server folders, and
// accessTokenURL comes before authRespPort.
void Dialog_Configure::setValues(QString language, QString remoteServer, QString remoteServerSFTPPort,
                                 QString reportFolderOnServer, QString manualsFolderOnServer,
                                 QString swUpdateFolderOnServer, QString country, QString dealer,
                                 QString backendServerHTTPSRoot, bool useAuthServer, QString authServerURL,
                                 QString accessTokenURL, QString authRespPort, QString clientId,
                                 QString clientSecret, QString redirectURL, bool useProxy, QString proxyServerURL,
                                 QString proxyServerPort, QString proxyServerUsername,
                                 QString proxyServerPassword)
{
    // The parameters hide the fields of the same name. Without this-> each line would assign a
    // parameter to itself and leave the field unchanged.
    this->language = language;
    this->remoteServer = remoteServer;
    this->remoteServerSFTPPort = remoteServerSFTPPort;
    this->reportFolderOnServer = reportFolderOnServer;
    this->manualsFolderOnServer = manualsFolderOnServer;
    this->swUpdateFolderOnServer = swUpdateFolderOnServer;
    this->country = country;
    this->dealer = dealer;
    this->backendServerHTTPSRoot = backendServerHTTPSRoot;
    this->useAuthServer = useAuthServer;
    this->authServerURL = authServerURL;
    this->accessTokenURL = accessTokenURL;
    this->authRespPort = authRespPort;
    this->clientId = clientId;
    this->clientSecret = clientSecret;
    this->redirectURL = redirectURL;
    this->useProxy = useProxy;
    this->proxyServerURL = proxyServerURL;
    this->proxyServerPort = proxyServerPort;
    this->proxyServerUsername = proxyServerUsername;
    this->proxyServerPassword = proxyServerPassword;

    // Emptied first, so that a second call does not list every language twice.
    ui->comboBox_Language->clear();
    for (const QString &name : getAvailableLanguages())
        ui->comboBox_Language->addItem(name);
    // The match is exact and case-sensitive: "german" does not find "German" and gives -1. The box
    // then stays on its first entry, which was selected when it was added, and accepting the
    // dialog stores that entry as the language.
    const int index = ui->comboBox_Language->findText(language, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->comboBox_Language->setCurrentIndex(index);

    ui->lineEdit_Country->setText(country);
    ui->lineEdit_Dealer->setText(dealer);
    ui->lineEdit_RemoteServerIP->setText(remoteServer);
    ui->lineEdit_RemoteServerPort->setText(remoteServerSFTPPort);
    ui->lineEdit_ReportFileLocation->setText(reportFolderOnServer);
    ui->lineEdit_ManualsLocation->setText(manualsFolderOnServer);
    ui->lineEdit_SWLocation->setText(swUpdateFolderOnServer);
    ui->lineEdit_HTTPS_root->setText(backendServerHTTPSRoot);
    // The check box does not decide what is filled in: the authentication fields below get their
    // values even when it is off, and the proxy fields follow the same pattern.
    ui->checkBox_UseAuthServer->setChecked(useAuthServer);
    ui->lineEdit_AuthServerURL->setText(authServerURL);
    ui->lineEdit_AuthRespPort->setText(authRespPort);
    ui->lineEdit_ClientId->setText(clientId);
    ui->lineEdit_ClientSecret->setText(clientSecret);
    ui->lineEdit_AccessTokenURL->setText(accessTokenURL);
    ui->lineEdit_RedirectURL->setText(redirectURL);
    ui->checkBox_UseProxyServer->setChecked(useProxy);
    ui->lineEdit_ProxyServerURL->setText(proxyServerURL);
    ui->lineEdit_ProxyServerPort->setText(proxyServerPort);
    ui->lineEdit_ProxyServerUsername->setText(proxyServerUsername);
    ui->lineEdit_ProxyServerPassword->setText(proxyServerPassword);
}

void Dialog_Configure::on_buttonBox_accepted()
{
    language = ui->comboBox_Language->currentText();
    country = ui->lineEdit_Country->text();
    dealer = ui->lineEdit_Dealer->text();
    remoteServer = ui->lineEdit_RemoteServerIP->text();
    // Ports remain text in both directions. An empty field comes back as an empty string, so
    // whoever needs a number has to convert and check it.
    remoteServerSFTPPort = ui->lineEdit_RemoteServerPort->text();
    reportFolderOnServer = ui->lineEdit_ReportFileLocation->text();
    manualsFolderOnServer = ui->lineEdit_ManualsLocation->text();
    swUpdateFolderOnServer = ui->lineEdit_SWLocation->text();
    backendServerHTTPSRoot = ui->lineEdit_HTTPS_root->text();
    useAuthServer = ui->checkBox_UseAuthServer->isChecked();
    authServerURL = ui->lineEdit_AuthServerURL->text();
    authRespPort = ui->lineEdit_AuthRespPort->text();
    clientId = ui->lineEdit_ClientId->text();
    // text() returns the real content even when the field displays mask characters, so an
    // untouched secret comes back unchanged. displayText() would return the mask instead.
    clientSecret = ui->lineEdit_ClientSecret->text();
    accessTokenURL = ui->lineEdit_AccessTokenURL->text();
    redirectURL = ui->lineEdit_RedirectURL->text();
    useProxy = ui->checkBox_UseProxyServer->isChecked();
    proxyServerURL = ui->lineEdit_ProxyServerURL->text();
    proxyServerPort = ui->lineEdit_ProxyServerPort->text();
    proxyServerUsername = ui->lineEdit_ProxyServerUsername->text();
    proxyServerPassword = ui->lineEdit_ProxyServerPassword->text();
}
