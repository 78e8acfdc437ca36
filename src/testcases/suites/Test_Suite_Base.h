#pragma once

#include "main/MowerInfo.h"
#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Results.h"

#include <QObject>
#include <QString>
#include <QVector>

class ALM_Commands;
class ServiceReport;
class Test_Case_Base;
namespace Ui {
class MainWindow;
}

// What tells one suite from another besides its order of tests.
struct Test_Suite_Traits
{
    // Debug line of the manager when the sequence has ended.
    const char *completionText;
    // The suite's order table for the edition being built.
    QVector<E_TestObjectID> (*order)();
    // The S suite selects and builds a test before adding its tab, so its tabs carry
    // the newly chosen titles; the others add the tab first.
    bool tabAfterSelect;
    // The R suite labels its Results tab with the fixed English text.
    bool translatedResultsLabel;
    // Charging is switched around the self test, keypad and stop-button tests.
    bool chargingRequests;
    // Run and listed only when the mower reports a comms module.
    E_TestObjectID connectTest;
};

// The one implementation of a test suite: lays the tests out as tabs of the main
// window's tab widget with a Results tab last, runs them one per position, switches
// charging at its fixed points, fills the Results page and re-runs single tests.
//
// Positions: 0 before the first test, 1..N the tests, N + 1 the Results, N + 2 idle.
// Every position of the order table gets its tab, also a test that no record of its
// serves for the model (the sequence passes it over): N is 24 for the four suites of
// the two families and 17 for the R suite.
class Test_Suite_Base : public QObject
{
    Q_OBJECT

public:
    Test_Suite_Base(Ui::MainWindow *form, ALM_Commands *commands, const Test_Suite_Traits &traits);
    ~Test_Suite_Base() override;

    void SetReport(ServiceReport *report) { m_report = report; }
    bool IsComplete() const { return m_complete; }
    const char *CompletionText() const { return m_traits.completionText; }

    void ShowTabs(MowerInfo mower);
    void RunStep(MowerInfo mower);
    void RedoStep(MowerInfo mower);
    void ShowResults(MowerInfo mower);
    // After the tabs of a finished run were built again: the run stays finished, its
    // Results tab is filled and shown, and the re-run steps wait for a picked tab.
    void ReturnToResults(MowerInfo mower);
    void NextPosition();
    bool IsTestRunning(int position) const;
    void PauseCurrentTest();
    void ResumeCurrentTest();
    // The tests are being left (or built again): the current test puts back what it
    // set going on the mower.
    void AbandonCurrentTest();
    void Clear();

    QVector<E_TestObjectID> OrderTable() const { return m_traits.order(); }

    int Position() const { return m_position; }
    int TestCount() const { return m_positionMap.size(); }
    // Test id at each position 1..N, as laid out by the last ShowTabs.
    QVector<E_TestObjectID> PositionMap() const { return m_positionMap; }
    Test_Results &Results() { return m_results; }
    QString ResultsLabel() const;

public slots:
    void SignalForRedoTest(QString currentButton);

private:
    Test_Case_Base *TestAt(int position) const;
    void SelectTab(int index);
    int SelectedTab() const;
    void SetCharging(int on);
    // Passed over in the sequence: no start, no report line, no Results row.
    bool SkippedForMower(E_TestObjectID id, const MowerInfo &mower) const;
    bool WithoutRecordFor(E_TestObjectID id) const;
    void StartRerun();
    void FinishAbandoned();

    Ui::MainWindow *m_form;
    ALM_Commands *m_commands;
    ServiceReport *m_report = nullptr;
    Test_Results m_results;
    int m_position = 0;
    Test_Case_Base *m_currentTest = nullptr;
    bool m_complete = false;
    QVector<E_TestObjectID> m_positionMap;
    bool m_rerunReported = false;
    Test_Suite_Traits m_traits;
};
