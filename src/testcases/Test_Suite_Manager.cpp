#include "testcases/Test_Suite_Manager.h"

#include "comms/ConnectionManager.h"
#include "config/model_groups.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>

namespace {

ALM_Commands *commandsOf(ConnectionManager *connection)
{
    return connection ? connection->Commands() : nullptr;
}

} // namespace

Test_Suite_Manager::Test_Suite_Manager(Ui::MainWindow *form, ConnectionManager *connection,
                                       I_Test_Case_Required *operatorInterface)
    : Test_Suite_Manager(form, commandsOf(connection), operatorInterface)
{
    m_connection = connection;
}

Test_Suite_Manager::Test_Suite_Manager(Ui::MainWindow *form, ALM_Commands *commands,
                                       I_Test_Case_Required *operatorInterface)
    : m_form(form)
    , m_connection(nullptr)
    , m_operator(operatorInterface)
    , m_suiteS(form, commands)
    , m_suiteM(form, commands)
    , m_suiteR(form, commands)
    , m_suiteTKV40(form, commands)
    , m_suiteTKV70(form, commands)
{
    test_cases::Instance()->CreateObjects(form, commands, operatorInterface);
}

Test_Suite_Base *Test_Suite_Manager::SuiteFor(E_ALM_Type type)
{
    switch (modelOf(type)) {
    case E_Model_Group::S:
        return &m_suiteS;
    case E_Model_Group::R:
        return &m_suiteR;
    case E_Model_Group::M:
        return &m_suiteM;
    case E_Model_Group::TKV40:
        return &m_suiteTKV40;
    case E_Model_Group::TKV70:
        return &m_suiteTKV70;
    default:
        return nullptr;
    }
}

void Test_Suite_Manager::ShowTabs(MowerInfo mower)
{
    Test_Suite_Base *suite = SuiteFor(mower.type);
    if (!suite)
        return;
    suite->ShowTabs(mower);
    // Rebuilt, the suite stands at position 0 with its first tab shown, which the next
    // re-run step would take as a request to run the first test again. The run is
    // over: its results are what the technician comes back to.
    if (state == TESTMGR_REDO)
        suite->ReturnToResults(mower);
}

void Test_Suite_Manager::Tick(MowerInfo mower)
{
    Test_Suite_Base *suite = SuiteFor(mower.type);
    switch (state) {
    case TESTMGR_BUILD:
        if (suite)
            suite->ShowTabs(mower);
        state = TESTMGR_SEQUENCE;
        break;
    case TESTMGR_SEQUENCE:
        if (!suite)
            break;
        suite->RunStep(mower);
        if (suite->IsComplete()) {
            qDebug() << suite->CompletionText();
            state = TESTMGR_REDO;
        }
        break;
    case TESTMGR_REDO:
        if (suite)
            suite->RedoStep(mower);
        break;
    case TESTMGR_PAUSED:
        // Every suite, the R suite too: its running test must not use up its time
        // while the link is down. Once per pause: nothing restarts its clock meanwhile.
        if (suite && !m_pauseApplied)
            suite->PauseCurrentTest();
        m_pauseApplied = true;
        break;
    case TESTMGR_RESUME:
        // The Connect button asks to resume before the link is up; the test goes on
        // only once the mower answers again.
        if (m_operator && !m_operator->IsMowerConnected())
            break;
        if (suite)
            suite->ResumeCurrentTest();
        state = TESTMGR_SEQUENCE;
        break;
    case TESTMGR_RESET:
        state = TESTMGR_BUILD;
        break;
    }
}

void Test_Suite_Manager::PauseTests()
{
    qDebug() << "Pausing";
    // A second pause while the run waits to resume (the serial-number question on
    // reconnection) holds it again, so the run goes on only after the last resume.
    if (state == TESTMGR_SEQUENCE || state == TESTMGR_RESUME) {
        state = TESTMGR_PAUSED;
        m_pauseApplied = false;
    }
}

void Test_Suite_Manager::ResumeTests()
{
    if (state == TESTMGR_PAUSED)
        state = TESTMGR_RESUME;
}

void Test_Suite_Manager::Reset()
{
    state = TESTMGR_BUILD;
    for (Test_Suite_Base *suite : std::initializer_list<Test_Suite_Base *>{
             &m_suiteS, &m_suiteM, &m_suiteR, &m_suiteTKV40, &m_suiteTKV70})
        suite->Clear();
}

void Test_Suite_Manager::AbandonCurrentTest()
{
    for (Test_Suite_Base *suite : std::initializer_list<Test_Suite_Base *>{
             &m_suiteS, &m_suiteM, &m_suiteR, &m_suiteTKV40, &m_suiteTKV70})
        suite->AbandonCurrentTest();
}

void Test_Suite_Manager::SetReport(ServiceReport *report)
{
    for (Test_Suite_Base *suite : std::initializer_list<Test_Suite_Base *>{
             &m_suiteS, &m_suiteM, &m_suiteR, &m_suiteTKV40, &m_suiteTKV70})
        suite->SetReport(report);
}
