/*
 * Configures Keypad_Test with its picture path, traits and a key latch.
 */
#include "testcases/Test_Keypad.h"

namespace {

const Keypad_Traits kTraits{":/test_images/images/KAVRO_OSTREL_TEST_KEYPAD_%1.png", true, false, nullptr};

} // namespace

// One latch for the class, so it outlives a single test object.
bool Test_Keypad::s_keyLatch = false;

Test_Keypad::Test_Keypad(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Keypad_Test(form, commands, operatorInterface, TESTID_KEYPAD, kTraits, s_keyLatch)
{
}
