/*
 * Configures Keypad_Test for the R model, with a closing instruction line among the traits.
 */
#include "testcases/Test_Keypad_R.h"

namespace {

const Keypad_Traits kTraits{":/test_images/images/KAVRO_OSTRELR_KEYPAD_TEST_%1.png", false, true,
                            "6. Go back to top menu."};

} // namespace

// Separate from Test_Keypad's latch, though both have the same name.
bool Test_Keypad_R::s_keyLatch = false;

Test_Keypad_R::Test_Keypad_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Keypad_Test(form, commands, operatorInterface, TESTID_KEYPAD_R, kTraits, s_keyLatch)
{
}
