#pragma once

#include "config/ResourcePicture.h"
#include "comms/ConnectionManager.h"
#include "dialogs/Dialog_EndServiceDock.h"
#include "dialogs/Dialog_EnterSerialNo.h"
#include "dialogs/Dialog_FW_Versions.h"
#include "dialogs/Dialog_PopupPic.h"
#include "dialogs/Dialog_Start.h"
#include "dialogs/Dialog_loading.h"
#include "languages/languages.h"
#include "main/E_MainState.h"
#include "main/HeldKeys.h"
#include "main/I_Test_Case_Required.h"
#include "main/KeyboardGrab.h"
#include "main/MowerInfo.h"
#include "server/INST_Server.h"
#include "server/Manuals.h"
#include "server/SFTP_Client.h"
#include "server/ServiceReport.h"
#include "settings/Settings.h"
#include "testcases/Test_Suite_Manager.h"
#include "update/Update.h"
#include "work/Work.h"

#include <QIcon>
#include <QMainWindow>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

#include <functional>

class Dialog_Configure;
class QMessageBox;
class mainwindow_toolbar;
namespace Ui {
class MainWindow;
}

// The program's one window: owns every long-lived part (connection, back end, test
// manager, the three operation controllers, manuals, the report and the dialogs),
// runs the service session as a state machine stepped every 100 ms, shows the mower's
// state and hands the technician's keys to the tests and operations.
class MainWindow : public QMainWindow, public I_Test_Case_Required, public languages
{
    Q_OBJECT

public:
    static constexpr int kMainTimerMs = 100;
    static constexpr int kPortListTimerMs = 1000;
    static constexpr int kCommsFlashMs = 400;
    static constexpr int kAuthPopupMs = 2000;
    static constexpr int kSignInWaitMs = 60000;
    static constexpr int kBackEndTestWaitMs = 60000;
    static constexpr int kClosePauseMs = 1000;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // I_Test_Case_Required
    bool TakeSpacePressed() override;
    bool TakeSpaceReleased() override;
    void ReleaseKeyboard() override;
    void GrabKeyboard() override;
    bool TakePassKey() override;
    bool TakeFailKey() override;
    void ClearKeys() override;
    bool IsMowerConnected() override;
    void SetBusy() override;
    void ClearBusy() override;

    // The display name and the configured manual file of a model (the manual is left
    // as it was for a type without one).
    static void GetModelNameAndManual(E_ALM_Type type, QString &name, QString &manual);
    void ApplyConfiguredLanguage();
    void ApplyBranding();
    void LoadCommsIcons();
    void HideAuthenticationPopup();

    // For tests and the benchmark: what the window holds, and waits made shorter.
    Ui::MainWindow *form() const { return ui; }
    E_MainState mainState() const { return static_cast<E_MainState>(m_mainState); }
    void setMainState(E_MainState state) { m_mainState = state; }
    const MowerInfo &mower() const { return m_mower; }
    ConnectionManager &connection() { return m_connection; }
    INST_Server &backEnd() { return m_backEnd; }
    Test_Suite_Manager &testManager() { return m_testManager; }
    ServiceReport &report() { return m_report; }
    Dialog_Start &startDialog() { return m_dialogStart; }
    Dialog_EnterSerialNo &serialDialog() { return m_dialogSerial; }
    Dialog_PopupPic &popupDialog() { return m_dialogPopup; }
    mainwindow_toolbar *toolbar() const { return m_toolbar; }
    QTimer &mainTimer() { return m_mainTimer; }
    bool isBusy() const { return m_busy; }
    bool askOnQuit() const { return m_askOnQuit; }
    void setWaits(int signInMs, int backEndTestMs, int closePauseMs);
    // Replaces the print dialog of the finish state (tests print to a file or skip).
    void setReportPrinter(std::function<void(const QString &reportPath)> printer) { m_printer = std::move(printer); }
    bool backEndTestRunning() const { return m_backEndTestRunning; }

signals:
    void SigStartTest();
    void SigSFinish();
    void SigStartWork();
    void SigConnect();
    void PauseTest();
    void SigVersionUpdated();
    void languageChanged();

public slots:
    void QuitYAVO();
    void Display_Manual_Failed_Download(int errorState);
    void Display_Manual_Success_Download();
    void Update_Loading_Message(QString newMessage);
    void setSerialNumber(QString newSerialNumber);
    void setAlmModel(E_ALM_Type setModel);
    void on_pushButtonConnect_clicked();
    void on_m_pushButtonTest_clicked();
    void RefreshGui();
    void New_ALM_Data();
    void MainStateTimer();
    void CommsActivityTimer();
    void UpdateConnectionStatus(int connectState);
    void GetCommPortsTimer();
    void FlashCommsIndicator();
    void ToggleCommsIndicator();
    void CommsOpenFail();
    void Reconnect();
    void Disconnect();
    void AuthenticationFail();
    void on_m_pushButton_Home_clicked();
    void on_m_pushButtonSet_clicked();
    void on_m_pushButtonUpdate_clicked();
    void on_m_pushButtonWork_clicked();
    void on_StartWork();
    void on_pushButton_clicked();
    void on_pushButton_Finish_clicked();
    void on_Connect();
    void on_Configure();
    void on_ResetConfig();
    void on_pushButtonAbout_clicked();
    void MowerPhysicallyDisconnected();
    void MowerFailedToRespond();
    void on_toolButton_clicked();
    void on_NetworkTestSFTP();
    void on_NetworkTestHTTPS();
    void NetAuthenticationUpdate();
    void ExpectMowerToDisconnect();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum Picture {
        PIC_COMMS_DISCONNECTED,
        PIC_COMMS_STARTING,
        PIC_COMMS_CONNECTED,
        PIC_COMMS_CONNECTED2,
        PIC_COMMS_STOPPING,
        PIC_AUTH,
        PIC_AUTH_FAIL,
        PIC_ZARBE_AUTH,
        PIC_ZARBE_AUTH_FAIL,
        PIC_OSTRELR_AUTH,
        PIC_CONNECT,
        PIC_DISCONNECT,
        PIC_COUNT
    };

    // Wires the signals of the setting, update and work operations to the slots below.
    void connectOperations();
    void connectUpdates();
    void stateReconnect();
    void openOperation(const char *logLine, E_MainState state, const std::function<void()> &showTabs,
                       bool clearAfterShow);
    void restartMainTimer();
    void stateLogin();
    void stateSelectModel();
    void stateEnterSerial();
    void stateOpenReport();
    void stateFinish();
    void closeAndSendReport();
    void warnIfReportIncomplete();
    // Uploads the report; a failure shows the warning and leaves it awaiting a send.
    void sendReport();
    void showAuthenticationPopup();
    void showLinkLostBox();
    void writeVersionLine();
    void offerMowerSerial();
    void applyBuiltInLogin();
    // Puts a text of the translation tables on the status line and remembers which, so
    // a language change shows the same status in the new language.
    void showStatus(int stringId);
    int questionYesNo(const QString &title, const QString &text, QWidget *parent);

    // SPACE pressed, SPACE released, pass key, fail key: adjacent so that ClearKeys
    // clears all four in one store.
    enum { KEY_SPACE_PRESSED, KEY_SPACE_RELEASED, KEY_PASS, KEY_FAIL };
    alignas(4) quint8 m_keys[4] = {0, 0, 0, 0};
    HeldKeys m_heldKeys;
    // A SPACE release still open is real from now on. The other keys' releases stay
    // open: a test case asking for SPACE mid-tick must not end another key's hold.
    void settleSpaceRelease();
    // A tick begins: the open SPACE release is settled and every other one forgotten.
    void settleKeyReleases();
    bool m_authenticationFailed = false;
    Ui::MainWindow *ui;
    int m_mainState;
    int m_savedMainState = MAIN_SELECT_MODEL;
    MowerInfo m_mower;
    ConnectionManager m_connection;
    INST_Server m_backEnd;
    Test_Suite_Manager m_testManager;
    Settings m_settings;
    Update m_update;
    Work m_work;
    Manuals m_manuals;
    SFTP_Client m_networkTestClient;
    QPalette m_statusPalette;
    QPalette m_customerPalette;
    QPalette m_makerPalette;
    QPalette m_batteryPalette;
    QPalette *m_brandingPalette;
    ResourcePicture m_pictures[PIC_COUNT];
    QIcon m_connectIcon;
    QIcon m_disconnectIcon;
    ServiceReport m_report;
    // The versions of the last connection, which the versions dialog shows.
    FirmwareVersions m_versionsShown;
    Dialog_Start m_dialogStart;
    Dialog_EnterSerialNo m_dialogSerial;
    Dialog_PopupPic m_dialogPopup;
    Dialog_EndServiceDock m_dialogDock;
    Dialog_loading m_dialogLoading;
    Dialog_FW_Versions m_dialogVersions;
    Dialog_Configure *m_dialogConfigure = nullptr;
    mainwindow_toolbar *m_toolbar = nullptr;
    QTimer m_mainTimer;
    QTimer m_commsActivityTimer;
    QTimer m_portListTimer;
    int m_commsIconPhase = 1;
    bool m_askOnQuit = true;
    bool m_busy = false;
    bool m_expectDisconnect = false;
    // A reconnection asked for while the link was still closing: it is requested again
    // once the link is idle.
    bool m_reconnectPending = false;

    // Beyond the window's own members: guards of the state machine and the tools.
    bool m_inTick = false;
    // Set while the window changes pages or asks whether to quit: a tick in between
    // would step what is being left (mower requests there let the timer through).
    bool m_ticksHeld = false;
    bool m_backEndTestRunning = false;
    bool m_linkLostShown = false;
    bool m_closed = false;
    // The report of the last session was created and has not reached the server yet.
    bool m_reportAwaitingSend = false;
    int m_statusId = STRINGID_MW_STATUS_MOWER_DISCONNECTED;
    int m_signInWaitMs = kSignInWaitMs;
    int m_backEndTestWaitMs = kBackEndTestWaitMs;
    int m_closePauseMs = kClosePauseMs;
    std::function<void(const QString &)> m_printer;
    KeyboardGrab m_keyboard{this};
};
