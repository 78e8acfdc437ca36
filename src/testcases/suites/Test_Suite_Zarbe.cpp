/*
 * Gives Test_Suite_Base the traits of this suite and an order table that depends on the edition:
 * the build setting picks which vacuum test stands third in the sequence.
 */
#include "testcases/suites/Test_Suite_Zarbe.h"

#include "testcases/suites/Test_Suite_Orders.h"
#include "yavo_build_settings.h"

const Test_Suite_Traits Test_Suite_Zarbe::kTraits = {
    "Zarbe test suite complete",
    /* tabAfterSelect */ false,
    /* translatedResultsLabel */ true,
    /* chargingRequests */ true,
    /* connectTest */ TESTID_CONNECT,
};

Test_Suite_Zarbe::Test_Suite_Zarbe(Ui::MainWindow *form, ALM_Commands *commands)
    : Test_Suite_Base(form, commands, kTraits)
{
}

QVector<E_TestObjectID> Test_Suite_Zarbe::OrderTable() const
{
    return test_suite_orders::Zarbe(build_settings::kIsPelix);
}
