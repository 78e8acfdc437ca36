/*
 * Checks how the Settings, Work and Update controllers turn a mower type into tabs and step the
 * operation on the current one. Fake operations go into the registries under chosen ids,
 * ShowTabs() builds the tabs, TabIds() tells which ids were taken, and Tick() steps the selected
 * one. Settings and Work take their tabs from a catalogue, partly one written here with faulty
 * entries. The registries are reached through Instance() and shared, so the ids registered matter
 * to what a test sees.
 */
#include "OperationTestSupport.h"

#include "config/operation_catalogue.h"
#include "server/log_capture.h"
#include "settings/Settings.h"
#include "settings/SettingsRegistry.h"
#include "update/Update.h"
#include "update/UpdateRegistry.h"
#include "work/Work.h"
#include "work/WorkRegistry.h"
#include "yavo_build_settings.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tab catalogue for OstrelMK70 in this build's edition with every kind of entry the
// controllers must cope with: a good one, one without ID, one naming an id nobody
// registered, a hidden one and a second good one.
QString writeTabCatalogue(const QTemporaryDir &dir, const char *idTag)
{
    const QString tag = QString::fromLatin1(idTag);
    // For example, ID 0 with object 3 shown and the settings tag gives <tab
    // ID="0"><settingObjectID>3</settingObjectID><showTab>true</showTab></tab>. An empty idAttr
    // leaves the attribute out.
    auto tab = [&tag](const QString &idAttr, int object, bool show) {
        return QStringLiteral("<tab%1><%2>%3</%2><showTab>%4</showTab></tab>")
            .arg(idAttr, tag)
            .arg(object)
            .arg(show ? QStringLiteral("true") : QStringLiteral("false"));
    };
    // The order counts, as the tests expect the surviving ids in catalogue order. The faulty
    // entries stand between the two good ones, so a skipped entry that left a gap would shift the
    // last tab.
    const QString tabs = tab(QStringLiteral(" ID=\"0\""), 3, true) + tab(QString(), 4, true)
                         + tab(QStringLiteral(" ID=\"2\""), 9999, true) + tab(QStringLiteral(" ID=\"3\""), 0, false)
                         + tab(QStringLiteral(" ID=\"4\""), 1, true);
    const QString edition = QString::fromLatin1(build_settings::kEdition);
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?><YAVO><%1><OstrelMK70><tabs>%2</tabs></OstrelMK70></%1></YAVO>")
                            .arg(edition, tabs);
    // The file is closed when this function returns, so the loader finds the full text; the
    // directory object must outlive the loading.
    const QString path = dir.filePath(QStringLiteral("tabs.xml"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(xml.toUtf8());
    return path;
}

TEST(SettingsController, CatalogueFaultsAreLoggedAndTheOtherTabsStillMatchTheirIds)
{
    FormHost host;
    Settings settings(&host.form, nullptr, nullptr);
    QTemporaryDir dir;
    loadSettingsConfigs(writeTabCatalogue(dir, "settingObjectID"), QString::fromLatin1(kSettingsConfigCatalogue),
                        QString::fromLatin1(build_settings::kEdition));
    // The constructor record has a blank title and the variant record the real one, so the tab
    // text below proves that the variant was selected before the tab was named.
    auto *pin = new FakeSetting(&host.form, record(QString()));
    pin->variantRecord = record(QStringLiteral("Reset PIN"));
    auto *connect = new FakeSetting(&host.form, record(QString()));
    connect->variantRecord = record(QStringLiteral("Set Connect Mode"));
    auto *mode = new FakeSetting(&host.form, record(QStringLiteral("Set Mode")));
    auto *serial = new FakeSetting(&host.form, record(QStringLiteral("Set serial no")));
    SettingsRegistry::Instance().Register(3, pin);
    SettingsRegistry::Instance().Register(1, connect);
    // Object 4 is registered although its tab has no ID, so its absence below comes from the
    // missing ID alone.
    SettingsRegistry::Instance().Register(4, mode);
    SettingsRegistry::Instance().Register(0, serial);

    LogCapture log;
    // Removes the form's own first tab, so that tab index 0 is the first catalogue entry.
    host.form.m_ActionsTab->clear();
    settings.ShowTabs(mowerOfType(ALM_OSTREL_MK70));
    // Of the objects 3, 4, 9999, 0 and 1, the second has no ID, 9999 is not registered and 0 is
    // hidden, which leaves 3 and 1.
    EXPECT_EQ(Settings::TabIds(), (QList<int>{3, 1}));
    EXPECT_EQ(tabTexts(host.form.m_ActionsTab), (QStringList{QStringLiteral("Reset PIN"), QStringLiteral("Set Connect Mode")}));
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid settingObjectID: #-1")));
    EXPECT_TRUE(log.contains(QStringLiteral("settingObjectID #9999 NOT FOUND!")));
    EXPECT_EQ(pin->selectedFor, ALM_OSTREL_MK70);
    EXPECT_EQ(serial->selectedFor, -1) << "a hidden tab's object must not be touched";

    // Only the current tab's operation is stepped, and its title goes to the status line.
    host.form.m_ActionsTab->setCurrentIndex(1);
    // Tab index 1 has to lead to id 1, the second in the list; counting the skipped entries would
    // step the wrong operation or none.
    settings.Tick(MowerInfo{});
    settings.Tick(MowerInfo{});
    EXPECT_EQ(connect->stepCount, 2);
    EXPECT_EQ(pin->stepCount, 0);
    EXPECT_EQ(host.form.m_LineEditStatus->text(), QStringLiteral("Set Connect Mode"));

    // A second press rebuilds the same tabs without doubling the list.
    host.form.m_ActionsTab->clear();
    settings.ShowTabs(mowerOfType(ALM_OSTREL_MK70));
    EXPECT_EQ(Settings::TabIds(), (QList<int>{3, 1}));
    EXPECT_EQ(host.form.m_ActionsTab->count(), 2);
}

TEST(SettingsController, ModelWithoutTabsLogsEmptyOnShowAndEveryTick)
{
    FormHost host;
    Settings settings(&host.form, nullptr, nullptr);
    LogCapture log;
    settings.ShowTabs(mowerOfType(ALM_NONE));
    settings.Tick(MowerInfo{});
    settings.Tick(MowerInfo{});
    // One line from ShowTabs() and one from each of the two ticks.
    EXPECT_EQ(log.lines().count(QStringLiteral("tabsList is EMPTY!")), 3);
    EXPECT_EQ(host.form.m_ActionsTab->count(), 1);  // only the form's own first tab
}

TEST(SettingsController, ShippedCatalogueForTheSecondFamilyInThisEdition)
{
    FormHost host;
    Settings settings(&host.form, nullptr, nullptr);
    // Registers more ids than this model shows, so that 5, 100 and 500 are left out by the
    // catalogue and not for want of an object. The expected lists follow catalogue order, not the
    // order of ids.
    for (int id : {0, 1, 2, 3, 4, 5, 100, 500, 501})
        SettingsRegistry::Instance().Register(id, new FakeSetting(&host.form, record(QStringLiteral("#%1").arg(id))));
    host.form.m_ActionsTab->clear();
    settings.ShowTabs(mowerOfType(ALM_ZARBE_TKV70));
    if (build_settings::kIsPelix)
        EXPECT_EQ(Settings::TabIds(), (QList<int>{3, 0, 1, 2}));  // the model tab is hidden
    else
        EXPECT_EQ(Settings::TabIds(), (QList<int>{3, 4, 0, 1, 2, 501}));
}

TEST(WorkController, CommsModuleTabFollowsTheConnectivityFlag)
{
    FormHost host;
    Work work(&host.form, nullptr, nullptr, nullptr);
    QTemporaryDir dir;
    loadWorkConfigs(writeTabCatalogue(dir, "workObjectID"), QString::fromLatin1(kWorkConfigCatalogue),
                    QString::fromLatin1(build_settings::kEdition));
    // The fixture lists 3, (4 without ID), 9999, (0 hidden), 1: register 3 as the comms
    // module's id is 2, so use a catalogue of the shipped ids instead for that check.
    auto *main = new FakeWork(&host.form, record(QStringLiteral("Replace main module")));
    auto *ldc = new FakeWork(&host.form, record(QStringLiteral("Calibrate LDC")));
    auto *comms = new FakeWork(&host.form, record(QStringLiteral("Replace comms module")));
    WorkRegistry::Instance().Register(0, main);
    WorkRegistry::Instance().Register(1, ldc);
    WorkRegistry::Instance().Register(2, comms);

    LogCapture log;
    host.form.m_ActionsTab->clear();
    work.ShowTabs(mowerOfType(ALM_OSTREL_MK70));
    // Object 0 is registered but hidden, and 3 has no work object here, so only the last entry
    // remains.
    EXPECT_EQ(Work::TabIds(), (QList<int>{1}));
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid workObjectID: #-1")));
    EXPECT_TRUE(log.contains(QStringLiteral("workObjectID #3 NOT FOUND!")));
    EXPECT_TRUE(log.contains(QStringLiteral("workObjectID #9999 NOT FOUND!")));

    // The shipped second-family tabs: main module, calibration, comms module.
    for (bool connected : {false, true}) {
        host.form.m_ActionsTab->clear();
        // The written file lists OstrelMK70 alone, so this model's tabs do not come from it.
        work.ShowTabs(mowerOfType(ALM_ZARBE_TKV40, connected));
        // Stops here on a different list, because the checks below use tab positions 0 and 2 as if
        // they were ids. An unconnected mower keeps the comms tab in the list, merely disabled.
        ASSERT_EQ(Work::TabIds(), (QList<int>{0, 1, 2}));
        EXPECT_EQ(host.form.m_ActionsTab->isTabEnabled(2), connected);
        EXPECT_TRUE(host.form.m_ActionsTab->isTabEnabled(0));
    }
    host.form.m_ActionsTab->setCurrentIndex(0);
    work.Tick(MowerInfo{});
    EXPECT_EQ(main->stepCount, 1);
    EXPECT_EQ(comms->stepCount, 0);
}

TEST(UpdateController, TheRModelGetsItsOwnObjectAndOtherTypesNone)
{
    FormHost host;
    Update update(&host.form, nullptr, nullptr);
    LogCapture log;
    // The log line can be provoked only while id 0 is free, and the registry may already hold it
    // from elsewhere in the process.
    if (!UpdateRegistry::Instance().Lookup(0)) {
        update.ShowTabs(ALM_OSTREL_S);
        EXPECT_TRUE(log.contains(QStringLiteral("updateObjectID #0 NOT FOUND!")));
    }
    UpdateRecord r;
    r.title = QStringLiteral("Update Firmware");
    auto *alm = new FakeUpdate(&host.form, r);
    alm->variantRecord = r;
    auto *almR = new FakeUpdate(&host.form, r);
    almR->variantRecord = r;
    UpdateRegistry::Instance().Register(0, alm);
    UpdateRegistry::Instance().Register(1, almR);

    const struct {
        E_ALM_Type type;
        QList<int> ids;
    } cases[] = {{ALM_OSTREL_R, {1}}, {ALM_ZARBE_TKV40, {0}}, {ALM_OSTREL_MK70, {0}}, {ALM_NONE, {}}};
    for (const auto &c : cases) {
        host.form.m_ActionsTab->clear();
        update.ShowTabs(c.type);
        EXPECT_EQ(Update::TabIds(), c.ids) << "type " << c.type;
        EXPECT_EQ(host.form.m_ActionsTab->count(), c.ids.size());
    }
    EXPECT_EQ(almR->selectedFor, ALM_OSTREL_R);
    // Counted just before the tick, since showing ALM_NONE may have logged the same line.
    const int before = log.lines().count(QStringLiteral("tabsList is EMPTY!"));
    update.Tick(MowerInfo{});
    EXPECT_EQ(log.lines().count(QStringLiteral("tabsList is EMPTY!")), before + 1);
}

}  // namespace
