#pragma once

#include "main/MowerInfo.h"
#include "testcases/suites/Test_Suites.h"

class ALM_Commands;
class ConnectionManager;
class I_Test_Case_Required;
class ServiceReport;
namespace Ui {
class MainWindow;
}

enum E_Test_Manager_State : int {
    TESTMGR_BUILD = 0,
    // A run is in progress: the main window refuses its operation buttons.
    TESTMGR_SEQUENCE = 1,
    TESTMGR_REDO = 2,
    TESTMGR_PAUSED = 3,
    // Waits for the link to be connected, then resumes the current test.
    TESTMGR_RESUME = 4,
    // The next tick returns to TESTMGR_BUILD.
    TESTMGR_RESET = 5,
};

// Runs the tests of the mower being serviced: owns the five suites, creates every
// test object at construction, and on each 100 ms tick of the main window's tests
// state drives the suite of the mower's model.
class Test_Suite_Manager
{
public:
    // The connection manager, and with it its command set, must exist already.
    Test_Suite_Manager(Ui::MainWindow *form, ConnectionManager *connection,
                       I_Test_Case_Required *operatorInterface);
    // The same with the command set given directly (tests without a connection thread).
    Test_Suite_Manager(Ui::MainWindow *form, ALM_Commands *commands,
                       I_Test_Case_Required *operatorInterface);

    // Leaves the state as it is: after a finished run the tabs come back with the
    // Results tab shown, and only a tab the technician picks runs again.
    void ShowTabs(MowerInfo mower);
    void Tick(MowerInfo mower);
    void PauseTests();
    void ResumeTests();
    void Reset();
    void SetReport(ServiceReport *report);
    // The tests are left while one may run (the window closes, End, another
    // operation): while the mower is connected, the current test of the mower's suite
    // switches off what it drives; with the link gone there is nothing to send.
    void StopCurrentTest(MowerInfo mower);

    E_Test_Manager_State GetState() const { return state; }
    // The suite that serves the model type, or none.
    Test_Suite_Base *SuiteFor(E_ALM_Type type);

    // Read directly by the main window.
    E_Test_Manager_State state = TESTMGR_BUILD;

private:
    Ui::MainWindow *m_form;
    // The current test has been paused for the pause now in force.
    bool m_pauseApplied = false;
    ConnectionManager *m_connection;
    I_Test_Case_Required *m_operator;
    Test_Suite_Ostrel_S m_suiteS;
    Test_Suite_Ostrel_M m_suiteM;
    test_suite_ostrel_r m_suiteR;
    Test_Suite_Zarbe m_suiteTKV40;
    Test_Suite_Zarbe_TKV70 m_suiteTKV70;
};
