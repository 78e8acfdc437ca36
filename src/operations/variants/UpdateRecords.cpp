/*
 * Holds the built-in texts and pictures of the firmware-update operations and ties them to model
 * groups. records() builds one shared UpdateRecords on first use; Rules() puts pointers to its
 * members into the rule table, and updateConstructorRecord() returns a reference to its
 * first-family member, so both rest on one object that lasts until the program ends. EmptyRecord()
 * gives the default without texts, and Overlay() passes a caller's record on to the catalogue.
 */
#include "operations/variants/UpdateRecords.h"

#include "config/operation_catalogue.h"
#include "operations/variants/Operation_Families.h"
#include "update/E_UpdateObjectID.h"

namespace {

const QString kBlank = QStringLiteral(":/test_images/images/blank.png");

// The update shows these by position, 0 to 11.
const QStringList kUpdateSteps{
    QStringLiteral("1. Place mower in dock."),        QStringLiteral("2. Press SPACE bar."),
    QStringLiteral("3. Obtaining update data file."), QStringLiteral("4. Checking for SW update."),
    QStringLiteral("5. Retrieving binary file."),     QStringLiteral("6. Initiating update."),
    QStringLiteral("7. Transferring image."),         QStringLiteral("8. Waiting for ALM to update."),
    QStringLiteral("9. Reconnect mower."),            QStringLiteral("10. Press authenticate button."),
    QStringLiteral("11. Reconnected."),               QStringLiteral("12. Checking SW version."),
};

// rModel is a copy of firstFamily made by its default initialiser. Members are initialised in the
// order they are declared, so firstFamily must stay above it.
struct UpdateRecords {
    UpdateRecord firstFamily{QStringLiteral("Update Firmware"), QStringLiteral(":/test_images/images/firmware_update.png"),
                             kUpdateSteps, QStringLiteral(":/test_images/images/docked.png"),
                             QStringLiteral(":/test_images/images/space_bar.png"), kBlank};
    UpdateRecord secondFamily{QStringLiteral("Update Firmware"),
                              QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_FIRMWARE_UPDATE.png"), kUpdateSteps,
                              QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_DOCKED.png"),
                              QStringLiteral(":/test_images/images/space_bar.png"), kBlank};
    // The R model's record is the first family's.
    UpdateRecord rModel = firstFamily;
};

const UpdateRecords &records()
{
    // Built once, on the first call, and const from then on; the rule table points into it, so it
    // must stay static.
    static const UpdateRecords r;
    return r;
}

} // namespace

const UpdateRecord &Update_Family::EmptyRecord()
{
    // The step list holds one empty text. stepText(0) finds it and stepText(11) is out of range,
    // yet both give an empty string.
    static const UpdateRecord empty{QString(), QStringLiteral(":/test_images/images/questionMark.png"),
                                    QStringList{QString()}, kBlank, kBlank, kBlank};
    return empty;
}

const QVector<Operation_Variant_Rule<UpdateRecord>> &Update_Family::Rules()
{
    static const QVector<Operation_Variant_Rule<UpdateRecord>> rules = [] {
        const UpdateRecords &r = records();
        using G = E_Model_Group;
        return QVector<Operation_Variant_Rule<UpdateRecord>>{
            makeVariantRule<UpdateRecord>(UPDATEID_ALM, UPDATEID_ALM,
                                          {{{G::FirstFamily}, &r.firstFamily}, {{G::SecondFamily}, &r.secondFamily}}),
            makeVariantRule<UpdateRecord>(UPDATEID_ALM_OSTRELR, UPDATEID_ALM_OSTRELR, {{{G::R}, &r.rModel}}),
        };
    }();
    return rules;
}

void Update_Family::Overlay(E_ALM_Type type, int catalogueId, UpdateRecord *record)
{
    applyUpdateConfig(type, catalogueId, record);
}

const UpdateRecord &updateConstructorRecord()
{
    return records().firstFamily;
}
