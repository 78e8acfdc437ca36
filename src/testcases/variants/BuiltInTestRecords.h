#pragma once

#include <QVector>

#include "testcases/variants/TestRecord.h"

// The built-in test records and the rules by which a test's variant picks one.
// All records are constants built on first use and live until the process ends;
// the pointers returned here stay valid for the whole run. Callers copy them.

// The record of test `testId` that serves the mower type `almType` (an E_ALM_Type
// value): inspections and measurement tests serve the first family (1, 3, 6, 7, 8)
// and the second family (4, 5), the battery, drive-motor and cutter tests each of
// S (1, 6), M (3, 7, 8), TKV40 (4) and TKV70 (5), the R-model tests type 2 only.
// nullptr when no record of the test serves the type (type 0, above 8, R for a
// first-family test, ...): the variant then takes EmptyTestRecord and does not
// consult the catalogue.
const TestRecord *selectTestRecord(int testId, int almType);

// The test catalogue entry that a test's variant overlays on the selected record:
// the test's own id, except the second connect-test object, which uses the
// entry of the first.
int testCatalogueId(int testId);

// The record a test class hands to the test base when it is constructed, before
// any model is known; nullptr for an id no test has.
const TestRecord *defaultTestRecord(int testId);

// The ids that have built-in records, in id order.
QVector<int> builtInTestIds();

// Every distinct built-in record, the defaults included (for checks over all).
QVector<const TestRecord *> allBuiltInTestRecords();
