#pragma once

#include "testcases/E_TestObjectID.h"

#include <QVector>

// The order tables of the suites. The first-family and Zarbe suites share the
// inspection block, the connect prompt and the mower tests; the two Zarbe suites
// run the customer vacuum test in the customer edition.
namespace test_suite_orders {

QVector<E_TestObjectID> FirstFamily();
QVector<E_TestObjectID> Zarbe(bool customerEdition);
QVector<E_TestObjectID> OstrelR();

} // namespace test_suite_orders
