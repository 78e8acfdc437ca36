#pragma once

#include "testcases/Keypad_Test.h"

// The keypad test of the first and the second family: back, enter, left, right, down
// and up, in this order.
class Test_Keypad : public Keypad_Test
{
public:
    Test_Keypad(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

private:
    static bool s_keyLatch;
};
