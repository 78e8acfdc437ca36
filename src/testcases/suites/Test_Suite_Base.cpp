#include "testcases/suites/Test_Suite_Base.h"

#include "comms/ALM_Commands.h"
#include "languages/languages.h"
#include "testcases/Test_Case_Base.h"
#include "testcases/test_cases.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QLineEdit>
#include <QTabWidget>

Test_Suite_Base::Test_Suite_Base(Ui::MainWindow *form, ALM_Commands *commands,
                                 const Test_Suite_Traits &traits)
    : QObject(nullptr)
    , m_form(form)
    , m_commands(commands)
    , m_results(form)
    , m_traits(traits)
{
    connect(&m_results, &Test_Results::SigRedoIndividualTest, this, &Test_Suite_Base::SignalForRedoTest);
}

Test_Suite_Base::~Test_Suite_Base() = default;

QString Test_Suite_Base::ResultsLabel() const
{
    return m_traits.translatedResultsLabel ? languages::getString(STRINGID_RESULTS)
                                           : QStringLiteral("Results");
}

Test_Case_Base *Test_Suite_Base::TestAt(int position) const
{
    if (position < 1 || position > m_positionMap.size())
        return nullptr;
    return test_cases::Instance()->Lookup(m_positionMap.at(position - 1));
}

void Test_Suite_Base::SelectTab(int index)
{
    if (m_form && m_form->m_ActionsTab)
        m_form->m_ActionsTab->setCurrentIndex(index);
}

int Test_Suite_Base::SelectedTab() const
{
    return (m_form && m_form->m_ActionsTab) ? m_form->m_ActionsTab->currentIndex() : -1;
}

void Test_Suite_Base::SetCharging(int on)
{
    // The mower answers with an acknowledgement nobody needs: a failed switch
    // shows up in the battery test itself.
    if (m_traits.chargingRequests && m_commands)
        m_commands->SetCharging(on);
}

bool Test_Suite_Base::SkippedForMower(E_TestObjectID id, const MowerInfo &mower) const
{
    if (id == m_traits.connectTest)
        return !mower.connected;
    return WithoutRecordFor(id);
}

// A test none of whose records serves the model would run from the empty default
// record and report the failure of a check nobody made. The connect prompt runs
// from that record on purpose (it only waits for the link), and the connect test
// follows the mower's module.
bool Test_Suite_Base::WithoutRecordFor(E_TestObjectID id) const
{
    if (id == TESTID_PROMPT_CONNECT_MOWER || id == m_traits.connectTest)
        return false;
    const Test_Case_Base *test = test_cases::Instance()->Lookup(id);
    return test && !test->HasOwnRecord();
}

void Test_Suite_Base::ShowTabs(MowerInfo mower)
{
    // Building the pages again returns every test to idle: a test still running (a
    // re-run, a paused run) must not leave its motor turning when it is forgotten.
    AbandonCurrentTest();
    m_position = 0;
    m_currentTest = nullptr;
    m_complete = false;
    m_positionMap.clear();

    QTabWidget *tabs = m_form ? m_form->m_ActionsTab : nullptr;
    auto addTab = [tabs](QWidget *page, const QString &label) {
        if (!tabs || !page)
            return;
        // A page shown again goes to the end, so positions and tab indices agree.
        const int existing = tabs->indexOf(page);
        if (existing >= 0)
            tabs->removeTab(existing);
        tabs->addTab(page, label);
    };

    test_cases *registry = test_cases::Instance();
    for (E_TestObjectID id : OrderTable()) {
        // Every id of an order table has its object: the registry makes one per id.
        Test_Case_Base *test = registry->Lookup(id);
        // Building the page again ends a run that is still going (a re-run left
        // behind): what it set going at the mower is put back first.
        if (test != m_currentTest && test->GetState() != TEST_IDLE)
            test->AbandonTest();
        if (m_traits.tabAfterSelect) {
            test->SelectVariant(mower);
            test->BuildPage();
            addTab(test->GetPage(), test->GetTitle());
            m_positionMap.append(id);
        } else {
            addTab(test->GetPage(), test->GetTitle());
            m_positionMap.append(id);
            test->SelectVariant(mower);
            test->BuildPage();
        }
    }
    addTab(m_results.GetTabWidget(), ResultsLabel());
    m_results.BuildPage();
}

void Test_Suite_Base::RunStep(MowerInfo mower)
{
    const int n = m_positionMap.size();
    if (m_position == 0) {
        NextPosition();
        return;
    }
    if (m_position >= 1 && m_position <= n) {
        const E_TestObjectID id = m_positionMap.at(m_position - 1);
        if (SkippedForMower(id, mower)) {
            NextPosition();
            return;
        }
        SelectTab(m_position - 1);
        Test_Case_Base *test = m_currentTest;
        if (!test)
            return;
        switch (test->GetState()) {
        case TEST_IDLE:
            test->StartTest();
            if (id == TESTID_SELFTEST)
                SetCharging(0);
            break;
        case TEST_RUNNING:
            test->StepTest();
            break;
        case TEST_COMPLETE:
            if (id == TESTID_KEYPAD && !m_complete)
                SetCharging(1);
            else if (id == TESTID_STOP_BUTTON)
                SetCharging(0);
            test->FinishTest();
            test->WriteReportLine(m_report);
            NextPosition();
            break;
        }
        return;
    }
    if (m_position == n + 1) {
        m_complete = true;
        ShowResults(mower);
        NextPosition();
    }
}

// A test left on TEST_COMPLETE when the technician picks another tab has not yet
// run its FinishTest, which is where the concrete tests stop motors, clear the busy
// flag and give charging back; so it is finished before the choice is followed.
void Test_Suite_Base::FinishAbandoned()
{
    if (!m_currentTest || m_currentTest->GetState() != TEST_COMPLETE)
        return;
    if (!m_rerunReported) {
        m_currentTest->WriteReportLine(m_report);
        m_rerunReported = true;
    }
    m_currentTest->FinishTest();
}

void Test_Suite_Base::StartRerun()
{
    m_currentTest->BuildPage();
    m_currentTest->StartTest();
    m_rerunReported = false;
    qDebug() << "Re-running test.";
}

void Test_Suite_Base::RedoStep(MowerInfo mower)
{
    const int n = m_positionMap.size();
    bool rerunStarts = false;
    if (!(m_position == n + 2 && SelectedTab() == n)) {
        const int chosen = SelectedTab() + 1;
        if (chosen >= 1 && chosen <= n + 1 && chosen != m_position && !IsTestRunning(m_position)) {
            FinishAbandoned();
            m_position = chosen;
            m_currentTest = TestAt(chosen);
            rerunStarts = m_currentTest != nullptr;
        }
        SelectTab(m_position - 1);
    }

    if (m_position >= 1 && m_position <= n) {
        // Its tab stays, but there is nothing on it to run again.
        if (!m_currentTest || WithoutRecordFor(m_positionMap.at(m_position - 1)))
            return;
        if (rerunStarts) {
            StartRerun();
        } else if (m_currentTest->GetState() == TEST_COMPLETE) {
            if (!m_rerunReported) {
                m_currentTest->WriteReportLine(m_report);
                m_rerunReported = true;
            } else {
                m_currentTest->FinishTest();
                SelectTab(n);
            }
        } else if (m_currentTest->GetState() == TEST_IDLE) {
            // Its tab was picked again while its result dialog was closing: that is
            // a new re-run request, not a step of a test that is not running.
            StartRerun();
        } else {
            m_currentTest->StepTest();
        }
    } else if (m_position == n + 1) {
        ShowResults(mower);
        NextPosition();
    }
}

void Test_Suite_Base::ShowResults(MowerInfo mower)
{
    const int n = m_positionMap.size();
    if (m_form && m_form->m_LineEditStatus)
        m_form->m_LineEditStatus->setText(ResultsLabel());
    SelectTab(n);
    m_results.ClearResultRows();
    for (int p = 1; p <= n; ++p) {
        const E_TestObjectID id = m_positionMap.at(p - 1);
        if (id == TESTID_PROMPT_CONNECT_MOWER || SkippedForMower(id, mower))
            continue;
        Test_Case_Base *test = TestAt(p);
        // Only a real pass is listed as one, as in the report line: a test left
        // undecided has not passed.
        m_results.AddResultRow(test->GetTitle(), test->GetResult() == RESULT_PASS, p - 1);
    }
}

void Test_Suite_Base::ReturnToResults(MowerInfo mower)
{
    m_complete = true;
    ShowResults(mower);
    m_position = m_positionMap.size() + 2;
    m_currentTest = nullptr;
}

void Test_Suite_Base::NextPosition()
{
    const int n = m_positionMap.size();
    if (m_position + 1 > n + 2)
        return;
    ++m_position;
    m_currentTest = TestAt(m_position);
}

bool Test_Suite_Base::IsTestRunning(int position) const
{
    Test_Case_Base *test = TestAt(position);
    return test && test->GetState() == TEST_RUNNING;
}

void Test_Suite_Base::PauseCurrentTest()
{
    if (Test_Case_Base *test = TestAt(m_position))
        test->PauseTest();
}

void Test_Suite_Base::ResumeCurrentTest()
{
    if (Test_Case_Base *test = TestAt(m_position))
        test->ResumeTest();
}

void Test_Suite_Base::AbandonCurrentTest()
{
    if (m_currentTest)
        m_currentTest->AbandonTest();
}

void Test_Suite_Base::Clear()
{
    AbandonCurrentTest();
    m_position = 0;
    m_currentTest = nullptr;
    m_complete = false;
}

void Test_Suite_Base::SignalForRedoTest(QString currentButton)
{
    bool ok = false;
    const int index = currentButton.toInt(&ok);
    SelectTab(ok ? index : 0);
}
