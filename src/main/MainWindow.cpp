/*
 * Builds the main window, connects it to its worker threads, dialogs and operations, and turns key
 * strokes into flags or signals. Results from the connection, back end and manuals objects arrive
 * as signals, while timers drive the session state. Running operations poll SPACE, pass and fail
 * through the Take methods; the other recognised keys emit signals tied to the window's slots.
 * Releases pass through HeldKeys first, so that a key held down does not look like repeated
 * strokes.
 */
#include "main/MainWindow.h"

#include "config/ResourcePictures.h"
#include "config/decryptConfigValue.h"
#include "config/fileManager.h"
#include "config/xml_config.h"
#include "dialogs/Dialog_Configure.h"
#include "dialogs/gui_mainwindow.h"
#include "main/AppFont.h"
#include "main/MainWindowRules.h"
#include "main/mainwindow_toolbar.h"
#include "ui_mainwindow.h"
#include "yavo_build_settings.h"
#include "yavo_deployment.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QSslSocket>
#include <QStyle>

#include <cstring>

using namespace mainwindow_rules;

// The operation objects receive ui here, before setupUi has created the widgets, so their
// constructors can keep the pointer but cannot use a widget through it. The body then works in a
// fixed order: form, fonts, palettes, descriptor, connections, threads, timers and finally the
// configuration.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent),
      ui(new Ui::MainWindow),
      m_connection(),
      m_backEnd(),
      m_testManager(ui, &m_connection, this),
      m_settings(ui, &m_connection, this),
      m_update(ui, &m_connection, this),
      m_work(ui, &m_connection, &m_backEnd, this),
      m_manuals(&m_mower),
      m_brandingPalette(&m_makerPalette),
      m_pictures{ResourcePictures::get(QStringLiteral("://images/comms_disconnected.png")),
                 ResourcePictures::get(QStringLiteral("://images/comms_starting.png")),
                 ResourcePictures::get(QStringLiteral("://images/comms_connected.png")),
                 ResourcePictures::get(QStringLiteral("://images/comms_connected2.png")),
                 ResourcePictures::get(QStringLiteral("://images/comms_stopping.png")),
                 ResourcePictures::get(QStringLiteral("://images/authenticating.png")),
                 ResourcePictures::get(QStringLiteral("://images/authentication_fail.png")),
                 ResourcePictures::get(QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_AUTHENTICATION.png")),
                 ResourcePictures::get(QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_AUTHENTICATION_FAIL.png")),
                 ResourcePictures::get(QStringLiteral("://images/KAVRO_OSTRELR_AUTHENTICATE.png")),
                 ResourcePictures::get(QStringLiteral("://images/Connect.png")),
                 ResourcePictures::get(QStringLiteral("://images/Disconnect.png"))},
      m_connectIcon(m_pictures[PIC_CONNECT]),
      m_disconnectIcon(m_pictures[PIC_DISCONNECT]),
      m_dialogStart(this),
      m_dialogSerial(this),
      m_dialogPopup(nullptr),
      m_dialogDock(&m_makerPalette, this),
      m_dialogLoading(nullptr),
      m_dialogVersions(&m_versionsShown, this),
      m_mainTimer(this),
      m_commsActivityTimer(this),
      m_portListTimer(nullptr)
{
    ui->setupUi(this);

    // The edition decides where a session begins: one starts at the login, the other goes straight
    // to the model choice.
    if (build_settings::kIsPelix) {
        m_mainState = MAIN_LOGIN;
    } else {
        m_mainState = MAIN_SELECT_MODEL;
        qDebug() << QSslSocket::sslLibraryVersionString();
    }

    m_toolbar = new mainwindow_toolbar(this);

    ui->label_RevIcon->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxInformation));
    // A label has no clicked signal, so presses on it are caught in eventFilter.
    ui->label_RevIcon->installEventFilter(this);

    // Must follow setupUi, because it changes only the widgets that exist at the time of the call.
    LoadApplicationFonts();
    fileManager::init();
    m_dialogPopup.hide();

    // The same colours go into all three groups, so the panels do not change when the window loses
    // focus or a widget is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        m_statusPalette.setColor(group, QPalette::Text, QColor(0, 0, 150));
        m_customerPalette.setColor(group, QPalette::Base, QColor(255, 255, 255));
        m_customerPalette.setColor(group, QPalette::Window, QColor(255, 255, 255));
        m_customerPalette.setColor(group, QPalette::WindowText, QColor(0, 0, 0));
        m_makerPalette.setColor(group, QPalette::Base, QColor(0, 85, 0));
        m_makerPalette.setColor(group, QPalette::Window, QColor(0, 85, 0));
        m_makerPalette.setColor(group, QPalette::WindowText, QColor(0, 85, 0));
    }
    // The battery field keeps the field palette of the form (white base) under its own
    // text colour; a palette carrying the text colour alone would take the base colour
    // of the branded panel around it and hide the text.
    m_batteryPalette = ui->m_lineEditBatteryVoltage->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Writing the same colour back is not idle: it marks Base as set in this palette, and Qt
        // lets roles that are set win over those inherited from the parent widget.
        m_batteryPalette.setColor(group, QPalette::Base, m_batteryPalette.color(group, QPalette::Base));
        m_batteryPalette.setColor(group, QPalette::Text, QColor(0, 0, 0));
    }
    ui->m_LineEditStatus->setPalette(m_statusPalette);
    ui->m_lineEditBatteryVoltage->setPalette(m_batteryPalette);

    // Created after the colours above are set, because the descriptor works on these same two
    // palettes and the catalogue's colours must come last.
    g_guiMainWindow = new gui_mainwindow(ui, this, &m_makerPalette, &m_customerPalette);

    // The same title as the main-window catalogue's, which every language change puts back.
    setWindowTitle(windowTitleText(build_settings::kIsPelix));
    ui->labelTitle->setText(build_settings::kIsPelix ? QStringLiteral(" Zolt. for TKV40/70")
                                                     : QStringLiteral(" Quillanor"));
    // Connected after the descriptor object, whose language change puts the catalogue's
    // "Ready to Start." on the status line: the line goes on showing the window's status.
    connect(this, &MainWindow::languageChanged, this,
            [this] { ui->m_LineEditStatus->setText(getString(m_statusId)); });

    ui->pushButtonConnect->setIcon(m_connectIcon);
    QSizePolicy tabPolicy = ui->m_ActionsTab->sizePolicy();
    // The tab keeps its place in the layout while hidden, so the widgets around it do not move.
    tabPolicy.setRetainSizeWhenHidden(true);
    ui->m_ActionsTab->setSizePolicy(tabPolicy);

    // Called once directly, because the timer's first tick comes only after kPortListTimerMs.
    GetCommPortsTimer();

    // The connections are made before the threads start, so no early signal is lost. A signal
    // emitted inside a worker thread is queued and its slot runs in the GUI thread, where widgets
    // may be touched.
    connect(&m_mainTimer, &QTimer::timeout, this, &MainWindow::MainStateTimer);
    connect(&m_commsActivityTimer, &QTimer::timeout, this, &MainWindow::CommsActivityTimer);
    connect(&m_portListTimer, &QTimer::timeout, this, &MainWindow::GetCommPortsTimer);
    connect(&m_connection, &ConnectionManager::SigCommsStatus, this, &MainWindow::UpdateConnectionStatus);
    connect(&m_connection, &ConnectionManager::SigCommsOpenFail, this, &MainWindow::CommsOpenFail);
    connect(&m_connection, &ConnectionManager::SigAuthenticationFail, this, &MainWindow::AuthenticationFail);
    connect(&m_connection, &ConnectionManager::SigNewData, this, &MainWindow::New_ALM_Data);
    connect(&m_connection, &ConnectionManager::SigFlashCommsIcon, this, &MainWindow::FlashCommsIndicator);
    connect(&m_dialogStart, &Dialog_Start::SigQuitYAVO, this, &MainWindow::QuitYAVO);
    connect(&m_manuals, &Manuals::SigFailedDownload, this, &MainWindow::Display_Manual_Failed_Download);
    connect(&m_manuals, &Manuals::SigSuccessDownload, this, &MainWindow::Display_Manual_Success_Download);
    connect(&m_manuals, &Manuals::SigLoadingMessageUpdate, this, &MainWindow::Update_Loading_Message);
    // The key signals from keyPressEvent lead to the window's own slots. SigStartTest and
    // SigSFinish use the slots named after the Test and Finish buttons, so key and button take one
    // path.
    connect(this, &MainWindow::SigStartTest, this, &MainWindow::on_m_pushButtonTest_clicked);
    connect(this, &MainWindow::SigStartWork, this, &MainWindow::on_StartWork);
    connect(this, &MainWindow::SigSFinish, this, &MainWindow::on_pushButton_Finish_clicked);
    connect(this, &MainWindow::SigConnect, this, &MainWindow::on_Connect);
    connect(this, &MainWindow::SigVersionUpdated, &m_dialogVersions, &Dialog_FW_Versions::updateDialogData);
    connect(&m_connection, &ConnectionManager::SigPhysicalDisconnect, this, &MainWindow::MowerPhysicallyDisconnected);
    connect(&m_connection, &ConnectionManager::SigMowerNoResponse, this, &MainWindow::MowerFailedToRespond);
    connectOperations();

    m_connection.start(QThread::InheritPriority);
    m_backEnd.start(QThread::InheritPriority);

    // Called directly to show the idle state without waiting for a first status signal from the
    // connection thread.
    UpdateConnectionStatus(CONNECT_IDLE);

    m_mainTimer.setInterval(kMainTimerMs);
    m_mainTimer.start();
    m_portListTimer.start(kPortListTimerMs);

    // The configuration comes first: the edition's sign-in is set on top of what was loaded, and
    // the language choice needs the loaded values.
    xml_config::getInstance()->loadConfig();
    applyBuiltInLogin();
    ApplyConfiguredLanguage();
}

MainWindow::~MainWindow()
{
    // Both threads are told to stop before either is waited for, so they wind down side by side
    // and the waits do not simply add up.
    m_connection.Stop();
    m_backEnd.Stop();
    m_mainTimer.stop();
    m_portListTimer.stop();
    m_commsActivityTimer.stop();
    // The thread objects go with this window: their loops must have ended first.
    m_connection.wait(ConnectionManager::kStopWaitMs);
    // This wait and the one before it are limited by kStopWaitMs. The one for the manuals has no
    // limit, which is why the cancel request must come before it.
    m_backEnd.wait(INST_Server::kStopWaitMs);
    // A download still running gives up at its next step rather than keep the window.
    m_manuals.manualDownloadCancelRequest();
    m_manuals.wait();
    // The parent test leaves the pointer alone when it belongs to another window. The descriptor
    // itself is not deleted here, as a QObject child goes with its parent.
    if (g_guiMainWindow && g_guiMainWindow->parent() == this)
        g_guiMainWindow = nullptr;
    // Frees only the structure of pointers; the widgets are children of the window and are deleted
    // with it. The pointer is set to null because eventFilter tests it before reading
    // label_RevIcon.
    delete ui;
    ui = nullptr;
}

// Chooses the sign-in by edition and writes it to the shared configuration object, so it must run
// again if the configuration is reloaded and these values are still wanted.
void MainWindow::applyBuiltInLogin()
{
    xml_config *config = xml_config::getInstance();
    config->setLogin(QString());
    if (build_settings::kIsPelix) {
        config->setLogin(decryptConfigValue(QString::fromLatin1(deployment::PELIX_SFTP_LOGIN_ENC)));
        config->setPassword(decryptConfigValue(QString::fromLatin1(deployment::PELIX_SFTP_PASSWORD_ENC)));
    } else {
        config->setLogin(decryptConfigValue(QString::fromLatin1(deployment::KAVRO_SFTP_LOGIN_ENC)));
        config->setPassword(decryptConfigValue(QString::fromLatin1(deployment::KAVRO_SFTP_PASSWORD_ENC)));
    }
}

// Replaces all three waits together, in milliseconds; a caller that wants to change one must pass
// the other two as well.
void MainWindow::setWaits(int signInMs, int backEndTestMs, int closePauseMs)
{
    m_signInWaitMs = signInMs;
    m_backEndTestWaitMs = backEndTestMs;
    m_closePauseMs = closePauseMs;
}

// ---- Operator interface -------------------------------------------------------

bool MainWindow::TakeSpacePressed()
{
    const bool pressed = m_keys[KEY_SPACE_PRESSED] != 0;
    m_keys[KEY_SPACE_PRESSED] = 0;
    return pressed;
}

bool MainWindow::TakeSpaceReleased()
{
    // Settling first lets an operation see a release at once, without waiting for the next tick.
    // From then on a press of SPACE counts as new and no longer voids that release.
    settleSpaceRelease();
    const bool released = m_keys[KEY_SPACE_RELEASED] != 0;
    m_keys[KEY_SPACE_RELEASED] = 0;
    return released;
}

void MainWindow::ReleaseKeyboard()
{
    m_keyboard.release();
}

void MainWindow::GrabKeyboard()
{
    m_keyboard.grab();
}

bool MainWindow::TakePassKey()
{
    const bool pressed = m_keys[KEY_PASS] != 0;
    m_keys[KEY_PASS] = 0;
    return pressed;
}

bool MainWindow::TakeFailKey()
{
    const bool pressed = m_keys[KEY_FAIL] != 0;
    m_keys[KEY_FAIL] = 0;
    return pressed;
}

// Drops the recorded strokes and the open releases alike. Without the second step, a release from
// before the call could still be reported at a later tick. sizeof covers all flags only while
// m_keys is an array and not a pointer.
void MainWindow::ClearKeys()
{
    std::memset(m_keys, 0, sizeof m_keys);
    m_heldKeys.clear();
}

// Moves an open SPACE release into the flag that TakeSpaceReleased reads. Without an open release
// the flag stays as it is, so an earlier release not yet taken is kept.
void MainWindow::settleSpaceRelease()
{
    if (m_heldKeys.settle(Qt::Key_Space))
        m_keys[KEY_SPACE_RELEASED] = 1;
}

// SPACE is the one key whose release is recorded, so it is settled first and the open releases of
// other keys are then dropped. In the opposite order the SPACE release would be lost.
void MainWindow::settleKeyReleases()
{
    settleSpaceRelease();
    m_heldKeys.clear();
}

bool MainWindow::IsMowerConnected()
{
    return m_connection.State() == CONNECT_CONNECTED;
}

// A plain flag, not a count: one ClearBusy ends the busy state however many SetBusy calls came
// before it.
void MainWindow::SetBusy()
{
    m_busy = true;
}

void MainWindow::ClearBusy()
{
    m_busy = false;
}

// ---- Keys and the revision icon ---------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Both kinds of repeat stop here: those Qt marks, and a press that finds an open release of
    // the same key. The second test also voids that release. For a repeat pair of SPACE, the
    // release opens an entry, the press removes it, and neither flag changes.
    if (event->isAutoRepeat() || m_heldKeys.pressContinuesHold(event->key()))
        return;
    // SPACE, pass and fail set flags that wait for a Take call. The other actions emit signals to
    // this same window, so their slots run to the end before the event goes on to the base class.
    switch (keyPressAction(event->key(), false)) {
    case KeyAction::SpacePressed:
        qDebug() << "-- SPACE pressed --";
        m_keys[KEY_SPACE_PRESSED] = 1;
        break;
    case KeyAction::Connect:
        emit SigConnect();
        break;
    case KeyAction::End:
        emit SigSFinish();
        break;
    case KeyAction::Fail:
        m_keys[KEY_FAIL] = 1;
        break;
    case KeyAction::Pass:
        m_keys[KEY_PASS] = 1;
        break;
    case KeyAction::Test:
        emit SigStartTest();
        break;
    case KeyAction::Work:
        emit SigStartWork();
        break;
    case KeyAction::None:
        break;
    }
    QMainWindow::keyPressEvent(event);
}

// Sets no flag yet, because the release may be half of a repeat pair. It stays open in HeldKeys
// until a press voids it or a settle call makes it real.
void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    m_heldKeys.released(event->key());
    QMainWindow::keyReleaseEvent(event);
}

// Nothing opens while the icon is disabled. exec() returns only when the versions dialog is
// closed, and the press then goes on to the base class like other events.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (ui && watched == ui->label_RevIcon && event->type() == QEvent::MouseButtonPress
        && ui->label_RevIcon->isEnabled()) {
        m_dialogVersions.exec();
    }
    return QMainWindow::eventFilter(watched, event);
}
