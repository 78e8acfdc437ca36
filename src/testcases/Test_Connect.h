#pragma once

#include "comms/ConnectivityInfo.h"
#include "testcases/Test_Automatic.h"

// The connectivity equipment of a connected-model mower: after SPACE the mower must
// report itself a connectivity model, its mobile module must hold an eSIM identity
// that is not all zero, and its signal strength must lie within p0..p1. Two objects
// of the class exist, the last test of the first suites and of the R suite.
class Test_Connect : public Test_Automatic
{
public:
    Test_Connect(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void WriteReportLine(ServiceReport *report) override;

private:
    enum Step { WaitForSpace, CheckEsim, CheckSignal, Decided };
    bool ReadIdentityConnected();
    void CheckSignalStrength();

    int m_step = WaitForSpace;
    ConnectivityInfo m_connectivity;
    // The window the test was built with, for a model that none of its records serves.
    qint32 m_builtInLowest;
    qint32 m_builtInHighest;
};
