#include "main/MainWindow.h"
#include "config/model_groups.h"

#include "config/fileManager.h"
#include "config/mower_config.h"
#include "config/xml_config.h"
#include "dialogs/gui_mainwindow.h"
#include "main/MainWindowRules.h"
#include "server/Print_Report.h"
#include "ui_mainwindow.h"
#include "yavo_build_settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QThread>

using namespace mainwindow_rules;

namespace {
constexpr int kWaitSliceMs = 10;

// Sleeps one slice, then lets the GUI thread work for at most one slice.
void waitSlice()
{
    QThread::msleep(kWaitSliceMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitSliceMs);
}
}  // namespace

void MainWindow::restartMainTimer()
{
    m_mainTimer.setInterval(kMainTimerMs);
    m_mainTimer.start();
}

int MainWindow::questionYesNo(const QString &title, const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(getString(STRINGID_YES));
    box.button(QMessageBox::No)->setText(getString(STRINGID_NO));
    return box.exec();
}

void MainWindow::MainStateTimer()
{
    m_mainTimer.stop();
    // A tick runs modal boxes and event pumps; a timer restarted meanwhile (a button,
    // Disconnect) must not run a second tick inside this one.
    if (m_inTick || m_ticksHeld) {
        m_mainTimer.start();
        return;
    }
    m_inTick = true;
    settleKeyReleases();
    bool restart = true;
    switch (m_mainState) {
    case MAIN_LOGIN:
        stateLogin();
        break;
    case MAIN_SELECT_MODEL:
        stateSelectModel();
        break;
    case MAIN_ENTER_SERIAL:
        stateEnterSerial();
        break;
    case MAIN_OPEN_REPORT:
        stateOpenReport();
        break;
    case MAIN_IDLE:
        m_connection.SetPollEnabled(true);
        break;
    case MAIN_TESTS:
        m_connection.SetPollEnabled(false);
        m_testManager.Tick(m_mower);
        break;
    case MAIN_SETTINGS:
        m_connection.SetPollEnabled(false);
        m_settings.Tick(m_mower);
        break;
    case MAIN_WORK:
        m_connection.SetPollEnabled(false);
        m_work.Tick(m_mower);
        break;
    case MAIN_UPDATE:
        m_connection.SetPollEnabled(false);
        m_update.Tick(m_mower);
        break;
    case MAIN_FINISH:
        stateFinish();
        break;
    case MAIN_CLOSING:
        closeAndSendReport();
        restart = false;
        break;
    case MAIN_DISCONNECTED:
        break;
    case MAIN_RECONNECT:
        stateReconnect();
        break;
    default:
        restart = false;
        break;
    }
    if (restart && !m_closed)
        m_mainTimer.start();
    m_inTick = false;
    if (ui)
        RefreshGui();
}

void MainWindow::stateReconnect()
{
    const E_ConnectState link = m_connection.State();
    if (link == CONNECT_CONNECTED) {
        m_reconnectPending = false;
        if (ui->m_comboBoxCommPort->currentText() != QLatin1String("AUTO")) {
            const QString port = m_connection.PortName();
            for (int i = 0; i < ui->m_comboBoxCommPort->count(); ++i) {
                if (ui->m_comboBoxCommPort->itemText(i) == port)
                    ui->m_comboBoxCommPort->setCurrentIndex(i);
            }
        }
        m_mainState = nextState(MAIN_RECONNECT, MainEvent::Reconnected, MAIN_IDLE,
                                static_cast<E_MainState>(m_savedMainState));
        qDebug() << "Reconnected.";
        ui->m_ActionsTab->show();
        ui->m_ActionsTab->setEnabled(true);
        return;
    }
    if (link != CONNECT_IDLE)
        return;
    if (m_reconnectPending) {
        // The link was still closing when the technician asked; now it can open.
        m_reconnectPending = false;
        m_connection.RequestConnect();
        return;
    }
    // The attempt ended without a connection (port, handshake or the mower's buttons;
    // the connection's own messages have told why). Waiting on would never end: the
    // operation that asked gets its ticks back and reports that the mower is not back.
    qDebug() << "(MainWindow) Reconnection failed.";
    m_mainState = nextState(MAIN_RECONNECT, MainEvent::ReconnectFailed, MAIN_IDLE,
                            static_cast<E_MainState>(m_savedMainState));
    ui->m_ActionsTab->show();
    ui->m_ActionsTab->setEnabled(true);
}

void MainWindow::stateLogin()
{
    if (g_guiMainWindow) {
        if (QGroupBox *box = g_guiMainWindow->getGroupBox(0))
            box->setEnabled(false);
        if (QGroupBox *box = g_guiMainWindow->getGroupBox(2))
            box->setEnabled(false);
    }
    RefreshGui();
    qDebug() << "Testing HTTPS newtork connection to back-end server.";
    m_backEnd.SignIn();
    QElapsedTimer elapsed;
    elapsed.start();
    while (!m_backEnd.isConnected() && elapsed.elapsed() < m_signInWaitMs && !m_closed)
        waitSlice();
    if (!m_backEnd.isConnected()) {
        m_askOnQuit = false;
        qDebug() << "[MainWindow] login failure, closing application.";
        m_closed = true;
        close();
        return;
    }
    qDebug() << "(MainWindow) Pelix login OK.";
    m_mainState = nextState(MAIN_LOGIN, MainEvent::SignedIn);
    if (g_guiMainWindow) {
        if (QGroupBox *box = g_guiMainWindow->getGroupBox(0))
            box->setEnabled(true);
        if (QGroupBox *box = g_guiMainWindow->getGroupBox(2))
            box->setEnabled(true);
    }
}

void MainWindow::stateSelectModel()
{
    m_mower.serialNumber.clear();
    m_mower.revision.clear();
    m_mower.connected = false;
    m_mower.batteryVoltage = 0;
    m_mower.batteryPercent = 0;
    RefreshGui();
    ReleaseKeyboard();
    qDebug() << "(MainWindow) Asking for the model.";
    if (m_dialogStart.exec() == QDialog::Accepted && !m_closed) {
        setAlmModel(m_dialogStart.getChosenType());
        LoadCommsIcons();
        UpdateConnectionStatus(CONNECT_IDLE);
        mower_config::getInstance()->loadMowerConfig(m_mower.type);
        m_mainState = nextState(MAIN_SELECT_MODEL, MainEvent::ModelAccepted);
    } else if (!m_closed) {
        m_mainState = nextState(MAIN_SELECT_MODEL, MainEvent::ModelRejected);
    }
    m_testManager.Reset();
}

void MainWindow::stateEnterSerial()
{
    m_dialogSerial.SetModel(m_mower);
    // The dialog takes typed text: the window must not hold the keyboard meanwhile.
    ReleaseKeyboard();
    const int answer = m_dialogSerial.exec();
    if (m_closed)
        return;
    if (answer != QDialog::Accepted) {
        m_mainState = nextState(MAIN_ENTER_SERIAL, MainEvent::SerialRejected);
        return;
    }
    if (!isValidModelType(m_mower.type))
        return;
    const QString typed = m_dialogSerial.GetSerialNumber();
    if (!enteredSerialValid(m_mower.type, typed, build_settings::kIsPelix)) {
        QMessageBox box(QMessageBox::Warning, getString(STRINGID_SN_FORMATERROR_TITLE),
                        getString(STRINGID_SN_FORMATERROR_CONTENT)
                            .arg(serialPattern(m_mower.type, build_settings::kIsPelix)),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    m_mower.serialNumber = typed;
    m_mainState = nextState(MAIN_ENTER_SERIAL, MainEvent::SerialValid);
}

void MainWindow::stateOpenReport()
{
    m_connection.SetPollEnabled(true);
    xml_config *config = xml_config::getInstance();
    // A failed creation names a file that does not exist: nothing is left to send.
    m_reportAwaitingSend = m_report.Create(m_mower.serialNumber, config->getCountry(), config->getDealer());
    if (m_reportAwaitingSend) {
        m_testManager.SetReport(&m_report);
        m_settings.SetReport(&m_report);
        m_update.SetReport(&m_report);
        m_work.SetReport(&m_report);
    } else {
        QMessageBox::warning(this, getString(STRINGID_REPORT_ERROR_TITLE),
                             getString(STRINGID_REPORT_FAILTOCREATE_CONTENT), QMessageBox::Ok);
    }
    m_mainState = nextState(MAIN_OPEN_REPORT, MainEvent::ReportOpened);
    GrabKeyboard();
}

void MainWindow::stateFinish()
{
    m_report.Close();
    warnIfReportIncomplete();
    if (questionYesNo(getString(STRINGID_REPORT_FILE), getString(STRINGID_ASK_TO_PRINT_REPORT_FILE), this)
        == QMessageBox::Yes) {
        const QString path = fileManager::getFilePath(fileManager::reportsDir, m_report.fileName());
        if (m_printer) {
            m_printer(path);
        } else {
            Print_Report printed(this, path);
            if (printed.outcome() == Print_Report::Outcome::FileMissing
                || printed.outcome() == Print_Report::Outcome::CannotRead)
                QMessageBox::warning(this, QStringLiteral("Error"), printed.errorText(), QMessageBox::Ok);
        }
    }
    sendReport();
    m_mainState = nextState(MAIN_FINISH, MainEvent::FinishDone);
}

// A report cut short (a full disk) stays in the Reports folder and is not sent; the
// technician learns where it is before printing or leaving.
void MainWindow::warnIfReportIncomplete()
{
    if (!m_report.isIncomplete())
        return;
    QMessageBox box(QMessageBox::Critical, getString(STRINGID_REPORT_ERROR_TITLE),
                    translate(QStringLiteral("The report file could not be written completely (is the disk full?). "
                                             "It is not sent to the server. The incomplete file is kept here:"))
                        + QLatin1Char('\n') + QDir::toNativeSeparators(m_report.filePath()),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MainWindow::sendReport()
{
    // Send refuses an incomplete report, and the technician was told about it already.
    if (m_report.isIncomplete())
        return;
    if (m_report.Send()) {
        m_reportAwaitingSend = false;
        return;
    }
    QMessageBox::warning(this, getString(STRINGID_REPORT_WARNING_TITLE), getString(STRINGID_REPORT_FAILTOSEND_CONTENT),
                         QMessageBox::Ok);
}

void MainWindow::closeAndSendReport()
{
    ReleaseKeyboard();
    const bool wasOpen = m_report.isOpen();
    m_report.Close();
    if (wasOpen)
        warnIfReportIncomplete();
    // Only a report that already reached the server is not sent again: one whose upload
    // failed at End gets another try now.
    if (m_reportAwaitingSend)
        sendReport();
}

void MainWindow::Disconnect()
{
    qDebug() << "Disconnecting ALM.";
    RefreshGui();
    m_savedMainState = m_mainState;
    m_mainState = nextState(static_cast<E_MainState>(m_mainState), MainEvent::DisconnectRequested);
    m_testManager.AbandonCurrentTest();
    m_connection.RequestDisconnect();
    restartMainTimer();
}

void MainWindow::Reconnect()
{
    qDebug() << "Reconnecting ALM.";
    RefreshGui();
    // Without a Disconnect before (an operation asked at once), the state to come back
    // to is the current one, not whatever an earlier disconnection saved.
    if (m_mainState != MAIN_DISCONNECTED && m_mainState != MAIN_RECONNECT)
        m_savedMainState = m_mainState;
    m_connection.RequestConnect();
    // A link still closing after the disconnection refuses the request; it is made
    // again once the link is idle.
    m_reconnectPending = m_connection.State() == CONNECT_CLOSING;
    m_mainState = nextState(static_cast<E_MainState>(m_mainState), MainEvent::ReconnectRequested);
    restartMainTimer();
}

void MainWindow::QuitYAVO()
{
    m_askOnQuit = false;
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A firmware image half written to the mower must not lose its link.
    if (m_update.BlocksBeingWritten()) {
        qDebug() << "(MainWindow) Close refused while the firmware image is written to the mower.";
        event->ignore();
        return;
    }
    if (m_askOnQuit) {
        const QString name = windowTitleText(build_settings::kIsPelix);
        // The session stands still while the technician decides: no step, no box of a
        // test on top of the question.
        QScopedValueRollback<bool> hold(m_ticksHeld, true);
        if (questionYesNo(getString(STRINGID_QUITYAVO_TITLE), getString(STRINGID_QUITYAVO_CONTENT).arg(name), this)
            != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    qDebug() << "Stopping.";
    m_closed = true;
    m_mainTimer.stop();
    m_testManager.AbandonCurrentTest();
    m_connection.RequestDisconnect();
    QThread::msleep(static_cast<unsigned long>(m_closePauseMs));
    m_connection.Stop();
    m_backEnd.Stop();
    QThread::msleep(static_cast<unsigned long>(m_closePauseMs));
    m_mainState = nextState(static_cast<E_MainState>(m_mainState), MainEvent::WindowClosing);
    // The event loop may end before another tick comes: the report is closed and
    // sent here rather than by the closing state.
    closeAndSendReport();
    event->accept();
}
