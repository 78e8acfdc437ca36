/*
 * Turns what the connection, the battery and the manual download report into the window's texts,
 * icons, buttons and message boxes. UpdateConnectionStatus does the work that belongs to one
 * change of the link, such as recording the firmware versions and comparing serial numbers, and
 * ends in RefreshGui, which redraws the panel from m_mower, m_mainState and the connection's
 * current state. Events that arrive between refreshes are carried by flags: m_authenticationFailed
 * waits for the next refresh, while m_expectDisconnect and m_linkLostShown decide whether a lost
 * link opens a box. The icons come from m_pictures, so LoadCommsIcons has to run before a status
 * change draws one. Several methods open modal boxes, during which timers and signals still run;
 * flags and pauses are therefore set before the box.
 */
#include "main/MainWindow.h"
#include "config/model_groups.h"

#include "comms/serial_port_names.h"
#include "config/ResourcePictures.h"
#include "config/fileManager.h"
#include "config/log_text.h"
#include "config/xml_config.h"
#include "main/MainWindowRules.h"
#include "ui_mainwindow.h"
#include "yavo_build_settings.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

using namespace mainwindow_rules;

// Fills both output strings. `name` is set for whatever type is passed, but `manual` is left
// untouched when the type has no case, so a caller must pass an empty string and treat it as "no
// manual" if it comes back empty. Models of one family share a manual: ALM_OSTREL_SK50 and
// ALM_OSTREL_MK70 both get the one of ALM_OSTREL_M.
void MainWindow::GetModelNameAndManual(E_ALM_Type type, QString &name, QString &manual)
{
    xml_config *config = xml_config::getInstance();
    name = modelDisplayName(type);
    switch (type) {
    case ALM_OSTREL_S:
    case ALM_OSTREL_XK30:
        manual = config->getOstrelSServiceManual();
        break;
    case ALM_OSTREL_R:
        manual = config->getOstrelRServiceManual();
        break;
    case ALM_OSTREL_M:
    case ALM_OSTREL_SK50:
    case ALM_OSTREL_MK70:
        manual = config->getOstrelMServiceManual();
        break;
    case ALM_ZARBE_TKV40:
        manual = config->getTKV40ServiceManual();
        break;
    case ALM_ZARBE_TKV70:
        manual = config->getTKV70ServiceManual();
        break;
    default:
        break;
    }
}

// Rebuilds the port list around the technician's present choice: the current text is read before
// clear() loses it, and refreshPortList returns both the new entries and the index to select among
// them.
void MainWindow::GetCommPortsTimer()
{
    const QString previous = ui->m_comboBoxCommPort->currentText();
    const PortList list = refreshPortList(previous, availableSerialPortNames());
    // Rebuilding the list must not look like a choice of the technician.
    const bool blocked = ui->m_comboBoxCommPort->blockSignals(true);
    ui->m_comboBoxCommPort->clear();
    ui->m_comboBoxCommPort->addItems(list.entries);
    ui->m_comboBoxCommPort->setCurrentIndex(list.current);
    // Puts back the earlier blocking state instead of plain false, so that a caller who had
    // already blocked the box's signals keeps them blocked.
    ui->m_comboBoxCommPort->blockSignals(blocked);
}

// Handles one change of the link. The state passed in selects the status text and icon here, while
// RefreshGui at the end asks the connection for its state itself; the two can differ, for example
// when CommsOpenFail passes CONNECT_IDLE.
void MainWindow::UpdateConnectionStatus(int connectState)
{
    switch (connectState) {
    case CONNECT_IDLE:
        showStatus(STRINGID_MW_STATUS_MOWER_DISCONNECTED);
        ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_DISCONNECTED]);
        break;
    case CONNECT_OPEN_PORT:
        showStatus(STRINGID_MW_STATUS_MOWER_CONNECTING);
        ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_STARTING]);
        break;
    // Only the text changes in these two steps; the icon stays as the previous state left it.
    case CONNECT_AUTHENTICATE:
    case CONNECT_READ_DATA:
        showStatus(STRINGID_MW_STATUS_MOWER_AUTHENTICATING);
        break;
    // The status line is left alone here. The request to press the mower's buttons is the popup
    // that RefreshGui shows for this state.
    case CONNECT_WAIT_BUTTONS:
        break;
    case CONNECT_CONNECTED:
        showStatus(STRINGID_MW_STATUS_MOWER_CONNECTED);
        ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_CONNECTED]);
        // A new connection allows the link-lost box again; until then MowerFailedToRespond stays
        // silent after the first one.
        m_linkLostShown = false;
        // Must come before the revision field is filled below: it refreshes m_versionsShown, from
        // which that field takes its number. It also puts the version line into the report before
        // offerMowerSerial may rename it.
        writeVersionLine();
        emit SigVersionUpdated();
        m_mower.revision = m_connection.RevisionText();
        m_mower.connected = m_connection.Identity().connected;
        // May wait in a modal question, so the revision field below is filled only after the
        // technician has answered.
        offerMowerSerial();
        // The text is the revision followed by one firmware number in brackets: revision "B" with
        // firmware 12 reads "B (12)". ALM_OSTREL_R shows its uC1 firmware, the other models the
        // main firmware.
        ui->m_lineEditRevision->setText(
            QStringLiteral("%1 (%2)")
                .arg(m_mower.revision)
                .arg(static_cast<unsigned>(m_mower.type == ALM_OSTREL_R
                                               ? m_versionsShown.version[FirmwareVersions::kUc1Firmware]
                                               : m_versionsShown.version[FirmwareVersions::kMainFirmware])));
        break;
    case CONNECT_CLOSING:
    case CONNECT_STOP:
        showStatus(STRINGID_MW_STATUS_MOWER_DISCONNECTING);
        ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_STOPPING]);
        // The revision belonged to the link that is ending; the next connection writes it again.
        ui->m_lineEditRevision->clear();
        break;
    default:
        break;
    }
    RefreshGui();
}

// Takes a fresh copy of the versions into m_versionsShown and writes the same numbers to the
// report, so that the panel and the report agree. The values are stored as int but printed as
// unsigned: with a 32-bit int, a stored -1 appears as 4294967295.
void MainWindow::writeVersionLine()
{
    m_versionsShown = m_connection.Versions();
    const int *v = m_versionsShown.version;
    m_report.WriteLine(QStringLiteral("<MowerVersionInfo uC1_Revision=\"%1\" uC2_Revision=\"%2\" "
                                      "BaseStationRevision=\"%3\" uC1BootLoader_Revision=\"%4\" "
                                      "uC2BootLoader_Revision=\"%5\" HW_Revision=\"%6\"/>")
                           .arg(static_cast<unsigned>(v[FirmwareVersions::kUc1Firmware]))
                           .arg(static_cast<unsigned>(v[FirmwareVersions::kUc2Firmware]))
                           .arg(static_cast<unsigned>(v[FirmwareVersions::kBaseStation]))
                           .arg(static_cast<unsigned>(v[FirmwareVersions::kUc1BootLoader]))
                           .arg(static_cast<unsigned>(v[FirmwareVersions::kUc2BootLoader]))
                           .arg(static_cast<unsigned>(v[FirmwareVersions::kHardwareRevision])));
}

// The mower's number names the report file and the back-end record, so only a
// number that passes the model's rules is offered; anything else is logged and the
// typed number stays.
void MainWindow::offerMowerSerial()
{
    const IdentityInfo identity = m_connection.Identity();
    // The number sits in a fixed-size array that may be filled to its last byte without a
    // terminating zero; qstrnlen stops at the array's size, so the conversion never reads past it.
    const QString raw = QString::fromLatin1(identity.serialNumber,
                                            static_cast<int>(qstrnlen(identity.serialNumber, sizeof identity.serialNumber)));
    const QString fromMower = mowerSerialText(m_mower.type, raw, build_settings::kIsPelix);
    if (fromMower.isEmpty()) {
        // The rejected text comes from the mower and may hold unprintable characters, hence the
        // escaping; noquote keeps QDebug from adding quotes and escapes of its own.
        qDebug().noquote() << QStringLiteral("(MainWindow) The mower's serial number \"%1\" is not valid for the model; it is not offered.").arg(escapeForLog(raw));
        return;
    }
    // Equal numbers need no question. After a Yes this also keeps the box from returning at the
    // next connection with the same mower.
    if (fromMower == m_mower.serialNumber)
        return;
    // The box runs its own event loop, in which ticks could go on, so the tests are paused first.
    // The keyboard is released so that the box gets the keys. Both are undone below whatever the
    // answer; a return added in between would leave the tests paused.
    m_testManager.PauseTests();
    ReleaseKeyboard();
    const int answer = questionYesNo(getString(STRINGID_SN_MISMATCH_TITLE),
                                     getString(STRINGID_SN_MISMATCH_CONTENT).arg(fromMower), this);
    if (answer == QMessageBox::Yes) {
        // The accepted number has to change in three places together: m_mower, from which
        // RefreshGui rewrites the field, the field itself, and the report's name.
        m_mower.serialNumber = fromMower;
        ui->m_lineEditSerialNumber->setText(fromMower);
        m_report.Rename(fromMower);
    }
    GrabKeyboard();
    m_testManager.ResumeTests();
}

// Stores the reading in m_mower and leaves the display to RefreshGui, which builds the battery
// text from there.
void MainWindow::New_ALM_Data()
{
    const BatteryStatus battery = m_connection.Battery();
    m_mower.batteryVoltage = battery.voltage;
    m_mower.batteryPercent = battery.chargePercent;
    RefreshGui();
}

// Runs with each RefreshGui, so the order of the conditions matters: selectLanguage is reached
// only for a configured language that differs from the current one, and languageChanged is emitted
// only if the selection succeeded. Without the comparison each refresh would select the language
// again.
void MainWindow::ApplyConfiguredLanguage()
{
    const QString language = xml_config::getInstance()->getLanguage();
    if (!language.isEmpty() && language != getCurrentLanguage() && selectLanguage(language))
        emit languageChanged();
}

void MainWindow::ApplyBranding()
{
    static const QString kCustomerLogo = QStringLiteral(":/images/PELIX_LOGO.png");
    static const QString kMakerLogo = QStringLiteral(":/test_images/images/KAVRO_LOGO.png");
    // The chosen model decides first and the build's setting counts only while there is no valid
    // model, so the look can change once a model is selected.
    bool customer;
    if (isZarbeModel(m_mower.type))
        customer = true;
    else if (isValidModelType(m_mower.type))
        customer = false;
    else
        customer = build_settings::kIsPelix;
    m_brandingPalette = customer ? &m_customerPalette : &m_makerPalette;
    ui->label_Logo->setPixmap(ResourcePictures::get(customer ? kCustomerLogo : kMakerLogo));
    // The casts give the list one common element type; a braced list of different widget classes
    // would not compile in this loop.
    for (QWidget *widget : {static_cast<QWidget *>(ui->labelTitle), static_cast<QWidget *>(ui->groupBox_Mower),
                            static_cast<QWidget *>(ui->groupBox_Tool), static_cast<QWidget *>(ui->groupBox_Connection)})
        widget->setPalette(*m_brandingPalette);
}

// Fills the communication entries of m_pictures; the authentication pictures in the same array are
// not touched. stateSelectModel calls it just before it sets the idle status, which already draws
// one of these icons.
void MainWindow::LoadCommsIcons()
{
    m_pictures[PIC_COMMS_DISCONNECTED] = ResourcePictures::get(QStringLiteral("://images/comms_disconnected.png"));
    m_pictures[PIC_COMMS_STARTING] = ResourcePictures::get(QStringLiteral("://images/comms_starting.png"));
    m_pictures[PIC_COMMS_CONNECTED] = ResourcePictures::get(QStringLiteral("://images/comms_connected.png"));
    m_pictures[PIC_COMMS_CONNECTED2] = ResourcePictures::get(QStringLiteral("://images/comms_connected2.png"));
    m_pictures[PIC_COMMS_STOPPING] = ResourcePictures::get(QStringLiteral("://images/comms_stopping.png"));
}

// Runs when the failure popup's time is up. If another failure has been recorded since and not yet
// shown, the popup stays, because the next refresh needs it for that failure.
void MainWindow::HideAuthenticationPopup()
{
    if (!m_authenticationFailed)
        m_dialogPopup.hide();
}

void MainWindow::showAuthenticationPopup()
{
    m_dialogPopup.SetTitle(getString(STRINGID_AUTHENTICATE));
    if (m_mower.type == ALM_OSTREL_R)
        m_dialogPopup.SetPicture(m_pictures[PIC_OSTRELR_AUTH]);
    else if (isZarbeModel(m_mower.type))
        m_dialogPopup.SetPicture(m_pictures[PIC_ZARBE_AUTH]);
    else
        m_dialogPopup.SetPicture(m_pictures[PIC_AUTH]);
    m_dialogPopup.show();
}

// Redraws the whole panel from the stored state and can be called at any time, even repeatedly:
// after each tick, on new battery data and before boxes. What must last has to be in m_mower or
// another member, as text set directly in a field such as the serial number is overwritten here.
void MainWindow::RefreshGui()
{
    if (!ui)
        return;
    ApplyBranding();
    ApplyConfiguredLanguage();
    ui->label_YAVO_Version->setText(
        QStringLiteral("Ver %1.%2").arg(build_settings::kVersionMajor).arg(build_settings::kVersionMinor));
    ui->m_lineEditSerialNumber->setText(m_mower.serialNumber);

    // Read once, so that the battery, the buttons and the popup are all drawn for the same state.
    const int connectState = m_connection.State();
    const BatteryText battery = batteryDisplay(connectState == CONNECT_CONNECTED, m_mower.type,
                                               m_mower.batteryVoltage, m_mower.batteryPercent);
    ui->m_lineEditBatteryVoltage->setText(battery.text);
    // Without a valid colour the field keeps the palette of an earlier refresh.
    if (battery.colour.isValid()) {
        // Qt picks the colour group by whether the widget is enabled and its window active;
        // setting all three keeps the battery colour when the window loses the focus or the field
        // is disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            m_batteryPalette.setColor(group, QPalette::Text, battery.colour);
        ui->m_lineEditBatteryVoltage->setPalette(m_batteryPalette);
    }

    QPushButton *workButtons[] = {ui->m_pushButtonTest, ui->m_pushButtonUpdate, ui->m_pushButtonSet,
                                  ui->m_pushButtonWork};
    // Compares by the numeric order of E_MainState: states from MAIN_OPEN_REPORT upwards get the
    // servicing panel, lower ones the locked panel with the mower's picture. A new state must be
    // placed in the enum accordingly.
    if (m_mainState >= MAIN_OPEN_REPORT) {
        ui->lineEdit_PromptToStart->setText(
            getString(STRINGID_START_SERVICING_MSG).arg(getString(STRINGID_MW_DIAG)));
        ui->lineEdit_PromptToStart->setVisible(m_mainState == MAIN_IDLE);
        if (connectState == CONNECT_WAIT_BUTTONS) {
            for (QPushButton *button : workButtons)
                button->setEnabled(false);
            ui->pushButtonConnect->hide();
            // Empties only the display, which was filled further up; m_mower keeps the number and
            // a refresh in another state shows it again.
            ui->m_lineEditSerialNumber->clear();
            ui->m_ActionsTab->hide();
            ui->m_ActionsTab->setEnabled(false);
            showAuthenticationPopup();
        } else if (connectState == CONNECT_CONNECTED) {
            for (QPushButton *button : workButtons)
                button->setEnabled(true);
            ui->pushButtonConnect->show();
            ui->pushButtonConnect->setEnabled(true);
            ui->pushButtonConnect->setIcon(m_disconnectIcon);
            ui->m_ActionsTab->setEnabled(true);
            ui->m_ActionsTab->show();
            ui->label_RevIcon->setEnabled(true);
            m_dialogPopup.hide();
        } else {
            // Applies to a link that is idle, opening, authenticating or closing: tests can be
            // started without a connection, whereas updates, settings and work need one.
            ui->m_pushButtonTest->setEnabled(true);
            ui->m_pushButtonUpdate->setEnabled(false);
            ui->m_pushButtonSet->setEnabled(false);
            ui->m_pushButtonWork->setEnabled(false);
            ui->pushButtonConnect->show();
            ui->pushButtonConnect->setEnabled(true);
            ui->pushButtonConnect->setIcon(m_connectIcon);
            ui->m_ActionsTab->setEnabled(true);
            ui->label_RevIcon->setEnabled(false);
            if (m_authenticationFailed) {
                m_dialogPopup.SetTitle(getString(STRINGID_MW_STATUS_AUTHENTICATION_FAILURE));
                const bool zarbe = isZarbeModel(m_mower.type);
                m_dialogPopup.SetPicture(m_pictures[zarbe ? PIC_ZARBE_AUTH_FAIL : PIC_AUTH_FAIL]);
                m_dialogPopup.show();
                QTimer::singleShot(kAuthPopupMs, this, &MainWindow::HideAuthenticationPopup);
                // The failure is shown once. Clearing the flag keeps later refreshes from
                // reopening the popup and starting more timers, and lets HideAuthenticationPopup
                // close it, since that does nothing while the flag is set.
                m_authenticationFailed = false;
            }
        }
    } else {
        ui->lineEdit_PromptToStart->hide();
        for (QPushButton *button : workButtons)
            button->setEnabled(false);
        ui->pushButtonConnect->setEnabled(false);
        ui->pushButtonConnect->show();
        ui->pushButtonConnect->setIcon(m_connectIcon);
        ui->m_ActionsTab->hide();
        ui->m_ActionsTab->setEnabled(false);
        ui->m_stackedWidget->setCurrentWidget(ui->m_Mower_Image_page);
        ui->label_RevIcon->setEnabled(false);
        const QString picture = modelPicture(m_mower.type);
        // A model without a picture must also lose the old one, or the picture of the model chosen
        // before would remain in the label.
        if (picture.isEmpty()) {
            ui->m_Mower_Image->hide();
            ui->m_Mower_Image->clear();
        } else {
            ui->m_Mower_Image->setPixmap(ResourcePictures::get(picture));
            ui->m_Mower_Image->show();
        }
        // Before the servicing panel is reached, the popup already appears while authenticating,
        // not just while waiting for the mower's buttons.
        if (connectState == CONNECT_AUTHENTICATE || connectState == CONNECT_WAIT_BUTTONS)
            showAuthenticationPopup();
        else
            m_dialogPopup.hide();
    }
}

// Shows the second connected picture and starts the timer that ends the flash. Further activity
// starts the interval anew, so under steady traffic the picture stays until kCommsFlashMs have
// passed since the last report.
void MainWindow::FlashCommsIndicator()
{
    // A report of activity that arrives once the link is closing or closed (the failed
    // request that lost the mower reports it too) must not show a live link.
    const int state = m_connection.State();
    if (state == CONNECT_IDLE || state == CONNECT_CLOSING || state == CONNECT_STOP)
        return;
    ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_CONNECTED2]);
    m_commsIconPhase = 2;
    m_commsActivityTimer.setInterval(kCommsFlashMs);
    m_commsActivityTimer.start();
}

void MainWindow::CommsActivityTimer()
{
    // The link may have closed during the flash; the icon of the new state must not be replaced by
    // the connected one.
    if (m_connection.State() == CONNECT_CONNECTED)
        ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_CONNECTED]);
    // Phase 1 stands for the plain picture, so the next ToggleCommsIndicator switches to the
    // second one. Stopping the timer makes it fire once per flash.
    m_commsIconPhase = 1;
    m_commsActivityTimer.stop();
}

// Alternates the two connected pictures at each call, driven by the firmware updates'
// SigFlashCommsIndicator. Unlike FlashCommsIndicator it neither starts a timer nor looks at the
// link's state, so the pace is that of the signal.
void MainWindow::ToggleCommsIndicator()
{
    if (m_commsIconPhase == 1) {
        ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_CONNECTED2]);
        m_commsIconPhase = 2;
    } else {
        ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_CONNECTED]);
        m_commsIconPhase = 1;
    }
}

void MainWindow::AuthenticationFail()
{
    qDebug() << "(MainWindow) Authentication failure.";
    showStatus(STRINGID_MW_STATUS_AUTHENTICATION_FAILURE);
    ui->pushButtonConnect->setIcon(m_connectIcon);
    // Only noted here; RefreshGui opens the failure popup once the link is neither connected nor
    // waiting for buttons.
    m_authenticationFailed = true;
}

void MainWindow::CommsOpenFail()
{
    qDebug() << "Comm port failed to open.";
    showStatus(STRINGID_MW_STATUS_COMMS_FAILURE);
    QMessageBox::warning(this, getString(STRINGID_COMMS_ERROR_TITLE), getString(STRINGID_COMMS_ERROR_FAILOPEN_CONTENT),
                         QMessageBox::Ok);
    // Done after the box is closed, so the failure text stays in the status line while the
    // technician reads the box and then gives way to "disconnected".
    UpdateConnectionStatus(CONNECT_IDLE);
    RefreshGui();
}

// Looks the text up in the language current at the time of the call; m_statusId remembers which
// string is on display.
void MainWindow::showStatus(int stringId)
{
    m_statusId = stringId;
    ui->m_LineEditStatus->setText(getString(stringId));
}

void MainWindow::showLinkLostBox()
{
    showStatus(STRINGID_MW_STATUS_MOWER_DISCONNECTED);
    ui->m_widget_CommsIcon->setPixmap(m_pictures[PIC_COMMS_STOPPING]);
    // Set before the box opens: its event loop can deliver another failed request, and
    // MowerFailedToRespond would then open a second box.
    m_linkLostShown = true;
    // The panel shows the link as it now is before the box waits for the technician.
    RefreshGui();
    QMessageBox::critical(this, getString(STRINGID_MOWER_DISCONNECTED_TITLE),
                          getString(STRINGID_MOWER_DISCONNECTED_CONTENT), QMessageBox::Ok);
}

// Pauses the tests whether or not the loss was announced; the announcement only suppresses the
// box.
void MainWindow::MowerPhysicallyDisconnected()
{
    m_testManager.PauseTests();
    if (!m_expectDisconnect)
        showLinkLostBox();
    m_expectDisconnect = false;
}

// The connection would stay connected while the mower is silent and report each failed
// request again. The box tells the technician to reconnect, so the silent link is closed
// first: the panel then shows what the link really is, and Connect opens a fresh session
// once the mower answers again. One box per loss of contact, until the next connection.
void MainWindow::MowerFailedToRespond()
{
    if (!m_expectDisconnect && !m_linkLostShown && m_connection.State() == CONNECT_CONNECTED) {
        qDebug() << "(MainWindow) The mower does not answer; closing the link.";
        m_connection.RequestDisconnect();
        showLinkLostBox();
    }
    // An announcement covers a single report: the first silence after ExpectMowerToDisconnect
    // passes without a box, the next one is treated as a real loss.
    m_expectDisconnect = false;
}

// Called when a firmware update is about to restart the mower. The flag holds until the next loss
// is reported, by either of the two handlers above, and is used up there.
void MainWindow::ExpectMowerToDisconnect()
{
    m_expectDisconnect = true;
}

void MainWindow::NetAuthenticationUpdate()
{
    qDebug() << "Network authentication.";
}

void MainWindow::Update_Loading_Message(QString newMessage)
{
    m_dialogLoading.UpdateMessage(newMessage);
}

// Reports why a manual could not be fetched and ends the loading dialog. Only a session error goes
// on to open a copy already on this computer; after the other errors the method stops once the
// button is enabled again.
void MainWindow::Display_Manual_Failed_Download(int errorState)
{
    // A negative value means no box: a cancelled download changes the status line but leaves
    // content at -1, so the technician is not told of a step he chose himself.
    int content = -1;
    switch (errorState) {
    case MANUAL_ERR_SESSION:
        content = STRINGID_MANUALS_UPDATESTATUS_NOCONNECTION;
        showStatus(STRINGID_MW_STATUS_MANUALS_UPDATEFAIL);
        break;
    case MANUAL_ERR_DOWNLOAD:
        content = STRINGID_MANUALS_UPDATESTATUS_DOWNLOADFAILED;
        showStatus(STRINGID_MW_STATUS_MANUALS_UPDATEFAIL);
        break;
    case MANUAL_ERR_CANCELLED:
        showStatus(STRINGID_MW_STATUS_MANUALS_UPDATECANCEL);
        break;
    case MANUAL_ERR_REMOVE_OLD:
        content = STRINGID_MANUALS_UPDATESTATUS_DELETEFAILED;
        showStatus(STRINGID_MW_STATUS_MANUALS_UPDATEFAIL);
        break;
    case MANUAL_ERR_RENAME:
        content = STRINGID_MANUALS_UPDATESTATUS_RENAMEFAILED;
        showStatus(STRINGID_MW_STATUS_MANUALS_UPDATEFAIL);
        break;
    default:
        break;
    }
    if (content >= 0)
        QMessageBox::critical(this, getString(STRINGID_MANUALS_UPDATESTATUS_TITLE), getString(content),
                              QMessageBox::Ok);
    // Cut before the dialog is closed, so that nothing it emits while closing can reach m_manuals
    // as a cancel request.
    disconnect(&m_dialogLoading, &Dialog_loading::cancelLoadingOperation, &m_manuals,
               &Manuals::manualDownloadCancelRequest);
    m_dialogLoading.CloseLoading();
    ui->pushButton->setEnabled(true);
    if (errorState != MANUAL_ERR_SESSION)
        return;

    QString name;
    QString manual;
    GetModelNameAndManual(m_mower.type, name, manual);
    QString path;
    // The copy in the help folder is preferred. Without one, the technician is informed first and
    // the path then comes from getCheckedAppHelpFilePath; a model without a manual ends with an
    // empty path and the warning below.
    if (!manual.isEmpty() && fileManager::helpFileExists(manual)) {
        path = fileManager::getCheckedHelpFilePath(manual);
    } else {
        QMessageBox box(QMessageBox::Information, getString(STRINGID_MANUALS_OPENMANUAL_TITLE) + manual,
                        getString(STRINGID_MANUALS_OPENMANUAL_CONTENT), QMessageBox::Ok, this);
        // Removes the close and help buttons from the title bar. This has to precede exec(), since
        // changing the flags of a visible window hides it.
        box.setWindowFlags(box.windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
        box.exec();
        path = manual.isEmpty() ? QString() : fileManager::getCheckedAppHelpFilePath(manual);
    }
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    } else {
        QMessageBox::warning(this, getString(STRINGID_MANUALS_OPENMANUALFOR_TITLE) + name,
                             getString(STRINGID_MANUALS_OPENMANUALFOR_CONTENT), QMessageBox::Ok);
    }
}

void MainWindow::Display_Manual_Success_Download()
{
    disconnect(&m_dialogLoading, &Dialog_loading::cancelLoadingOperation, &m_manuals,
               &Manuals::manualDownloadCancelRequest);
    m_dialogLoading.CloseLoading();
    showStatus(STRINGID_MW_STATUS_MANUALS_UPDATESUCCESS);
    ui->pushButton->setEnabled(true);
    // The name comes from m_manuals and not from the selected model, so the file opened is the one
    // the download was for. An empty path or a file that is not there leads to the error box even
    // though the download reported success.
    const QString path = fileManager::getCheckedHelpFilePath(m_manuals.getManualFileName());
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    } else {
        qDebug() << "Manual file does not exist!";
        QMessageBox::critical(this, getString(STRINGID_MANUALS_DOWNLOADSUCCESS_TITLE),
                              getString(STRINGID_MANUALS_DOWNLOADSUCCESS_CONTENT), QMessageBox::Ok);
    }
}
