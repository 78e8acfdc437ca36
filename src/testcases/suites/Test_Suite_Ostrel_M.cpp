/*
 * Ties the first-family test order to this suite's completion text and switches; laying out the
 * tabs, stepping and re-running are left to Test_Suite_Base, which receives the traits on
 * construction.
 */
#include "testcases/suites/Test_Suite_Ostrel_M.h"

#include "testcases/suites/Test_Suite_Orders.h"

const Test_Suite_Traits Test_Suite_Ostrel_M::kTraits = {
    "Ostrel M test suite complete.",
    /* tabAfterSelect */ false,
    /* translatedResultsLabel */ true,
    /* chargingRequests */ true,
    /* connectTest */ TESTID_CONNECT,
};

Test_Suite_Ostrel_M::Test_Suite_Ostrel_M(Ui::MainWindow *form, ALM_Commands *commands)
    : Test_Suite_Base(form, commands, kTraits)
{
}

QVector<E_TestObjectID> Test_Suite_Ostrel_M::OrderTable() const
{
    return test_suite_orders::FirstFamily();
}
