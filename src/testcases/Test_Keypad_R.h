#pragma once

#include "testcases/Keypad_Test.h"

// The R model's keypad test: buttons 1 to 6 in this order. It leaves the main
// window's busy flag alone and ends by sending the operator back to the top menu.
class Test_Keypad_R : public Keypad_Test
{
public:
    Test_Keypad_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

private:
    static bool s_keyLatch;
};
