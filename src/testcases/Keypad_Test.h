#pragma once

#include "config/ResourcePicture.h"
#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Automatic.h"

#include <QPixmap>

// What tells the two keypad tests apart.
struct Keypad_Traits
{
    // The key pictures shown until a record brings its own (%1 is the key, 1 to 6).
    const char *defaultPictures;
    // The first-family test holds the main window's busy flag from the first key on.
    bool holdsBusy;
    // The R test writes "PASS"/"FAIL" in capitals, its first verdict replacing the
    // results pane's text; the other test writes the translated "Pass"/"Fail".
    bool capitalVerdicts;
    // Appended to the steps pane after the sixth key (untranslated); null for none.
    const char *closingStep;
};

// The operator presses the mower's six keys in order while the page shows the key to
// press next. Every reading of the key states is judged on the tick it arrives: the
// expected key (other keys pressed with it do not matter) moves on, any other key
// fails at once, the sixth passes.
//
// One press is handled once however long it is held: each test class keeps a key
// latch, set by a reading with a key pressed and cleared by the first reading with
// none. It belongs to the class, not to a run, so a key still held when one run ended
// does not count as the first key of the next; a new test object (a new start of the
// program) starts with it clear.
class Keypad_Test : public Test_Automatic
{
public:
    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void WriteReportLine(ServiceReport *report) override;

protected:
    Keypad_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                E_TestObjectID id, const Keypad_Traits &traits, bool &keyLatch);

private:
    void Verdict(bool passed);

    const Keypad_Traits &m_traits;
    int m_step = 0;
    ResourcePicture m_keyPicture[6];
    bool m_keyAccepted[6] = {};
    bool &m_keyLatch;
};
