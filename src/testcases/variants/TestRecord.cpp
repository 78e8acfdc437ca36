/*
 * Turns literal texts and paths into test records and ties records to model groups. A built record
 * owns its strings, while a set holds pointers alone, so the records must outlive the set.
 */
#include "testcases/variants/TestRecord.h"

#include "testcases/variants/TestPictures.h"
#include "testcases/variants/TestRecordSet.h"

using namespace test_pictures;

// Texts of the empty record are empty but not null, as a test page shows them.
const TestRecord EmptyTestRecord =
    makeTestRecord("", kQuestionMark, 5, QStringList{QString::fromLatin1("")}, kBlank, kBlank, kBlank);

TestRecord makeTestRecord(const char *title, const char *picture, int32_t allocatedTime, const QStringList &steps,
                          const char *icon1, const char *icon2, const char *icon3, const TestParams &params,
                          const QStringList &stepPictures)
{
    TestRecord r;
    r.title = QString::fromUtf8(title);
    r.picture = QString::fromUtf8(picture);
    r.allocatedTime = allocatedTime;
    r.steps = steps;
    r.icon1 = QString::fromUtf8(icon1);
    r.icon2 = QString::fromUtf8(icon2);
    r.icon3 = QString::fromUtf8(icon3);
    r.params = params;
    r.stepPictures = stepPictures;
    return r;
}

QStringList numberedPaths(const char *pattern, int count)
{
    QStringList list;
    // Counts from 1: "a%1.png" with count 3 gives a1.png, a2.png and a3.png. A count below 1 gives
    // an empty list.
    for (int i = 1; i <= count; ++i)
        list << QString::fromUtf8(pattern).arg(i);
    return list;
}

TestRecordSet twoFamilies(int testId, const TestRecord &firstFamily, const TestRecord &secondFamily)
{
    // One address fills both slots of a family, so s and m share a record, as do tkv40 and tkv70.
    return TestRecordSet{testId, &firstFamily, &firstFamily, &secondFamily, &secondFamily, nullptr};
}
