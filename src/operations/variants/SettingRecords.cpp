/*
 * Holds the built-in texts and pictures of the setting operations and decides which of them serve
 * a mower type. settingConstructorRecord finds a record by setting id alone. SelectVariant instead
 * looks up a rule from Rules(), copies the record it points to and passes the copy through
 * Overlay, or takes EmptyRecord when the rule gives none. The variant records live in one static
 * SettingRecords and the rules point into it, so it must stay in place and unchanged.
 */
#include "operations/variants/SettingRecords.h"

#include "config/operation_catalogue.h"
#include "operations/variants/Operation_Families.h"
#include "settings/E_SettingObjectID.h"

#include <QMap>

namespace {

// These constants are set up during static initialisation and records() copies them on its first
// call, so that call must not come from another file's static initialiser, which may run earlier.
const QString kBlank = QStringLiteral(":/test_images/images/blank.png");
const QString kQuestionMark = QStringLiteral(":/test_images/images/questionMark.png");

// Each text carries its own number, so inserting a step means renumbering those after it.
// Operations read steps by position: stepText(0) is the step numbered 1.
const QStringList kConnectModeSteps{QStringLiteral("1. Select connect mode."), QStringLiteral("2. Press Set button."),
                                    QStringLiteral("3. Wait for mower to reboot"), QStringLiteral("4. Press Authenticate")};
const QStringList kFlashResetSteps{QStringLiteral("1. Press Reset button."), QStringLiteral("2. Wait for mower to reboot"),
                                   QStringLiteral("3. Press Authenticate")};
const QStringList kRegionSteps{QStringLiteral("1. Select region."), QStringLiteral("2. Press Set button.")};
const QStringList kModeSteps{QStringLiteral("1. Select mode."), QStringLiteral("2. Press Set button.")};
const QStringList kModelSteps{QStringLiteral("1. Select model."), QStringLiteral("2. Press Set button.")};
const QStringList kPinSteps{QStringLiteral("1. Press Reset PIN button.")};
const QStringList kSerialSteps{QStringLiteral("1. Enter new serial no."), QStringLiteral("2. Press Set.")};

// Every built-in setting record has the three blank icons; a record without pictures
// of its own holds one empty step picture.
OperationRecord settingRecord(const char *title, const QString &picture, const QStringList &steps,
                              const QStringList &stepPictures = QStringList{QString()})
{
    return OperationRecord{QString::fromLatin1(title), picture, steps, kBlank, kBlank, kBlank, stepPictures};
}

// Rules() stores the addresses of the single records, while constructorRecords is searched by
// setting id. modelS and modelM have equal contents but are separate records, so one can change
// without the other.
struct SettingRecords {
    // Picture order matters: stepPicture(0) is the connectivity picture and stepPicture(1) the
    // non-connect one, and connectZarbe keeps the same order.
    OperationRecord connectOstrel = settingRecord(
        "Set Connect Mode", kQuestionMark, kConnectModeSteps,
        {QStringLiteral(":/test_images/images/set_connectivity.png"), QStringLiteral("://images/Kavro_OstrelS_NonConnect.png")});
    OperationRecord connectZarbe = settingRecord(
        "Set Connect Mode", kQuestionMark, kConnectModeSteps,
        {QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_SET_CONNECTIVITY.png"),
         QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_NON_CONNECT.png")});
    // Without step pictures of its own the record gets the default list: stepPicture(0) is its one
    // empty entry, and stepPicture(1), past the end, is empty too.
    OperationRecord flashOstrel =
        settingRecord("Reset flash", QStringLiteral(":/test_images/images/set_resetflash.png"), kFlashResetSteps);
    OperationRecord flashZarbe = settingRecord(
        "Reset flash", QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_RESET_FLASH.png"), kFlashResetSteps);
    OperationRecord region = settingRecord("Set Region", kQuestionMark, kRegionSteps);
    // The production picture's path begins with ":/" and the development picture's with
    // "://", as the operation loads them.
    OperationRecord modeOstrel = settingRecord(
        "Set Mode", kQuestionMark, kModeSteps,
        {QStringLiteral(":/test_images/images/set_mode_production.png"),
         QStringLiteral(":/test_images/images/set_mode_development.png")});
    OperationRecord modeZarbe = settingRecord(
        "Set Mode", kQuestionMark, kModeSteps,
        {QStringLiteral(":/images/Zarbe Images/PELIX_ZARBE_SET_MODE_PRODUCTION.png"),
         QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_SET_MODE_DEVELOPMENT.png")});
    OperationRecord modeR = settingRecord("Set Mode", kQuestionMark, kModeSteps);
    OperationRecord modelS = settingRecord("Set Model", QStringLiteral("://images/set_model_ostrels.png"), kModelSteps);
    OperationRecord modelM = settingRecord("Set Model", QStringLiteral("://images/set_model_ostrels.png"), kModelSteps);
    OperationRecord pinOstrel = settingRecord("Reset PIN", QStringLiteral(":/test_images/images/reset_pin.png"), kPinSteps);
    OperationRecord pinZarbe =
        settingRecord("Reset PIN", QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_RESET_PIN.png"), kPinSteps);
    OperationRecord serialOstrel =
        settingRecord("Set serial no", QStringLiteral(":/test_images/images/set_mode.png"), kSerialSteps);
    OperationRecord serialZarbe =
        settingRecord("Set serial no", QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_SET_MODE.png"), kSerialSteps);

    // These entries are not copies of the variant records: connect mode has no step pictures here,
    // though both its variants have two, and the model entries show set_model.png instead of
    // set_model_ostrels.png.
    QMap<int, OperationRecord> constructorRecords{
        {SETTINGID_CONNECTIVITY, settingRecord("Set Connect Mode", kQuestionMark, kConnectModeSteps)},
        {SETTINGID_FLASHRESET,
         settingRecord("Reset flash", QStringLiteral(":/test_images/images/set_resetflash.png"), kFlashResetSteps)},
        {SETTINGID_REGION, settingRecord("Set Region", kQuestionMark, kRegionSteps)},
        {SETTINGID_MODE, settingRecord("Set Mode", kQuestionMark, kModeSteps)},
        {SETTINGID_MODE_R, settingRecord("Set Mode", kQuestionMark, kModeSteps)},
        {SETTINGID_MODEL, settingRecord("Set Model", QStringLiteral("://images/set_model.png"), kModelSteps)},
        {SETTINGID_MODEL_M_TKV70, settingRecord("Set Model", QStringLiteral("://images/set_model.png"), kModelSteps)},
        {SETTINGID_RESET_PIN, settingRecord("Reset PIN", QStringLiteral(":/test_images/images/reset_pin.png"), kPinSteps)},
        {SETTINGID_SERIALNO, settingRecord("Set serial no", QStringLiteral(":/test_images/images/set_mode.png"), kSerialSteps)},
    };
};

const SettingRecords &records()
{
    static const SettingRecords r;
    return r;
}

} // namespace

const OperationRecord &Setting_Family::EmptyRecord()
{
    // No step pictures at all, unlike every built-in record.
    static const OperationRecord empty{QString(), kQuestionMark, QStringList{QString()}, kBlank, kBlank, kBlank,
                                       QStringList()};
    return empty;
}

// Which record serves which model group, per setting: the R model counts as an Ostrel
// model for connect mode, flash reset, PIN and serial number, and has a mode record of
// its own.
const QVector<Operation_Variant_Rule<OperationRecord>> &Setting_Family::Rules()
{
    static const QVector<Operation_Variant_Rule<OperationRecord>> rules = [] {
        const SettingRecords &r = records();
        using G = E_Model_Group;
        // An initializer_list only refers to its array, which ends with this lambda. That is
        // enough, because makeVariantRule reads the groups during the call and keeps just the
        // record pointers.
        const std::initializer_list<G> zarbe{G::SecondFamily};
        const std::initializer_list<G> ostrel{G::FirstFamily, G::R};
        // Both ids are equal in each rule here: findVariantRule matches the first, and the second
        // goes to Overlay. A type in none of a rule's groups keeps a null slot: for
        // SETTINGID_REGION and a type outside FirstFamily, RecordFor gives null, so SelectVariant
        // applies EmptyRecord and skips Overlay. If two entries cover one type, the later wins.
        return QVector<Operation_Variant_Rule<OperationRecord>>{
            makeVariantRule<OperationRecord>(SETTINGID_CONNECTIVITY, SETTINGID_CONNECTIVITY,
                                             {{zarbe, &r.connectZarbe}, {ostrel, &r.connectOstrel}}),
            makeVariantRule<OperationRecord>(SETTINGID_FLASHRESET, SETTINGID_FLASHRESET,
                                             {{zarbe, &r.flashZarbe}, {ostrel, &r.flashOstrel}}),
            makeVariantRule<OperationRecord>(SETTINGID_RESET_PIN, SETTINGID_RESET_PIN,
                                             {{zarbe, &r.pinZarbe}, {ostrel, &r.pinOstrel}}),
            makeVariantRule<OperationRecord>(SETTINGID_SERIALNO, SETTINGID_SERIALNO,
                                             {{zarbe, &r.serialZarbe}, {ostrel, &r.serialOstrel}}),
            makeVariantRule<OperationRecord>(SETTINGID_MODE, SETTINGID_MODE,
                                             {{zarbe, &r.modeZarbe}, {{G::FirstFamily}, &r.modeOstrel}}),
            makeVariantRule<OperationRecord>(SETTINGID_MODE_R, SETTINGID_MODE_R, {{{G::R}, &r.modeR}}),
            makeVariantRule<OperationRecord>(SETTINGID_REGION, SETTINGID_REGION, {{{G::FirstFamily}, &r.region}}),
            makeVariantRule<OperationRecord>(SETTINGID_MODEL, SETTINGID_MODEL, {{{G::S, G::TKV40}, &r.modelS}}),
            makeVariantRule<OperationRecord>(SETTINGID_MODEL_M_TKV70, SETTINGID_MODEL_M_TKV70,
                                             {{{G::M, G::TKV70}, &r.modelM}}),
        };
    }();
    return rules;
}

// SelectVariant passes its own copy, so the catalogue's changes stay out of the shared record and
// the next selection starts from the built-in texts.
void Setting_Family::Overlay(E_ALM_Type type, int catalogueId, OperationRecord *record)
{
    applySettingConfig(type, catalogueId, record);
}

const OperationRecord &settingConstructorRecord(int settingObjectId)
{
    const auto &defaults = records().constructorRecords;
    const auto it = defaults.constFind(settingObjectId);
    // An id without an entry gives the empty record. The iterator yields a reference into the
    // static map, whereas value() would give a temporary that must not be returned by reference.
    return it != defaults.constEnd() ? *it : Setting_Family::EmptyRecord();
}
