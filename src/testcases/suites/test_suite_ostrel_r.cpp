/*
 * Combines the R order table, which has no visual inspections, with traits that name the R connect
 * test; the running of the sequence stays in Test_Suite_Base.
 */
#include "testcases/suites/test_suite_ostrel_r.h"

#include "testcases/suites/Test_Suite_Orders.h"

const Test_Suite_Traits test_suite_ostrel_r::kTraits = {
    "Ostrel R test suite complete",
    /* tabAfterSelect */ false,
    /* translatedResultsLabel */ false,
    /* chargingRequests */ false,
    /* connectTest */ TESTID_CONNECT_R,
};

test_suite_ostrel_r::test_suite_ostrel_r(Ui::MainWindow *form, ALM_Commands *commands)
    : Test_Suite_Base(form, commands, kTraits)
{
}

QVector<E_TestObjectID> test_suite_ostrel_r::OrderTable() const
{
    return test_suite_orders::OstrelR();
}
