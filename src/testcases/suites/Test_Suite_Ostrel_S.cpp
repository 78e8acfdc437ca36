/*
 * Joins the first-family test order with this suite's own traits, among them selecting each test
 * before its tab is added; the sequence itself is run by Test_Suite_Base.
 */
#include "testcases/suites/Test_Suite_Ostrel_S.h"

#include "testcases/suites/Test_Suite_Orders.h"

const Test_Suite_Traits Test_Suite_Ostrel_S::kTraits = {
    "Ostrel S test suite complete.",
    /* tabAfterSelect */ true,
    /* translatedResultsLabel */ true,
    /* chargingRequests */ true,
    /* connectTest */ TESTID_CONNECT,
};

Test_Suite_Ostrel_S::Test_Suite_Ostrel_S(Ui::MainWindow *form, ALM_Commands *commands)
    : Test_Suite_Base(form, commands, kTraits)
{
}

QVector<E_TestObjectID> Test_Suite_Ostrel_S::OrderTable() const
{
    return test_suite_orders::FirstFamily();
}
