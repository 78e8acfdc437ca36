/*
 * Holds the built-in texts and pictures of the repair-work operations in two sets: one per model
 * family, and one for the time before a model is known. Rules() points into the family set, while
 * workConstructorRecord() looks up the other set by operation id and falls back to EmptyRecord().
 * Both sets live in the single WorkRecords object behind records(), built on first use and never
 * changed. Overlay() passes a caller's record on to the catalogue.
 */
#include "operations/variants/WorkRecords.h"

#include "config/operation_catalogue.h"
#include "operations/variants/Operation_Families.h"
#include "work/E_WorkObjectID.h"

#include <QMap>

namespace {

const QString kBlank = QStringLiteral(":/test_images/images/blank.png");
const QString kSpaceBar = QStringLiteral(":/test_images/images/space_bar.png");
// A list with one empty entry, not an empty list: its size is 1, and reading entry 0 gives an
// empty path.
const QStringList kNoStepPicture{QString()};

// Nine entries: positions 0 to 6 carry the numbers 1 to 7, and the last two are the closing texts.
// The printed number is therefore always one more than the position.
const QStringList kCalibrationSteps{
    QStringLiteral("1. Remove mower from dock."), QStringLiteral("2. Place mower on flat level surface."),
    QStringLiteral("3. Press SPACE bar."),        QStringLiteral("4. Lift front of mower"),
    QStringLiteral("5. Press SPACE bar."),        QStringLiteral("6. Put mower down."),
    QStringLiteral("7. Press SPACE bar."),        QStringLiteral("Done"),
    QStringLiteral("Press SPACE to redo."),
};

// Fourteen entries: thirteen numbered steps at positions 0 to 12, then the restart prompt at
// position 13. Both families and the constructor record use this same list.
const QStringList kCommsModuleSteps{
    QStringLiteral("1. Press SPACE to start."),        QStringLiteral("2. Disconnect mower."),
    QStringLiteral("3. Replace comms module."),        QStringLiteral("4. Reconnect mower."),
    QStringLiteral("5. Press Authenticate button."),   QStringLiteral("6. Re-connecting."),
    QStringLiteral("7. Reconnected."),                 QStringLiteral("8. Reading new IccID."),
    QStringLiteral("9. Connecting to server."),        QStringLiteral("10. Getting mower's IccID."),
    QStringLiteral("11. Registering new IccID."),      QStringLiteral("12. Checking IccId registration."),
    QStringLiteral("13. Disconnecting from server."),  QStringLiteral("Press SPACE to restart."),
};

// The built-in main-module lists hold thirteen steps; the shipped catalogue gives the
// fourteen (first family) and fifteen (second family) the operation shows.
QStringList mainModuleSteps(const char *configuring)
{
    // Only the entry at position 10 varies: the first family passes "11. Configuring" and the
    // second the same text with a full stop. It arrives as a run-time pointer, so it needs
    // fromLatin1, as QStringLiteral takes only a literal; the argument must stay within Latin-1.
    return {QStringLiteral("1. Press SPACE to start."),      QStringLiteral("2. Reading serial no."),
            QStringLiteral("3. Reading connect info."),      QStringLiteral("4. Disconnect mower."),
            QStringLiteral("5. Replace main module."),       QStringLiteral("6. Reconnect mower."),
            QStringLiteral("7. Press Authenticate button."), QStringLiteral("8. Re-connecting."),
            QStringLiteral("9. Reconnected."),               QStringLiteral("10. Writing serial no."),
            QString::fromLatin1(configuring),                QStringLiteral("Done."),
            QStringLiteral("Press SPACE to re-start.")};
}

// The default initialisers run in declaration order, and constructorRecords copies commsFirst, so
// the map must stay below that member.
struct WorkRecords {
    // The calibration records are the ones with two step pictures, first lifting the mower and
    // then putting it down. The second is the same picture as the record's main one, in both
    // families.
    OperationRecord calibrateFirst{
        QStringLiteral("Calibrate LDC"), QStringLiteral("://images/Kavro_OstrelS_Down.png"), kCalibrationSteps,
        QStringLiteral(":/test_images/images/undocked.png"), QStringLiteral(":/test_images/images/check_cable_length.png"),
        kSpaceBar,
        {QStringLiteral("://test_images/images/liftup_test.png"), QStringLiteral("://images/Kavro_OstrelS_Down.png")}};
    OperationRecord calibrateSecond{
        QStringLiteral("Calibrate LDC"), QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_PUT_DOWN.png"),
        kCalibrationSteps, QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_UNDOCKED.png"),
        QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_Cable_Length.png"), kSpaceBar,
        {QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_TEST_LIFTUP.png"),
         QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_PUT_DOWN.png")}};
    OperationRecord commsFirst{QStringLiteral("Replace comms module"),
                               QStringLiteral(":/test_images/images/replace_comms_module.png"), kCommsModuleSteps,
                               kSpaceBar, kBlank, kBlank, kNoStepPicture};
    OperationRecord commsSecond{QStringLiteral("Replace comms module"),
                                QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_SWAP_COMMS_MODULE.png"),
                                kCommsModuleSteps, kSpaceBar, kBlank, kBlank, kNoStepPicture};
    OperationRecord mainFirst{QStringLiteral("Replace main module"),
                              QStringLiteral(":/test_images/images/replace_main_module.png"),
                              mainModuleSteps("11. Configuring"), kSpaceBar, kBlank, kBlank, kNoStepPicture};
    OperationRecord mainSecond{QStringLiteral("Replace main module"),
                               QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_REPLACE_MAIN_MODULE.png"),
                               mainModuleSteps("11. Configuring."), kSpaceBar, kBlank, kBlank, kNoStepPicture};

    // What an operation shows before its model is known, keyed by operation id. These are not
    // simply the first-family records: calibration has no step pictures here, and the main-module
    // list has fifteen entries, with steps 11 to 13 in place of the single configuring step. Only
    // the comms-module entry is a plain copy, so a change to commsFirst shows up in both places.
    QMap<int, OperationRecord> constructorRecords{
        {WORKID_CALIBRATE_LDC,
         OperationRecord{QStringLiteral("Calibrate LDC"), QStringLiteral("://images/Kavro_OstrelS_Down.png"),
                         kCalibrationSteps, QStringLiteral(":/test_images/images/undocked.png"),
                         QStringLiteral(":/test_images/images/check_cable_length.png"), kSpaceBar, kNoStepPicture}},
        {WORKID_COMMS_MODULE_EXCHANGE, commsFirst},
        {WORKID_REPLACE_MAIN_MODULE,
         OperationRecord{QStringLiteral("Replace main module"),
                         QStringLiteral(":/test_images/images/replace_main_module.png"),
                         {QStringLiteral("1. Press SPACE to start."), QStringLiteral("2. Reading serial no."),
                          QStringLiteral("3. Reading connect info."), QStringLiteral("4. Disconnect mower."),
                          QStringLiteral("5. Replace main module."), QStringLiteral("6. Reconnect mower."),
                          QStringLiteral("7. Press Authenticate button."), QStringLiteral("8. Re-connecting."),
                          QStringLiteral("9. Reconnected."), QStringLiteral("10. Writing serial no."),
                          QStringLiteral("11. Setting model."), QStringLiteral("12. Writing Id strings."),
                          QStringLiteral("13. Writing config."), QStringLiteral("Done."),
                          QStringLiteral("Press SPACE to re-start.")},
                         kSpaceBar, kBlank, kBlank, kNoStepPicture}},
    };
};

const WorkRecords &records()
{
    // Made on the first call and kept until the program ends, because Rules() stores addresses of
    // its members and workConstructorRecord() returns references into its map.
    static const WorkRecords r;
    return r;
}

} // namespace

const OperationRecord &Work_Family::EmptyRecord()
{
    // Both lists hold one empty entry, so code that reads position 0 of the steps or step pictures
    // finds an empty string.
    static const OperationRecord empty{QString(), QStringLiteral(":/test_images/images/questionMark.png"),
                                       QStringList{QString()}, kBlank, kBlank, kBlank, kNoStepPicture};
    return empty;
}

// Every work operation: a record for each family, not the R model; the catalogue entry
// of the operation's own id.
const QVector<Operation_Variant_Rule<OperationRecord>> &Work_Family::Rules()
{
    // The lambda fills the table once, on the first call; later calls return the same table.
    static const QVector<Operation_Variant_Rule<OperationRecord>> rules = [] {
        const WorkRecords &r = records();
        // The records are taken by reference on purpose: &first is then the address of the member
        // inside the static WorkRecords. Taken by value, it would be the address of a parameter
        // that is gone when the lambda returns. The id is passed twice because each rule uses the
        // operation's own id for its catalogue entry.
        auto families = [](E_WorkObjectID id, const OperationRecord &first, const OperationRecord &second) {
            return makeVariantRule<OperationRecord>(
                id, id, {{{E_Model_Group::FirstFamily}, &first}, {{E_Model_Group::SecondFamily}, &second}});
        };
        return QVector<Operation_Variant_Rule<OperationRecord>>{
            families(WORKID_REPLACE_MAIN_MODULE, r.mainFirst, r.mainSecond),
            families(WORKID_CALIBRATE_LDC, r.calibrateFirst, r.calibrateSecond),
            families(WORKID_COMMS_MODULE_EXCHANGE, r.commsFirst, r.commsSecond),
        };
    }();
    return rules;
}

void Work_Family::Overlay(E_ALM_Type type, int catalogueId, OperationRecord *record)
{
    applyWorkConfig(type, catalogueId, record);
}

const OperationRecord &workConstructorRecord(int workObjectId)
{
    const auto &defaults = records().constructorRecords;
    const auto it = defaults.constFind(workObjectId);
    // Returns a reference to the entry inside the static map, which is const and so never moves
    // it. QMap::value() would not do here: it returns a copy, and the reference would outlive it.
    // An id without an entry, for example a new operation not yet added to the map, gets the empty
    // default.
    return it != defaults.constEnd() ? *it : Work_Family::EmptyRecord();
}
