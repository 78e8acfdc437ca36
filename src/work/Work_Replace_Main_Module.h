#pragma once

#include "comms/ConnectivityInfo.h"
#include "comms/IdentityInfo.h"
#include "work/SpaceAfterPressDebounce.h"
#include "work/Work_Module_Swap.h"

// Carries the mower's identity over to a new main module: before the swap the serial
// number (with the region) is read and the link checked; after the technician has
// replaced the module, reconnected and authenticated, the serial number, the membrane
// type, for the second family the identity strings, and the region, feature mask and
// go-home values of the model are written to the new module.
class Work_Replace_Main_Module : public Work_Module_Swap
{
    Q_OBJECT

public:
    Work_Replace_Main_Module(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                             I_Test_Case_Required *operatorInterface);
    ~Work_Replace_Main_Module() override;

    void BuildPage(ServiceReport *report) override;
    void Step() override;
    void SetAlmType(int type) { m_modelType = type; }

public slots:
    void handleButton_Authenticate() override;
    void handleReconectNotification() override;

private:
    enum State {
        WaitStart,
        ReadSerial,
        ReadConnectInfo,
        ModuleSwap,
        Reconnecting,
        WriteSerial,
        SetModel,
        WriteIdStrings,
        WriteConfig,
        Finished
    };

    void showNextStep();
    // The result of the identity strings or of the configuration: picture, word and
    // the next step.
    void showOutcome(bool passed);
    void writeConfiguration();

    int m_state = WaitStart;
    IdentityInfo m_identity;
    ConnectivityInfo m_connect;
    int m_modelType = 0;
    int m_nextStep = 0;

    static SpaceAfterPressDebounce s_space;
};
