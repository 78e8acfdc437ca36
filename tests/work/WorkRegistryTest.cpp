#include "operations/OperationTestSupport.h"

#include "config/model_groups.h"
#include "operations/variants/Operation_Families.h"
#include "operations/variants/WorkRecords.h"
#include "server/log_capture.h"
#include "work/E_WorkObjectID.h"
#include "work/Work.h"
#include "work/WorkRegistry.h"
#include "work/Work_Calibrate_LDC.h"
#include "work/Work_CommsModuleExchangeOstrelS.h"
#include "work/Work_Replace_Main_Module.h"
#include "yavo_build_settings.h"

#include <QPixmap>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

MowerInfo mowerOfType(int type, bool connected)
{
    MowerInfo mower;
    mower.type = static_cast<E_ALM_Type>(type);
    mower.connected = connected;
    return mower;
}

// Every id of the work rule table has its operation, of its own class, once the
// controller is built; a class missing from the registry would leave its tab out.
TEST(WorkRegistry, EveryRuleHasItsOperation)
{
    FormHost host;
    Work work(&host.form, nullptr, nullptr, nullptr);
    WorkRegistry &registry = WorkRegistry::Instance();
    for (const auto &rule : Work_Family::Rules())
        EXPECT_NE(registry.Lookup(rule.objectId), nullptr) << "work id " << rule.objectId;
    EXPECT_EQ(registry.Ids(), (QList<int>{WORKID_REPLACE_MAIN_MODULE, WORKID_CALIBRATE_LDC, WORKID_COMMS_MODULE_EXCHANGE}));
    EXPECT_NE(qobject_cast<Work_Replace_Main_Module *>(registry.Lookup(WORKID_REPLACE_MAIN_MODULE)), nullptr);
    EXPECT_NE(qobject_cast<Work_Calibrate_LDC *>(registry.Lookup(WORKID_CALIBRATE_LDC)), nullptr);
    EXPECT_NE(qobject_cast<Work_CommsModuleExchangeOstrelS *>(registry.Lookup(WORKID_COMMS_MODULE_EXCHANGE)), nullptr);
    EXPECT_EQ(registry.Lookup(3), nullptr);
}

// A picture a record names that is not in the resources would show an empty frame.
TEST(WorkRecords, EveryPictureTheRecordsNameLoads)
{
    QList<const OperationRecord *> records{&Work_Family::EmptyRecord()};
    for (const auto &rule : Work_Family::Rules())
        for (const OperationRecord *r : rule.byType)
            if (r && !records.contains(r))
                records << r;
    for (int id : {WORKID_REPLACE_MAIN_MODULE, WORKID_CALIBRATE_LDC, WORKID_COMMS_MODULE_EXCHANGE})
        records << &workConstructorRecord(id);
    EXPECT_GE(records.size(), 10);
    for (const OperationRecord *r : records) {
        QStringList paths{r->picture, r->icon1, r->icon2, r->icon3};
        for (const QString &p : r->stepPictures)
            if (!p.isEmpty())
                paths << p;
        for (const QString &path : paths)
            EXPECT_FALSE(QPixmap(path).isNull()) << r->title.toStdString() << ": " << path.toStdString();
    }
    // The pictures every operation page shows as its outcome.
    EXPECT_FALSE(QPixmap(QStringLiteral("://images/Pass.png")).isNull());
    EXPECT_FALSE(QPixmap(QStringLiteral("://images/Fail.png")).isNull());
}

// What the Maintenance button shows per model in this edition: the customer edition
// lists the second family only, the maker edition every model but the R model; the
// comms-module tab is usable only on a mower with the module.
TEST(WorkController, TabsFollowTheCatalogueOfTheModelAndEdition)
{
    FormHost host;
    Work work(&host.form, nullptr, nullptr, nullptr);
    for (int type = 0; type <= 8; ++type) {
        for (bool connected : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (connected ? " with" : " without") << " module");
            const bool listed = isZarbeModel(type)
                                || (!build_settings::kIsPelix && inModelGroup(E_Model_Group::FirstFamily, type));
            LogCapture log;
            host.form.m_ActionsTab->clear();
            work.ShowTabs(mowerOfType(type, connected));
            QTabWidget *tabs = host.form.m_ActionsTab;
            if (!listed) {
                EXPECT_TRUE(Work::TabIds().isEmpty());
                EXPECT_EQ(tabs->count(), 0);
                EXPECT_TRUE(log.contains(QStringLiteral("tabsList is EMPTY!")));
                continue;
            }
            ASSERT_EQ(Work::TabIds(), (QList<int>{WORKID_REPLACE_MAIN_MODULE, WORKID_CALIBRATE_LDC,
                                                  WORKID_COMMS_MODULE_EXCHANGE}));
            EXPECT_EQ(tabs->tabText(0), QStringLiteral("Replace main module"));
            EXPECT_EQ(tabs->tabText(1), QStringLiteral("Calibrate LDC"));
            EXPECT_EQ(tabs->tabText(2), QStringLiteral("Replace comms module"));
            EXPECT_TRUE(tabs->isTabEnabled(0));
            EXPECT_TRUE(tabs->isTabEnabled(1));
            EXPECT_EQ(tabs->isTabEnabled(2), connected);
        }
    }
}

// The steps each operation shows by position come from the catalogue: fifteen for the
// second family's main-module replacement, fourteen for the first family's, and the
// catalogue's last lines of the calibration.
TEST(WorkController, CatalogueGivesTheStepsTheOperationsShow)
{
    FormHost host;
    Work work(&host.form, nullptr, nullptr, nullptr);
    WorkRegistry &registry = WorkRegistry::Instance();
    const int types[] = {ALM_ZARBE_TKV40, ALM_OSTREL_SK50};
    for (int type : types) {
        if (build_settings::kIsPelix && type == ALM_OSTREL_SK50)
            continue;
        SCOPED_TRACE(type);
        host.form.m_ActionsTab->clear();
        work.ShowTabs(mowerOfType(type, true));
        const auto *main = static_cast<Work_Base *>(registry.Lookup(WORKID_REPLACE_MAIN_MODULE));
        const auto *ldc = static_cast<Work_Base *>(registry.Lookup(WORKID_CALIBRATE_LDC));
        const auto *comms = static_cast<Work_Base *>(registry.Lookup(WORKID_COMMS_MODULE_EXCHANGE));
        const bool second = type == ALM_ZARBE_TKV40;
        EXPECT_EQ(main->steps().size(), second ? 15 : 14);
        EXPECT_EQ(main->steps().value(11),
                  second ? QStringLiteral("12. Writing Id strings.") : QStringLiteral("12. Writing config."));
        EXPECT_EQ(main->reportName(), QStringLiteral("Replace main module"));
        EXPECT_EQ(ldc->steps().size(), 9);
        EXPECT_EQ(ldc->steps().mid(7), (QStringList{QStringLiteral("Done."), QStringLiteral("Press SPACE to restart.")}));
        EXPECT_EQ(comms->steps().size(), 14);
        EXPECT_EQ(comms->steps().last(), QStringLiteral("Press SPACE to restart."));
    }
}

}  // namespace
