/*
 * Reads the test catalogue into a map keyed by test ID and overlays its entries on test records.
 * loadTestsConfigs finds the "tests" section, readTestConfigs turns each entry into a TestConfig,
 * and readTestVariants adds the model overrides to it. applyTestConfig later writes the entry and
 * then the model's override into a record, so the override wins. Flags beside the parameters tell
 * a given 0 from a parameter that was left out. Loading has to come first, since applying against
 * the empty map changes nothing.
 */
#include "config/test_catalogue.h"

#include <QDebug>

#include <algorithm>
#include <limits>

#include "config/catalogue_reading.h"
#include "config/xml_access.h"
#include "testcases/variants/TestRecord.h"

using namespace catalogue_reading;

namespace {

using TestConfigMap = QMap<int, TestConfig>;

// Created on the first call, so the map exists whichever function runs first. The reference lets
// the loader replace the contents in place.
TestConfigMap &testConfigs()
{
    static TestConfigMap map;
    return map;
}

void readSteps(const QDomElement &stepsElement, QStringList &steps)
{
    forEachItem(stepsElement.firstChild().toElement(), QStringLiteral("testStep"), [&](const QDomElement &step) {
        insertStep(steps, intAttribute(step, QStringLiteral("idx")), value(step));
    });
}

template <typename Visit>
void forEachParam(const QDomElement &paramsElement, Visit visit)
{
    forEachItem(paramsElement.firstChild().toElement(), QStringLiteral("testParam"), visit);
}

// Guards the writes into the parameter arrays: an idx of 12 or -1 is skipped instead of writing
// outside the twelve places.
bool isParamIndex(int idx) { return idx >= 0 && idx < kTestParamCount; }

// Clamps before the cast, because a large unsigned value would turn negative: 3000000000 becomes
// 2147483647, not -1294967296.
int32_t toSeconds(uint32_t seconds)
{
    return static_cast<int32_t>(std::min<uint32_t>(seconds, std::numeric_limits<int32_t>::max()));
}

// Gives the indexes as text for the log: when only 0 to 9 are given, the result is "10,11". An
// empty result means that nothing is missing.
QString missingParams(const std::array<bool, kTestParamCount> &given)
{
    QStringList missing;
    for (int i = 0; i < kTestParamCount; ++i) {
        if (!given[i])
            missing << QString::number(i);
    }
    return missing.join(QLatin1Char(','));
}

}  // namespace

// Works from what `entry` holds at the time of the call. In the catalogue, "testSteps" therefore
// has to stand before "testVariants" within an entry; otherwise a model's changes would be made to
// an empty list instead of the entry's steps.
void readTestVariants(const QDomElement &variantsElement, TestConfig &entry)
{
    forEachChild(variantsElement, [&](const QDomElement &model) {
        TestConfigVariant variant;
        forEachChild(model, [&](const QDomElement &child) {
            const QString name = child.tagName();
            if (name == QLatin1String("testSteps")) {
                forEachItem(child.firstChild().toElement(), QStringLiteral("testStep"), [&](const QDomElement &step) {
                    // The entry's steps are copied only when the model really has a step of its
                    // own. Without one the list stays empty, which applyTestConfig takes as "keep
                    // the entry's steps".
                    if (variant.steps.isEmpty())
                        variant.steps = entry.steps;
                    overrideStep(variant.steps, intAttribute(step, QStringLiteral("idx")), value(step));
                });
            } else if (name == QLatin1String("testParams")) {
                forEachParam(child, [&](const QDomElement &param) {
                    // Copying all twelve values first makes every valid idx writable in the list.
                    // The flags come along: if the entry gives 0 and 1 and the model changes 1 and
                    // 5, then 0, 1 and 5 are marked as given.
                    if (variant.params.isEmpty()) {
                        variant.params = QList<int32_t>(entry.params.begin(), entry.params.end());
                        variant.paramGiven = entry.paramGiven;
                    }
                    const int idx = intAttribute(param, QStringLiteral("idx"));
                    if (isParamIndex(idx)) {
                        variant.params[idx] = intValue(param);
                        variant.paramGiven[idx] = true;
                    }
                });
            } else if (name == QLatin1String("testAllocatedTime")) {
                variant.allocatedTime = unsignedValue(child);
            }
        });
        // The element's tag name is the key, so it has to equal what getModelKey returns for the
        // model. A second element with the same name replaces the first.
        entry.variants.insert(model.tagName(), variant);
    });
}

QMap<int, TestConfig> readTestConfigs(const QDomElement &section)
{
    TestConfigMap result;
    const QDomElement first =
        getElementByPath(section, QStringLiteral("/%1/%2").arg(QStringLiteral("testsConfigs"), QStringLiteral("testConfig")));
    forEachItem(first, QStringLiteral("testConfig"), [&](const QDomElement &entryElement) {
        TestConfig entry;
        entry.id = intAttribute(entryElement, QStringLiteral("ID"));
        forEachChild(entryElement, [&](const QDomElement &child) {
            const QString name = child.tagName();
            if (name == QLatin1String("testObjectID")) {
                entry.objectId = intValue(child);
            } else if (name == QLatin1String("testCaseName")) {
                entry.caseName = value(child);
            } else if (name == QLatin1String("testAllocatedTime")) {
                entry.allocatedTime = unsignedValue(child);
            } else if (name == QLatin1String("testSteps")) {
                readSteps(child, entry.steps);
            } else if (name == QLatin1String("testParams")) {
                forEachParam(child, [&](const QDomElement &param) {
                    const int idx = intAttribute(param, QStringLiteral("idx"));
                    if (isParamIndex(idx)) {
                        entry.params[idx] = intValue(param);
                        // Set even when the value is 0, so that a given 0 still overwrites the
                        // record's value.
                        entry.paramGiven[idx] = true;
                    }
                });
            } else if (name == QLatin1String("testVariants")) {
                readTestVariants(child, entry);
            }
        });
        // Checked after all children are read, and for the entry's own parameters only; those that
        // a model adds do not count here.
        const QString missing = missingParams(entry.paramGiven);
        if (!missing.isEmpty()) {
            qDebug().noquote() << QStringLiteral("(test_catalogue) testConfig %1 gives no testParam %2; "
                                                 "the built-in values stay.")
                                      .arg(entry.id).arg(missing);
        }
        // When two entries carry the same ID, the later one replaces the earlier one completely.
        result.insert(entry.id, entry);
    });
    return result;
}

void loadTestsConfigs(const QString &path)
{
    const QDomDocument doc = loadXmlFile(path);
    const QDomElement section = getElementByPath(getDocumentElement(doc), QStringLiteral("/%1").arg("tests"));
    testConfigs() = section.isNull() ? TestConfigMap() : readTestConfigs(section);
    qDebug().noquote() << QStringLiteral("(test_catalogue) %1 test entries.").arg(testConfigs().size());
}

// Each field falls through three levels. With 600 seconds in the entry and 900 for the model the
// record gets 900; with 0 for the model it gets 600; with 0 in both it keeps its own time.
void applyTestConfig(E_ALM_Type model, int configId, TestRecord *record)
{
    if (!record)
        return;
    const auto it = testConfigs().constFind(configId);
    if (it == testConfigs().constEnd())
        return;
    const TestConfig &entry = it.value();
    if (!entry.caseName.isEmpty())
        record->title = entry.caseName;
    if (entry.allocatedTime != 0)
        record->allocatedTime = toSeconds(entry.allocatedTime);
    if (!entry.steps.isEmpty())
        record->steps = entry.steps;
    for (int i = 0; i < kTestParamCount; ++i) {
        if (entry.paramGiven[i])
            record->params[i] = entry.params[i];
    }

    // The entry's values are already in the record here, so returning for a model without an
    // override leaves them in force.
    const auto v = entry.variants.constFind(getModelKey(model));
    if (v == entry.variants.constEnd())
        return;
    if (v->allocatedTime != 0)
        record->allocatedTime = toSeconds(v->allocatedTime);
    if (!v->steps.isEmpty())
        record->steps = v->steps;
    if (!v->params.isEmpty()) {
        // The flags include those copied from the entry, so some values are written a second time
        // unchanged; parameters that neither level gives are still skipped.
        for (int i = 0; i < kTestParamCount && i < v->params.size(); ++i) {
            if (v->paramGiven[i])
                record->params[i] = v->params[i];
        }
    }
}
