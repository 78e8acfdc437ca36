#pragma once

#include "comms/ConnectivityInfo.h"
#include "work/SpaceAfterPressDebounce.h"
#include "work/Work_Module_Swap.h"

#include <QString>

class QLabel;
class QLineEdit;

// Exchange of the comms module (the one with the SIM) and the back-end's SIM record of
// the mower: the old module's ICCID is read, the technician disconnects, swaps the
// module, reconnects and authenticates; the new ICCID is read, the back-end is asked
// which ICCID it holds for the mower's serial number, the new one is registered in
// place of it and the record is read back. The outcome is Pass only when the back-end
// took the registration and holds the new ICCID afterwards.
class Work_CommsModuleExchangeOstrelS : public Work_Module_Swap
{
    Q_OBJECT

public:
    Work_CommsModuleExchangeOstrelS(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                                    I_Test_Case_Required *operatorInterface);
    ~Work_CommsModuleExchangeOstrelS() override;

    void BuildPage(ServiceReport *report) override;
    void Step() override;

public slots:
    void handleButton_Authenticate() override;
    void handleReconectNotification() override;

private:
    enum State {
        WaitStart,
        ReadOldModule,
        ModuleSwap,
        Reconnecting,
        ReadNewModule,
        ConnectServer,
        WaitServer,
        CheckServer,
        ReadRegistration,
        Register,
        CheckRegistration,
        Closing,
        Finished
    };

    void placeWidgets();
    // A failed step: "Fail" in the results pane (after `prefix`) and the Fail picture;
    // the exchange can no longer pass.
    void markFailed(const char *prefix = "");
    void warn(E_STRINGID title, E_STRINGID text);

    int m_state = WaitStart;
    // The serial number read from the connected mower in this run; empty until then,
    // so no back-end request ever names a stale or missing one.
    QString m_serial;
    ConnectivityInfo m_oldModule;
    ConnectivityInfo m_newModule;
    QString m_registeredIccid;
    // A failed step makes the outcome Fail, whatever the read-back shows later.
    bool m_failed = false;
    QLabel *m_iccidCaption = nullptr;
    QLabel *m_newIccidCaption = nullptr;
    QLabel *m_regIccidCaption = nullptr;
    QLineEdit *m_iccidField = nullptr;
    QLineEdit *m_newIccidField = nullptr;
    QLineEdit *m_regIccidField = nullptr;

    static SpaceAfterPressDebounce s_space;
};
