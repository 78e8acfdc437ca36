#pragma once

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "config/E_ALM_Type.h"

struct TestRecord;

// The test catalogue: per test the English title, allotted time, steps and twelve
// parameters that overlay the test's built-in record, with per-model overrides.
// The loader fills one process-wide map that lives until the process ends; the
// apply operation only reads it, on the GUI thread.

inline constexpr int kTestParamCount = 12;

// One model element inside "testVariants".
struct TestConfigVariant {
    uint32_t allocatedTime = 0;  // 0: the model keeps the entry's time
    QStringList steps;           // empty, or the model's complete step list
    QList<int32_t> params;       // empty, or the model's twelve parameters
    // Which of `params` the catalogue gives (the entry's or the model's own); a
    // parameter nobody gives keeps the built-in record's value.
    std::array<bool, kTestParamCount> paramGiven{};
};

// One "testConfig".
struct TestConfig {
    int32_t id = -1;             // "ID"; the entry's key
    int32_t objectId = 0;        // kept as read; not used by the apply operation
    QString caseName;            // empty when the entry gives none
    uint32_t allocatedTime = 0;  // seconds; 0 when the entry gives none
    QStringList steps;           // in position order
    std::array<int32_t, kTestParamCount> params{};
    std::array<bool, kTestParamCount> paramGiven{};
    QMap<QString, TestConfigVariant> variants;  // by model key
};

inline constexpr char kTestCatalogue[] = ":/tools/YAVO_Tests.xml";

// Called once per process by the test registry. The map is replaced as a whole
// (by an empty one when the catalogue cannot be read). Tests may hand in a fixture.
void loadTestsConfigs(const QString &path = QString::fromLatin1(kTestCatalogue));

// Overlays the entry `configId` and then its override for the model on a record
// the caller owns: title, allotted time and steps where the catalogue gives them,
// and each of the twelve parameters the catalogue gives. A parameter the entry
// leaves out keeps the record's value (zeroing it would turn a measurement's limits
// into nonsense). Pictures, icons and step pictures are never touched; a null
// record or an id without an entry changes nothing.
void applyTestConfig(E_ALM_Type model, int configId, TestRecord *record);

// Readers used by the loader (and by tests on fixture documents).
QMap<int, TestConfig> readTestConfigs(const QDomElement &section);
void readTestVariants(const QDomElement &variantsElement, TestConfig &entry);
