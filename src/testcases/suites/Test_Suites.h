#pragma once

#include "testcases/suites/Test_Suite_Base.h"

// The five suites: the one suite implementation over each suite's definition (its
// order table and the few points in which it differs, Test_Suites.cpp).
template <const Test_Suite_Traits &Definition>
class Test_Suite : public Test_Suite_Base
{
public:
    Test_Suite(Ui::MainWindow *form, ALM_Commands *commands)
        : Test_Suite_Base(form, commands, Definition)
    {
    }
};

extern const Test_Suite_Traits kSuiteOstrelS;
extern const Test_Suite_Traits kSuiteOstrelM;
extern const Test_Suite_Traits kSuiteOstrelR;
extern const Test_Suite_Traits kSuiteZarbe;
extern const Test_Suite_Traits kSuiteZarbeTKV70;

// S (1) and XK30 (6).
using Test_Suite_Ostrel_S = Test_Suite<kSuiteOstrelS>;
// M (3), SK50 (7) and MK70 (8).
using Test_Suite_Ostrel_M = Test_Suite<kSuiteOstrelM>;
// R (2).
using test_suite_ostrel_r = Test_Suite<kSuiteOstrelR>;
// Zarbe TKV40 (4).
using Test_Suite_Zarbe = Test_Suite<kSuiteZarbe>;
// Zarbe TKV70 (5).
using Test_Suite_Zarbe_TKV70 = Test_Suite<kSuiteZarbeTKV70>;
