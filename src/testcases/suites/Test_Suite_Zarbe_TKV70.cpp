/*
 * Pairs its own completion text with the same edition-dependent order that the other Zarbe suite
 * uses, so a change to that shared table reaches both suites; Test_Suite_Base does the running.
 */
#include "testcases/suites/Test_Suite_Zarbe_TKV70.h"

#include "testcases/suites/Test_Suite_Orders.h"
#include "yavo_build_settings.h"

const Test_Suite_Traits Test_Suite_Zarbe_TKV70::kTraits = {
    "Zarbe TKV70 test suite complete",
    /* tabAfterSelect */ false,
    /* translatedResultsLabel */ true,
    /* chargingRequests */ true,
    /* connectTest */ TESTID_CONNECT,
};

Test_Suite_Zarbe_TKV70::Test_Suite_Zarbe_TKV70(Ui::MainWindow *form, ALM_Commands *commands)
    : Test_Suite_Base(form, commands, kTraits)
{
}

QVector<E_TestObjectID> Test_Suite_Zarbe_TKV70::OrderTable() const
{
    return test_suite_orders::Zarbe(build_settings::kIsPelix);
}
