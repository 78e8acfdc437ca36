/*
 * Checks that an operation variant picks its record from its family's rule table by mower type,
 * and that operation pages and registry entries are created and destroyed without leftovers. Small
 * concrete operations are wrapped in the variant template, so SelectVariant runs the real tables
 * and catalogue overlay while the expectations read back the record it left. Successive calls on
 * one object matter, because each call must wipe out the record of the call before. The loaded
 * settings catalogue and the settings registry are shared by the whole process, so a test that
 * changes them affects whatever runs after it.
 */
#include "OperationTestSupport.h"

#include "config/operation_catalogue.h"
#include "operations/variants/Operation_Variant.h"
#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"
#include "settings/SettingsRegistry.h"
#include "update/E_UpdateObjectID.h"
#include "work/E_WorkObjectID.h"
#include "yavo_build_settings.h"

#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Operations that leave SelectVariant to their variant, as every real one does.
class PlainSetting : public Set_Base
{
public:
    // The starting record is that of SETTINGID_MODE whichever id the variant on top carries, so
    // ModelVariant also begins with it until its first SelectVariant.
    PlainSetting(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *op)
        : Set_Base(form, commands, settingConstructorRecord(SETTINGID_MODE), op)
    {
    }
};

// Shows whether the variant passes the type on. toldType starts at -1, which differs from ALM_NONE
// (0), so a call that never came cannot pass for being told that type.
class TypedSetting : public PlainSetting
{
public:
    using PlainSetting::PlainSetting;
    void SetAlmType(E_ALM_Type type) { toldType = type; }
    int toldType = -1;
};

// Starts from a default-constructed record, so whatever the tests read after SelectVariant came
// from the update family's table.
class PlainUpdate : public Update_Base
{
public:
    PlainUpdate(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *op)
        : Update_Base(form, commands, UpdateRecord(), op)
    {
    }
};

class PlainWork : public Work_Base
{
public:
    PlainWork(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd, I_Test_Case_Required *op)
        : Work_Base(form, commands, backEnd, OperationRecord(), op)
    {
    }
};

using ModeVariant = Operation_Variant<PlainSetting, Setting_Family, SETTINGID_MODE>;
using ModelVariant = Operation_Variant<TypedSetting, Setting_Family, SETTINGID_MODEL>;
using UpdateVariant = Operation_Variant<PlainUpdate, Update_Family, UPDATEID_ALM>;
using CalibrationVariant = Operation_Variant<PlainWork, Work_Family, WORKID_CALIBRATE_LDC>;

// The shipped settings catalogues, unless a test laid its own over them.
struct ShippedSettingsCatalogue {
    // Reloading in the destructor also covers a test that a failed ASSERT leaves early.
    ~ShippedSettingsCatalogue() { loadSettingsConfigs(); }
};

// Which record each type gets is the rule table's business; the template must copy it
// whole, overlay only a record that serves the type, and never keep an earlier model's.
TEST(OperationVariant, ChoosesTheRecordOfTheTypeAndReplacesItWholeNextTime)
{
    FormHost host;
    ModeVariant mode(&host.form, nullptr, nullptr);

    mode.SelectVariant(mowerOfType(ALM_ZARBE_TKV70));
    EXPECT_EQ(mode.title(), QStringLiteral("Set Mode"));
    EXPECT_EQ(mode.VariantRecord().stepPictures.size(), 2);
    EXPECT_TRUE(mode.VariantRecord().stepPicture(0).contains(QStringLiteral("PELIX_ZARBE_SET_MODE_PRODUCTION")));

    // Same object, second type: a picture path still containing ZARBE here would mean that the
    // first record had been merged instead of replaced.
    mode.SelectVariant(mowerOfType(ALM_OSTREL_S));
    EXPECT_TRUE(mode.VariantRecord().stepPicture(1).endsWith(QStringLiteral("set_mode_development.png")));
    EXPECT_FALSE(mode.VariantRecord().stepPicture(1).contains(QStringLiteral("ZARBE")));

    // The mode setting does not serve the R model: the empty default, no pictures at all.
    mode.SelectVariant(mowerOfType(ALM_OSTREL_R));
    EXPECT_TRUE(mode.title().isEmpty());
    EXPECT_EQ(mode.reportName(), QString());
    EXPECT_TRUE(mode.VariantRecord().stepPictures.isEmpty());
    EXPECT_EQ(mode.VariantRecord().stepText(0), QString());
    EXPECT_EQ(mode.VariantRecord().stepText(7), QString()) << "past the end reads as empty";
    // A negative index reads as empty too, just like one past the end.
    EXPECT_EQ(mode.VariantRecord().stepPicture(-1), QString());
}

TEST(OperationVariant, CatalogueOverlaysOnlyARecordThatServesTheType)
{
    // Declared before the temporary folder, so it is destroyed after it and the reload happens
    // once the test's own file is gone.
    ShippedSettingsCatalogue restore;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("configs.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One setting with a common step "a" and a Zarbe block of two steps, so a Zarbe type and an
    // Ostrel type must end with different lists.
    file.write("<?xml version=\"1.0\"?><YAVO><settings><settingsConfigs><settingConfig ID=\"4\">"
               "<settingObjectID>4</settingObjectID><settingCaseName>Mode of work</settingCaseName>"
               "<settingSteps><settingStep idx=\"0\">a</settingStep></settingSteps>"
               "<settingVariants><Zarbe><settingSteps><settingStep idx=\"0\">z1</settingStep>"
               "<settingStep idx=\"1\">z2</settingStep></settingSteps></Zarbe></settingVariants>"
               "</settingConfig></settingsConfigs></settings></YAVO>");
    // Closing flushes the buffered text; the loader opens the file by its path and could otherwise
    // read it incomplete.
    file.close();
    loadSettingsConfigs(QString::fromLatin1(kSettingsTabCatalogue), path, QString::fromLatin1(build_settings::kEdition));

    FormHost host;
    ModeVariant mode(&host.form, nullptr, nullptr);
    mode.SelectVariant(mowerOfType(ALM_ZARBE_TKV40));
    EXPECT_EQ(mode.reportName(), QStringLiteral("Mode of work"));
    // The Zarbe steps take the place of the common one: the result is z1, z2 and not a, z1, z2.
    EXPECT_EQ(mode.VariantRecord().steps, (QStringList{QStringLiteral("z1"), QStringLiteral("z2")}));
    EXPECT_TRUE(mode.VariantRecord().stepPicture(0).contains(QStringLiteral("PELIX_ZARBE")))
        << "the catalogue never touches pictures";

    // The catalogue has no block for this model, so the common step applies, and nothing of z1 and
    // z2 may remain.
    mode.SelectVariant(mowerOfType(ALM_OSTREL_M));
    EXPECT_EQ(mode.VariantRecord().steps, QStringList{QStringLiteral("a")});

    mode.SelectVariant(mowerOfType(ALM_NONE));
    EXPECT_EQ(mode.reportName(), QString()) << "no record serves type 0, so no overlay either";
}

TEST(OperationVariant, AnOperationThatNeedsTheTypeIsToldItForEveryType)
{
    FormHost host;
    ModelVariant model(&host.form, nullptr, nullptr);
    for (E_ALM_Type type : {ALM_ZARBE_TKV40, ALM_OSTREL_M, ALM_NONE}) {
        model.SelectVariant(mowerOfType(type));
        EXPECT_EQ(model.toldType, type);
    }
    // The loop ended with ALM_NONE, so the title is now that of the empty record.
    EXPECT_EQ(model.title(), QString());
}

TEST(OperationVariant, UpdateAndWorkVariantsFollowTheirFamilies)
{
    FormHost host;
    UpdateVariant update(&host.form, nullptr, nullptr);
    int type = ALM_ZARBE_TKV40;
    update.SelectVariant(&type);
    EXPECT_TRUE(update.record().picture.contains(QStringLiteral("PELIX_ZARBE_FIRMWARE_UPDATE")));
    EXPECT_EQ(update.record().steps.size(), 12);
    type = ALM_OSTREL_R;
    update.SelectVariant(&type);
    // The empty update record holds one empty step, not an empty list; reading step 11 of it still
    // gives an empty text.
    EXPECT_EQ(update.record().steps, QStringList{QString()});
    EXPECT_EQ(update.record().stepText(11), QString());
    // The update family takes its type by pointer, and null must be accepted and leave an empty
    // record.
    update.SelectVariant(nullptr);
    EXPECT_TRUE(update.title().isEmpty());

    CalibrationVariant calibration(&host.form, nullptr, nullptr, nullptr);
    calibration.SelectVariant(mowerOfType(ALM_OSTREL_SK50));
    EXPECT_EQ(calibration.reportName(), QStringLiteral("Calibrate LDC"));
    EXPECT_EQ(calibration.VariantRecord().stepPicture(0), QStringLiteral("://test_images/images/liftup_test.png"));
    calibration.SelectVariant(mowerOfType(ALM_OSTREL_R));
    // Unlike the empty setting record, which has no step pictures, the empty work record has one
    // empty entry.
    EXPECT_EQ(calibration.VariantRecord().stepPictures, QStringList{QString()});
}

// Every rule names a record for types 1 to 8 only and every id once, so no variant of a
// family can pick up another operation's line.
TEST(OperationVariant, RuleTablesNameEachIdOnce)
{
    // A generic lambda, because the update rules hold another record type than the setting and
    // work rules.
    auto check = [](const auto &rules, const char *family) {
        QList<int> ids;
        for (const auto &rule : rules) {
            EXPECT_FALSE(ids.contains(rule.objectId)) << family << " " << rule.objectId;
            ids << rule.objectId;
            // 0, 9 and -1 lie just outside or below the range 1 to 8; each must give null, not an
            // out-of-range read.
            EXPECT_EQ(rule.RecordFor(ALM_NONE), nullptr) << family << " " << rule.objectId;
            EXPECT_EQ(rule.RecordFor(9), nullptr);
            EXPECT_EQ(rule.RecordFor(-1), nullptr);
        }
    };
    check(Setting_Family::Rules(), "setting");
    check(Update_Family::Rules(), "update");
    check(Work_Family::Rules(), "work");
    // The sizes are exact, so adding or removing a rule means changing the number here as well.
    EXPECT_EQ(Setting_Family::Rules().size(), 9);
    EXPECT_EQ(Update_Family::Rules().size(), 2);
    EXPECT_EQ(Work_Family::Rules().size(), 3);
}

// The operation lives on in its registry while a window and its tab widget come and go:
// its page, with the widgets its family added, is made again, and nothing is deleted twice.
TEST(OperationPages, PageDestroyedWithItsTabWidgetIsMadeAgain)
{
    // Built without a form and outside the inner block, so it outlives the window.
    auto update = std::make_unique<UpdateVariant>(nullptr, nullptr, nullptr);
    {
        FormHost host;
        int type = ALM_OSTREL_S;
        update->SelectVariant(&type);
        update->BuildPage(nullptr);
        // addTab makes the page a child of the tab widget, so the end of this block deletes the
        // page along with the window.
        host.form.m_ActionsTab->addTab(update->page(), update->title());
    }
    EXPECT_EQ(update->page(), nullptr);
    // With no page at this point, switching the hourglass must not touch the destroyed widgets.
    update->SetHourGlass(true);
    update->SetHourGlass(false);
    update->BuildPage(nullptr);
    ASSERT_NE(update->page(), nullptr);
    ASSERT_NE(update->progressBar(), nullptr);
    EXPECT_EQ(update->progressBar()->parentWidget(), update->page());
    update->ShowPass();
    // The second page was never put in a tab widget, so no window owns it when the operation is
    // destroyed.
    update.reset();
}

TEST(OperationPages, RegistryFilledAgainDeletesWhatItHeld)
{
    FormHost host;
    // QPointer turns null when its object is deleted, which lets the test observe deletions made
    // by the registry.
    QPointer<FakeSetting> old = new FakeSetting(&host.form, record(QStringLiteral("Reset PIN")));
    SettingsRegistry::Instance().Register(SETTINGID_RESET_PIN, old);
    QPointer<FakeSetting> replacement = new FakeSetting(&host.form, record(QStringLiteral("Reset PIN")));
    SettingsRegistry::Instance().Register(SETTINGID_RESET_PIN, replacement);
    EXPECT_TRUE(old.isNull());
    // Refilling the whole registry must also delete the entry registered by hand.
    SettingsRegistry::Instance().CreateObjects(&host.form, nullptr, nullptr);
    EXPECT_TRUE(replacement.isNull());
}

} // namespace
