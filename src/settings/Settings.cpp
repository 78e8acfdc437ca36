/*
 * Ties the setting tabs to the mower in use. The constructor fills the shared settings registry;
 * ShowTabs then places the tabs listed for the mower's type and Tick steps the current one. Both
 * work on the same tab widget and id list, so Tick has tabs to step only after ShowTabs.
 */
#include "settings/Settings.h"

#include "comms/ConnectionManager.h"
#include "config/operation_catalogue.h"
#include "operations/OperationTabs.h"
#include "settings/Set_Base.h"
#include "settings/SettingsRegistry.h"
#include "ui_mainwindow.h"

#include <QTabWidget>

QList<int> Settings::s_tabIds;

Settings::Settings(Ui::MainWindow *form, ConnectionManager *connection, I_Test_Case_Required *operatorInterface)
    : m_form(form)
{
    // Without a connection the setting objects are created with a null command object.
    SettingsRegistry::Instance().CreateObjects(form, connection ? connection->Commands() : nullptr,
                                               operatorInterface);
}

Settings::~Settings() = default;

void Settings::ShowTabs(MowerInfo mower)
{
    addOperationTabs(m_form->m_ActionsTab, s_tabIds, SettingsRegistry::Instance(), getSettingsTabs(mower.type), mower,
                     m_report, "setting", [](const OperationTab &, int) {});
}

void Settings::Tick(MowerInfo)
{
    tickOperationTab(m_form->m_ActionsTab, s_tabIds, SettingsRegistry::Instance());
}
