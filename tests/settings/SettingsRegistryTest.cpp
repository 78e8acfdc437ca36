/*
 * Checks the settings registry and the tabs built from the catalogue, without a mower or a main
 * window. A FormHost supplies the form, Settings fills its tab widget for a given model, and the
 * singleton SettingsRegistry hands out the setting objects by id. The rule table, the registry and
 * the catalogue must agree: the tests compare ids and classes, then the shipped tab titles, then a
 * catalogue that offers everything to every model. The catalogue is shared by the whole process,
 * so a test that changes it must put it back.
 */
#include "SettingsCatalogueOverlay.h"
#include "operations/OperationTestSupport.h"

#include "config/operation_catalogue.h"
#include "config/xml_access.h"
#include "settings/Settings.h"
#include "settings/SettingsRegistry.h"
#include "settings/setting_variants.h"
#include "yavo_build_settings.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every id of the settings' rule table has its variant object, of the class that id
// names, so no setting tab can silently be missing.
TEST(SettingsRegistry, EveryRuleHasTheObjectOfItsClass)
{
    FormHost host;
    Settings settings(&host.form, nullptr, nullptr);
    const SettingsRegistry &registry = SettingsRegistry::Instance();
    // dynamic_cast gives null for an object of another class. A rule whose id is not listed here
    // fails the contains() check below, so a new setting needs its own entry.
    const QMap<int, std::function<bool(Set_Base *)>> classOf{
        {SETTINGID_SERIALNO, [](Set_Base *o) { return dynamic_cast<set_serialno_variant *>(o) != nullptr; }},
        {SETTINGID_CONNECTIVITY, [](Set_Base *o) { return dynamic_cast<set_connectivity_variant *>(o) != nullptr; }},
        {SETTINGID_FLASHRESET, [](Set_Base *o) { return dynamic_cast<set_flashreset_variant *>(o) != nullptr; }},
        {SETTINGID_RESET_PIN, [](Set_Base *o) { return dynamic_cast<set_reset_pin_variant *>(o) != nullptr; }},
        {SETTINGID_MODE, [](Set_Base *o) { return dynamic_cast<set_mode_variant *>(o) != nullptr; }},
        {SETTINGID_REGION, [](Set_Base *o) { return dynamic_cast<set_korea_region_variant *>(o) != nullptr; }},
        {SETTINGID_MODE_R, [](Set_Base *o) { return dynamic_cast<set_mode_r_variant *>(o) != nullptr; }},
        {SETTINGID_MODEL, [](Set_Base *o) { return dynamic_cast<set_model_variant *>(o) != nullptr; }},
        {SETTINGID_MODEL_M_TKV70, [](Set_Base *o) { return dynamic_cast<set_model_m_tkv70_variant *>(o) != nullptr; }},
    };
    QList<int> ruleIds;
    for (const auto &rule : Setting_Family::Rules()) {
        ruleIds << rule.objectId;
        Set_Base *object = registry.Lookup(rule.objectId);
        ASSERT_NE(object, nullptr) << rule.objectId;
        ASSERT_TRUE(classOf.contains(rule.objectId)) << rule.objectId;
        EXPECT_TRUE(classOf.value(rule.objectId)(object)) << rule.objectId;
    }
    // Ids() is expected in ascending order, while the rules come in table order. An object without
    // a rule, or an id with two rules, makes the lists differ.
    std::sort(ruleIds.begin(), ruleIds.end());
    EXPECT_EQ(registry.Ids(), ruleIds);
}

// The shipped tab lists: which settings each model gets in this edition, in order.
TEST(SettingsRegistry, ShippedTabsPerModelAndEdition)
{
    const QString pin = QStringLiteral("Reset PIN"), mode = QStringLiteral("Set Mode"),
                  serial = QStringLiteral("Set serial no"), connect = QStringLiteral("Set Connect Mode"),
                  flash = QStringLiteral("Reset flash"), region = QStringLiteral("Set Region"),
                  model = QStringLiteral("Set Model");
    // The order counts, since the lists are compared item by item with the tab titles from left to
    // right.
    const QStringList firstFamily{pin, mode, serial, connect, flash, region, model};
    const QStringList secondFamilyMaker{pin, mode, serial, connect, flash, model};
    const QStringList secondFamilyCustomer{pin, serial, connect, flash};
    // An empty list means that the edition offers the model no settings tabs at all.
    struct {
        E_ALM_Type type;
        QStringList maker;
        QStringList customer;
    } cases[] = {
        {ALM_OSTREL_S, firstFamily, {}},
        {ALM_OSTREL_XK30, firstFamily, {}},
        {ALM_OSTREL_M, firstFamily, {}},
        {ALM_OSTREL_SK50, firstFamily, {}},
        {ALM_OSTREL_MK70, firstFamily, {}},
        {ALM_OSTREL_R, {pin, mode, serial, connect, flash}, {}},
        {ALM_ZARBE_TKV40, secondFamilyMaker, secondFamilyCustomer},
        {ALM_ZARBE_TKV70, secondFamilyMaker, secondFamilyCustomer},
        {ALM_NONE, {}, {}},
    };
    FormHost host;
    Settings settings(&host.form, nullptr, nullptr);
    for (const auto &c : cases) {
        // Removes the previous model's tabs so they cannot be counted again. QTabWidget::clear()
        // does not delete the pages, so they can be shown for the next model.
        host.form.m_ActionsTab->clear();
        settings.ShowTabs(mowerOfType(c.type));
        EXPECT_EQ(tabTexts(host.form.m_ActionsTab), build_settings::kIsPelix ? c.customer : c.maker) << c.type;
        // TabIds() holds one id for each tab shown, so a tab's index can be used to find its
        // setting.
        EXPECT_EQ(Settings::TabIds().size(), host.form.m_ActionsTab->count());
    }
    // The R model's second tab is its own mode setting.
    host.form.m_ActionsTab->clear();
    settings.ShowTabs(mowerOfType(ALM_OSTREL_R));
    // The customer edition gives this model no tabs, so there is no second id to compare.
    if (!build_settings::kIsPelix) {
        EXPECT_EQ(Settings::TabIds().value(1), int(SETTINGID_MODE_R));
    }
}

// A catalogue that lists every setting for every model, as a changed catalogue may:
// a model a setting does not serve gets that setting's empty page (no title, the
// question mark) and a model page locked, never a crash.
TEST(SettingsRegistry, EverySettingForEveryModelShowsAPage)
{
    // The registry loads the shipped catalogue when it is first made: made first here.
    FormHost host;
    Settings settings(&host.form, nullptr, nullptr);
    QString models;
    for (int type = 1; type <= 8; ++type) {
        QString tabs;
        int tab = 0;
        // Tab IDs follow the rule order and start again at 0 for each model, so tab i below
        // belongs to rule i.
        for (const auto &rule : Setting_Family::Rules())
            tabs += QStringLiteral("<tab ID=\"%1\"><settingObjectID>%2</settingObjectID><showTab>true</showTab></tab>")
                        .arg(tab++)
                        .arg(rule.objectId);
        models += QStringLiteral("<%1><tabs>%2</tabs></%1>").arg(getModelKey(static_cast<E_ALM_Type>(type)), tabs);
    }
    // Made after Settings, so it saves the shipped lists and a first load cannot overwrite the
    // test's own. Its destructor writes them back, also when an ASSERT ends the test early.
    SettingsCatalogueOverlay catalogue;
    catalogue.useModels(models);

    for (int type = 1; type <= 8; ++type) {
        SCOPED_TRACE(type);
        host.form.m_ActionsTab->clear();
        settings.ShowTabs(mowerOfType(type));
        ASSERT_EQ(host.form.m_ActionsTab->count(), Setting_Family::Rules().size());
        for (int i = 0; i < host.form.m_ActionsTab->count(); ++i) {
            const auto &rule = Setting_Family::Rules().at(i);
            // A null record means the setting does not serve this model; its tab is still there,
            // but with an empty title.
            const bool served = rule.RecordFor(type) != nullptr;
            EXPECT_EQ(host.form.m_ActionsTab->tabText(i).isEmpty(), !served) << rule.objectId;
            host.form.m_ActionsTab->setCurrentIndex(i);
            // Runs with each tab current in turn, so the empty pages are ticked too.
            settings.Tick(mowerOfType(type));
        }
        QWidget *modelPage = SettingsRegistry::Instance().Lookup(SETTINGID_MODEL)->page();
        bool anyEnabled = false;
        // isEnabledTo() looks only at the widgets below the page, so a disabled parent of the page
        // does not hide a button that is itself enabled.
        for (QRadioButton *radio : modelPage->findChildren<QRadioButton *>())
            anyEnabled = anyEnabled || radio->isEnabledTo(modelPage);
        // For the other six types every radio button on this page must be locked.
        EXPECT_EQ(anyEnabled, type == ALM_OSTREL_S || type == ALM_ZARBE_TKV40);
    }
}

}  // namespace
