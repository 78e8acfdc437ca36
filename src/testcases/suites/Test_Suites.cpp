/*
 * Holds the constant definitions from which the suite template makes its classes. The header
 * declares them extern, which gives these const objects external linkage, so it must stay included
 * here.
 */
#include "testcases/suites/Test_Suites.h"

#include "testcases/suites/Test_Suite_Orders.h"
#include "yavo_build_settings.h"

namespace {

// The order member takes a function without arguments, so this wrapper supplies the edition flag.
QVector<E_TestObjectID> zarbeOrder()
{
    return test_suite_orders::Zarbe(build_settings::kIsPelix);
}

} // namespace

// completion text, order, tab after select, translated Results label, charging, connect test
const Test_Suite_Traits kSuiteOstrelS = {"Ostrel S test suite complete.", &test_suite_orders::FirstFamily,
                                         true, true, true, TESTID_CONNECT};
const Test_Suite_Traits kSuiteOstrelM = {"Ostrel M test suite complete.", &test_suite_orders::FirstFamily,
                                         false, true, true, TESTID_CONNECT};
// Charging requests are off here, so the base class's SetCharging sends nothing for this suite.
const Test_Suite_Traits kSuiteOstrelR = {"Ostrel R test suite complete", &test_suite_orders::OstrelR,
                                         false, false, false, TESTID_CONNECT_R};
const Test_Suite_Traits kSuiteZarbe = {"Zarbe test suite complete", &zarbeOrder, false, true, true, TESTID_CONNECT};
const Test_Suite_Traits kSuiteZarbeTKV70 = {"Zarbe TKV70 test suite complete", &zarbeOrder, false, true, true,
                                            TESTID_CONNECT};
