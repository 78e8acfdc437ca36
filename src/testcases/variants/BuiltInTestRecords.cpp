/*
 * Joins the three tables of built-in records into one map by test id and answers lookups from it.
 * selectTestRecord turns a mower type into a model group and returns that group's record, while
 * defaultTestRecord serves a second map, derived from the first with some pictures, icons and a
 * parameter changed. Both maps are built on first use and not modified afterwards, which keeps the
 * returned pointers valid.
 */
#include "testcases/variants/BuiltInTestRecords.h"

#include <QMap>

#include <algorithm>

#include "config/E_ALM_Type.h"
#include "config/model_groups.h"
#include "testcases/E_TestObjectID.h"
#include "testcases/variants/TestPictures.h"
#include "testcases/variants/TestRecordSet.h"

using namespace test_pictures;

namespace {

const QMap<int, TestRecordSet> &setsById()
{
    static const QMap<int, TestRecordSet> map = [] {
        QMap<int, TestRecordSet> m;
        // Inserting replaces an existing key, so if two tables held the same test id, the later
        // table's set would win.
        for (const auto *table : {&inspectionTestRecordSets(), &measurementTestRecordSets(), &rModelTestRecordSets()}) {
            for (const TestRecordSet &set : *table)
                m.insert(set.testId, set);
        }
        return m;
    }();
    return map;
}

// The S record is preferred and the R record is the fallback. A set needs at least one of the two,
// because buildDefaults dereferences the result unchecked.
const TestRecord *firstServing(const TestRecordSet &set)
{
    return set.s ? set.s : set.r;
}

// Defaults equal one per-model record; these are the ones that differ from it.
// The staged tests start without step pictures: those come with the model's record.
QMap<int, TestRecord> buildDefaults()
{
    QMap<int, TestRecord> defaults;
    for (const TestRecordSet &set : setsById())
        defaults.insert(set.testId, *firstServing(set));

    // A list holding one empty string, not an empty list.
    const QStringList noStagePictures{QString()};
    // The changes from here on work on copies, so the per-model records keep their own pictures
    // and values. The ids must exist in the map already, as operator[] would otherwise add a new
    // default record.
    defaults[TESTID_LEDS].picture = QStringLiteral(":/test_images/images/test_leds.png");
    defaults[TESTID_LEDS].stepPictures = noStagePictures;
    defaults[TESTID_LIFTUP].picture = QStringLiteral("://test_images/images/liftup_test.png");
    defaults[TESTID_LIFTUP].stepPictures = noStagePictures;
    defaults[TESTID_KEYPAD].stepPictures = noStagePictures;
    defaults[TESTID_STOP_BUTTON].stepPictures = noStagePictures;
    defaults[TESTID_PERIMETER_WIRE].params[0] = 5000;
    for (int id : {int(TESTID_CONNECT), int(TESTID_CONNECT_R)}) {
        defaults[id].icon1 = QString::fromLatin1(kDocked);
        defaults[id].icon2 = QString::fromLatin1(kSpace);
        defaults[id].icon3 = QString::fromLatin1(kBlank);
    }
    defaults[TESTID_TACTILE_SENSOR].stepPictures = noStagePictures;
    defaults[TESTID_LCD].stepPictures = noStagePictures;
    defaults[TESTID_KEYPAD_R].picture = QStringLiteral(":/test_images/images/KAVRO_OSTREL_TEST_KEYPAD_1.png");
    defaults[TESTID_KEYPAD_R].stepPictures = noStagePictures;
    return defaults;
}

const QMap<int, TestRecord> &defaultsById()
{
    static const QMap<int, TestRecord> map = buildDefaults();
    return map;
}

}  // namespace

const TestRecord *selectTestRecord(int testId, int almType)
{
    const auto it = setsById().constFind(testId);
    if (it == setsById().constEnd())
        return nullptr;
    const TestRecordSet &set = it.value();
    // A group the test has no record for gives the null pointer stored in its set, the same answer
    // as an unknown id or group.
    switch (modelOf(almType)) {
    case E_Model_Group::S:
        return set.s;
    case E_Model_Group::M:
        return set.m;
    case E_Model_Group::TKV40:
        return set.tkv40;
    case E_Model_Group::TKV70:
        return set.tkv70;
    case E_Model_Group::R:
        return set.r;
    default:
        return nullptr;
    }
}

int testCatalogueId(int testId)
{
    return testId == TESTID_CONNECT_R ? int(TESTID_CONNECT) : testId;
}

const TestRecord *defaultTestRecord(int testId)
{
    const auto it = defaultsById().constFind(testId);
    return it == defaultsById().constEnd() ? nullptr : &it.value();
}

QVector<int> builtInTestIds()
{
    const QList<int> keys = setsById().keys();
    return QVector<int>(keys.begin(), keys.end());
}

QVector<const TestRecord *> allBuiltInTestRecords()
{
    QVector<const TestRecord *> all;
    // Duplicates are found by address, not by content. A record shared by several models is listed
    // once, while a default is a separate copy and is listed even when it equals its per-model
    // record.
    auto add = [&all](const TestRecord *r) {
        if (r && !all.contains(r))
            all.append(r);
    };
    for (const TestRecordSet &set : setsById()) {
        add(set.s);
        add(set.m);
        add(set.tkv40);
        add(set.tkv70);
        add(set.r);
    }
    for (const TestRecord &r : defaultsById())
        add(&r);
    add(&EmptyTestRecord);
    return all;
}
