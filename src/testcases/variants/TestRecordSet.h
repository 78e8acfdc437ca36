#pragma once

#include <QVector>

#include <array>
#include <cstdint>

#include "testcases/variants/TestRecord.h"

// The built-in records of one test by model group; a null member means that no
// record of the test serves that group. Used inside the record tables only.
struct TestRecordSet {
    int testId = -1;
    const TestRecord *s = nullptr;      // types 1 (OstrelS) and 6 (OstrelXK30)
    const TestRecord *m = nullptr;      // types 3 (OstrelM), 7 (OstrelSK50), 8 (OstrelMK70)
    const TestRecord *tkv40 = nullptr;  // type 4 (Zarbe)
    const TestRecord *tkv70 = nullptr;  // type 5 (ZarbeTKV70)
    const TestRecord *r = nullptr;      // type 2 (OstrelR)
};

using TestParams = std::array<int32_t, TestRecord::kParamCount>;

// A record of a test without stages holds one empty step picture, never none.
TestRecord makeTestRecord(const char *title, const char *picture, int32_t allocatedTime, const QStringList &steps,
                          const char *icon1, const char *icon2, const char *icon3, const TestParams &params = {},
                          const QStringList &stepPictures = QStringList{QString()});

// "pattern" with %1 filled by 1 to count: the numbered pictures of a staged test.
QStringList numberedPaths(const char *pattern, int count);

// A test with one record for the first family (types 1, 3, 6, 7, 8) and one for
// the second family (types 4, 5).
TestRecordSet twoFamilies(int testId, const TestRecord &firstFamily, const TestRecord &secondFamily);

// The tables of the inspections and operator checks, of the measurement and
// actuator tests, and of the R-model tests. Each is built on first use.
const QVector<TestRecordSet> &inspectionTestRecordSets();
const QVector<TestRecordSet> &measurementTestRecordSets();
const QVector<TestRecordSet> &rModelTestRecordSets();
