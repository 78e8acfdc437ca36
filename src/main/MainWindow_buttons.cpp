#include "main/MainWindow.h"

#include "config/serialNumber.h"
#include "main/MainWindowRules.h"
#include "ui_mainwindow.h"
#include "yavo_build_settings.h"
#include "yavo_deployment.h"

#include <QDebug>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSerialPortInfo>

using namespace mainwindow_rules;

void MainWindow::openOperation(const char *logLine, E_MainState state, const std::function<void()> &showTabs,
                               bool clearAfterShow)
{
    qDebug() << logLine;
    // The pages read the mower while they are built; a tick of the state being left must
    // not run meanwhile (the tests would take the new first tab for one of theirs).
    QScopedValueRollback<bool> hold(m_ticksHeld, true);
    // Whatever page comes next, a test left running must not leave a motor turning.
    m_testManager.AbandonCurrentTest();
    if (!clearAfterShow)
        ui->m_ActionsTab->clear();
    ui->m_Mower_Info->hide();
    ui->m_Mower_Image_page->hide();
    ui->m_stackedWidget->setCurrentWidget(ui->m_Mower_Tab_Page);
    ui->m_ActionsTab->show();
    ui->m_ActionsTab->setEnabled(true);
    if (clearAfterShow)
        ui->m_ActionsTab->clear();
    showTabs();
    m_mainState = nextState(static_cast<E_MainState>(m_mainState), MainEvent::OperationButton, state);
    restartMainTimer();
    GrabKeyboard();
}

void MainWindow::on_m_pushButtonTest_clicked()
{
    if (!operationButtonAllowed(m_busy, m_testManager.state == TESTMGR_SEQUENCE))
        return;
    openOperation("Testing mower.", MAIN_TESTS, [this] { m_testManager.ShowTabs(m_mower); }, false);
}

void MainWindow::on_m_pushButtonSet_clicked()
{
    if (!operationButtonAllowed(m_busy, m_testManager.state == TESTMGR_SEQUENCE))
        return;
    openOperation("Setting mower.", MAIN_SETTINGS, [this] { m_settings.ShowTabs(m_mower); }, false);
}

void MainWindow::on_m_pushButtonUpdate_clicked()
{
    if (!operationButtonAllowed(m_busy, m_testManager.state == TESTMGR_SEQUENCE))
        return;
    openOperation("Updating mower.", MAIN_UPDATE,
                  [this] {
                      m_update.ShowTabs(m_mower.type);
                      m_update.SetAlmInfo(m_mower);
                  },
                  false);
}

void MainWindow::on_m_pushButtonWork_clicked()
{
    if (!operationButtonAllowed(m_busy, m_testManager.state == TESTMGR_SEQUENCE))
        return;
    openOperation("Working on mower.", MAIN_WORK, [this] { m_work.ShowTabs(m_mower); }, true);
}

void MainWindow::on_StartWork()
{
    if (m_connection.State() != CONNECT_CONNECTED)
        return;
    if (!operationButtonAllowed(m_busy, m_testManager.state == TESTMGR_SEQUENCE))
        return;
    openOperation("Working on mower.", MAIN_WORK, [this] { m_work.ShowTabs(m_mower); }, true);
}

void MainWindow::on_m_pushButton_Home_clicked()
{
    if (!operationButtonAllowed(m_busy, m_testManager.state == TESTMGR_SEQUENCE))
        return;
    QScopedValueRollback<bool> hold(m_ticksHeld, true);
    m_testManager.AbandonCurrentTest();
    ui->m_stackedWidget->setCurrentWidget(ui->m_Mower_Image_page);
    m_mainState = nextState(static_cast<E_MainState>(m_mainState), MainEvent::HomeButton);
    restartMainTimer();
}

void MainWindow::on_pushButton_Finish_clicked()
{
    // A firmware update or a setting write holds the busy flag: End must not cut it off.
    if (!endAllowed(static_cast<E_MainState>(m_mainState), m_busy))
        return;
    // The stop of a running motor must reach the mower before the link goes.
    m_testManager.AbandonCurrentTest();
    m_connection.RequestDisconnect();
    m_testManager.Reset();
    m_report.Close();
    m_mainState = MAIN_FINISH;
    restartMainTimer();
}

void MainWindow::on_pushButtonConnect_clicked()
{
    if (m_connection.State() != CONNECT_IDLE) {
        qDebug() << "Disconnecting.";
        m_testManager.AbandonCurrentTest();
        // A press while the link is still opening, authenticating or reading ends the
        // attempt too; the panel then shows the state the connection really is in.
        m_connection.RequestCancel();
        UpdateConnectionStatus(m_connection.State());
    } else {
        qDebug() << "Connecting.";
        QString port = ui->m_comboBoxCommPort->currentText();
        if (port == QLatin1String("AUTO")) {
            QList<UsbPort> ports;
            for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
                ports.append({info.portName(), info.hasVendorIdentifier(), info.vendorIdentifier()});
            port = autoPortChoice(ports, static_cast<quint16>(deployment::MOWER_USB_VENDOR_ID_NUM));
        }
        // With no mower found "AUTO" tries the port of the previous attempt; a port that
        // does not open is reported by the connection's open failure, not here.
        if (!port.isEmpty())
            m_connection.SetPortName(port);
        m_connection.RequestConnect();
        m_testManager.ResumeTests();
        m_authenticationFailed = false;
    }
    RefreshGui();
}

void MainWindow::on_Connect()
{
    if (m_connection.State() == CONNECT_IDLE)
        on_pushButtonConnect_clicked();
}

void MainWindow::setAlmModel(E_ALM_Type setModel)
{
    m_mower.type = setModel;
    ui->lineEdit_ALM_Type->setText(modelFieldName(setModel));
    m_connection.SetMowerType(setModel);
}

void MainWindow::setSerialNumber(QString newSerialNumber)
{
    const bool valid = build_settings::kIsPelix ? serialNumber::verifyDisplayFormat(m_mower.type, newSerialNumber)
                                                : serialNumber::verifyMowerFormat(m_mower.type, newSerialNumber);
    if (valid && newSerialNumber == m_mower.serialNumber) {
        QMessageBox::warning(this, getString(STRINGID_SN_REFRESH_TITLE), getString(STRINGID_SN_REFRESH_SNEQUAL_CONTENT),
                             QMessageBox::Ok);
        return;
    }
    if (valid) {
        m_mower.serialNumber = newSerialNumber;
        ui->m_lineEditSerialNumber->setText(newSerialNumber);
        m_report.Rename(newSerialNumber);
        return;
    }
    QMessageBox box(QMessageBox::Warning, getString(STRINGID_SN_REFRESH_TITLE),
                    getString(STRINGID_SN_REFRESH_INCORRECTFORMAT_CONTENT)
                        .arg(serialPattern(m_mower.type, build_settings::kIsPelix)),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
