// The update controller's objects: one per id of the update family's rule table, each of
// its operation's class, with the record its variant picks for every type.
#include "operations/OperationTestSupport.h"
#include "operations/variants/Operation_Families.h"
#include "server/log_capture.h"
#include "update/E_UpdateObjectID.h"
#include "update/Update.h"
#include "update/UpdateRegistry.h"
#include "update/Update_ALM.h"
#include "update/Update_ALM_OstrelR.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

TEST(UpdateRegistry, EveryIdOfTheRuleTableHasTheObjectOfItsOperation)
{
    FormHost host;
    Update update(&host.form, nullptr, nullptr);
    UpdateRegistry &registry = UpdateRegistry::Instance();
    for (const auto &rule : Update_Family::Rules())
        EXPECT_NE(registry.Lookup(rule.objectId), nullptr) << "update id " << rule.objectId;
    EXPECT_NE(dynamic_cast<Update_ALM *>(registry.Lookup(UPDATEID_ALM)), nullptr);
    EXPECT_NE(dynamic_cast<Update_ALM_OstrelR *>(registry.Lookup(UPDATEID_ALM_OSTRELR)), nullptr);
    EXPECT_EQ(registry.Ids(), (QList<int>{UPDATEID_ALM, UPDATEID_ALM_OSTRELR}));
}

// The record each update variant takes for each model type: its own family's, or the
// empty default for a type outside the family.
TEST(UpdateRegistry, VariantsTakeTheirFamilysRecordOrTheEmptyDefault)
{
    FormHost host;
    Update update(&host.form, nullptr, nullptr);
    Update_Base *alm = UpdateRegistry::Instance().Lookup(UPDATEID_ALM);
    Update_Base *almR = UpdateRegistry::Instance().Lookup(UPDATEID_ALM_OSTRELR);
    const QString firstPicture = QStringLiteral(":/test_images/images/firmware_update.png");
    const QString secondPicture = QStringLiteral("://images/Zarbe Images/PELIX_ZARBE_FIRMWARE_UPDATE.png");
    const QString question = QStringLiteral(":/test_images/images/questionMark.png");
    const struct {
        Update_Base *object;
        int type;
        const QString &picture;
        const char *icon1;
        int steps;
    } cases[] = {
        {alm, ALM_OSTREL_S, firstPicture, ":/test_images/images/docked.png", 12},
        {alm, ALM_OSTREL_MK70, firstPicture, ":/test_images/images/docked.png", 12},
        {alm, ALM_ZARBE_TKV40, secondPicture, "://images/Zarbe Images/PELIX_ZARBE_DOCKED.png", 12},
        {alm, ALM_ZARBE_TKV70, secondPicture, "://images/Zarbe Images/PELIX_ZARBE_DOCKED.png", 12},
        {alm, ALM_OSTREL_R, question, ":/test_images/images/blank.png", 1},
        {almR, ALM_OSTREL_R, firstPicture, ":/test_images/images/docked.png", 12},
        {almR, ALM_OSTREL_S, question, ":/test_images/images/blank.png", 1},
        {almR, ALM_NONE, question, ":/test_images/images/blank.png", 1},
    };
    for (const auto &c : cases) {
        c.object->SelectVariant(&c.type);
        const UpdateRecord &r = c.object->record();
        EXPECT_EQ(r.picture, c.picture) << c.type;
        EXPECT_EQ(r.icon1, QLatin1String(c.icon1)) << c.type;
        EXPECT_EQ(r.steps.size(), c.steps) << c.type;
        EXPECT_EQ(r.title, c.steps == 12 ? QStringLiteral("Update Firmware") : QString()) << c.type;
        if (c.steps == 12) {
            EXPECT_EQ(r.stepText(0), QStringLiteral("1. Place mower in dock."));
            EXPECT_EQ(r.stepText(11), QStringLiteral("12. Checking SW version."));
            EXPECT_EQ(r.icon2, QStringLiteral(":/test_images/images/space_bar.png"));
            EXPECT_FALSE(QPixmap(r.picture).isNull()) << r.picture.toStdString();
            EXPECT_FALSE(QPixmap(r.icon1).isNull()) << r.icon1.toStdString();
        }
        EXPECT_EQ(r.icon3, QStringLiteral(":/test_images/images/blank.png"));
    }
}

// The Upgrade button hands the mower's record to both objects: neither logs that it
// lacks the model once the record came.
TEST(UpdateController, MowerRecordReachesBothObjects)
{
    FormHost host;
    Update update(&host.form, nullptr, nullptr);
    MowerInfo mower;
    mower.type = ALM_OSTREL_S;
    mower.revision = QStringLiteral("A1.04.027");
    const QString missing = QStringLiteral("ERROR - ALM type and revision not set.");
    for (int id : {UPDATEID_ALM, UPDATEID_ALM_OSTRELR}) {
        LogCapture log;
        UpdateRegistry::Instance().Lookup(id)->Step();
        EXPECT_TRUE(log.lines().contains(missing)) << id;
    }
    update.SetAlmInfo(mower);
    for (int id : {UPDATEID_ALM, UPDATEID_ALM_OSTRELR}) {
        LogCapture log;
        UpdateRegistry::Instance().Lookup(id)->Step();
        EXPECT_FALSE(log.lines().contains(missing)) << id;
    }
}

// One tab per press of the Upgrade button, with the operation's own widgets on its page
// and the page made again after its tab widget destroyed it.
TEST(UpdateController, TabPageCarriesTheUpdateFileAndAuthenticate)
{
    auto host = std::make_unique<FormHost>();
    Update update(&host->form, nullptr, nullptr);
    auto *alm = dynamic_cast<Update_ALM *>(UpdateRegistry::Instance().Lookup(UPDATEID_ALM));
    auto *almR = dynamic_cast<Update_ALM_OstrelR *>(UpdateRegistry::Instance().Lookup(UPDATEID_ALM_OSTRELR));
    for (int press = 0; press < 2; ++press) {
        host->form.m_ActionsTab->clear();
        update.ShowTabs(ALM_OSTREL_S);
        ASSERT_EQ(host->form.m_ActionsTab->count(), 1);
        EXPECT_EQ(host->form.m_ActionsTab->tabText(0), QStringLiteral("Update Firmware"));
    }
    ASSERT_NE(alm->authenticateButton(), nullptr);
    EXPECT_EQ(alm->authenticateButton()->text(), QStringLiteral("Authenticate"));
    EXPECT_FALSE(alm->authenticateButton()->isEnabled());
    EXPECT_EQ(alm->authenticateButton()->parentWidget(), alm->page());
    EXPECT_EQ(alm->stepsPane()->toPlainText(), QStringLiteral("1. Place mower in dock.\n2. Press SPACE bar."));
    EXPECT_EQ(alm->state(), Update_ALM::STATE_WAIT_SPACE);

    update.ShowTabs(ALM_OSTREL_R);
    EXPECT_EQ(Update::TabIds(), (QList<int>{UPDATEID_ALM_OSTRELR}));
    EXPECT_EQ(almR->authenticateButton()->text(), QStringLiteral("Authenticate"));

    // The tab widget goes (its window closed), the operation stays in the registry: the
    // next build makes the page again with the operation's own widgets on it.
    delete host->form.m_ActionsTab;
    host->form.m_ActionsTab = nullptr;
    EXPECT_EQ(alm->page(), nullptr);
    alm->BuildPage(nullptr);
    ASSERT_NE(alm->page(), nullptr);
    EXPECT_EQ(alm->updateFileField()->parentWidget(), alm->page());
    EXPECT_EQ(alm->authenticateButton()->parentWidget(), alm->page());
    EXPECT_FALSE(alm->authenticateButton()->isEnabled());
}

}  // namespace
