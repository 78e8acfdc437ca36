/*
 * Judges six keypad keys, one fresh press at a time. On each tick StepTest reads all six key
 * states, lets the latch filter out a press already handled, and compares the reading with the key
 * that m_step awaits. An accepted key updates the picture, the panes and m_keyAccepted, which
 * WriteReportLine later turns into the report's attributes. The traits choose the verdict wording,
 * the closing step and whether the busy flag is held.
 */
#include "testcases/Keypad_Test.h"

#include "comms/ALM_Commands.h"
#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

Keypad_Test::Keypad_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                         E_TestObjectID id, const Keypad_Traits &traits, bool &keyLatch)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(id), operatorInterface)
    , m_traits(traits)
    , m_keyLatch(keyLatch)
{
    // Arrays count keys from 0 while the picture names count from 1, so index 0 loads picture 1
    // and index 5 loads picture 6.
    for (int key = 0; key < 6; ++key)
        m_keyPicture[key] = ResourcePictures::get(QString::fromLatin1(traits.defaultPictures).arg(key + 1));
    m_keyLatch = false;
}

void Keypad_Test::StartTest()
{
    qDebug() << "Starting: keypad test.";
    Test_Automatic::StartTest();
    // A record without its own picture for a key keeps the one it had.
    for (int key = 0; key < 6; ++key)
        m_keyPicture[key] = StepPicture(key, m_keyPicture[key]);
    ShowMainPicture(m_keyPicture[0]);
    // From here m_step is the 1-based number of the awaited key; 7 means that the sequence is
    // over.
    m_step = 1;
    for (bool &accepted : m_keyAccepted)
        accepted = false;
    m_stepsPane->clear();
    AppendStep(0);
}

void Keypad_Test::StepTest()
{
    // The base first, so that a key judged later in this tick stands even when the
    // time has just run out.
    Test_Automatic::StepTest();

    int keys[6] = {};
    if (!m_commands || !m_commands->GetKeypadState(keys[0], keys[1], keys[2], keys[3], keys[4], keys[5])) {
        SlotSetTestFailed();
        return;
    }
    bool anyPressed = false;
    for (int state : keys)
        anyPressed = anyPressed || state != 0;
    // Only a reading with no key down re-arms the latch, so sliding from one key to another
    // without letting go counts as one press.
    if (!anyPressed) {
        m_keyLatch = false;
        return;
    }
    if (m_keyLatch)
        return;
    m_keyLatch = true;

    // With m_step 2, keys[1] is judged, m_keyPicture[2] (the picture of key 3) is shown, and
    // m_step becomes 3.
    if (m_step >= 1 && m_step <= 5) {
        const int key = m_step;
        if (keys[key - 1] == 0) {
            Verdict(false);
            SlotSetTestFailed();
            m_step = 7;
            return;
        }
        if (m_traits.holdsBusy && key == 1)
            m_operator->SetBusy();
        ShowMainPicture(m_keyPicture[key]);
        // Verdict reads m_step to recognise the first key, so it has to run before the step moves
        // on.
        Verdict(true);
        AppendStep(key);
        m_keyAccepted[key - 1] = true;
        m_step = key + 1;
    } else if (m_step == 6) {
        const bool passed = keys[5] != 0;
        Verdict(passed);
        if (passed) {
            if (m_traits.closingStep)
                m_stepsPane->append(QString::fromLatin1(m_traits.closingStep));
            m_keyAccepted[5] = true;
        }
        m_step = 7;
        if (passed)
            SlotSetTestPassed();
        else
            SlotSetTestFailed();
    } else if (m_traits.holdsBusy) {
        // Once the sequence is over, a further fresh press gives the window back before FinishTest
        // does.
        m_operator->ClearBusy();
    }
}

void Keypad_Test::Verdict(bool passed)
{
    if (!m_traits.capitalVerdicts) {
        AppendResultText("", passed ? "Pass" : "Fail");
        return;
    }
    const QString word = passed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
    if (m_step == 1)
        m_resultsPane->setText(word);
    else
        m_resultsPane->append(word);
}

E_Test_Result Keypad_Test::FinishTest()
{
    // Also covers a run left without that further press.
    if (m_traits.holdsBusy)
        m_operator->ClearBusy();
    return Test_Automatic::FinishTest();
}

void Keypad_Test::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    ServiceReport::Attributes keys;
    // A key that was never reached is reported as "Fail", just like one that was judged wrong.
    for (int key = 0; key < 6; ++key)
        keys.append({QStringLiteral("Key%1").arg(key + 1), m_keyAccepted[key] ? QStringLiteral("Pass") : QStringLiteral("Fail")});
    report->WriteLine(ReportLine(keys));
}
