#include "settings/Settings.h"

#include "comms/ConnectionManager.h"
#include "config/operation_catalogue.h"
#include "settings/Set_Base.h"
#include "settings/SettingsRegistry.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QTabWidget>

QList<int> Settings::s_tabIds;

Settings::Settings(Ui::MainWindow *form, ConnectionManager *connection, I_Test_Case_Required *operatorInterface)
    : m_form(form)
{
    SettingsRegistry::Instance().CreateObjects(form, connection ? connection->Commands() : nullptr,
                                               operatorInterface);
}

Settings::~Settings() = default;

void Settings::ShowTabs(MowerInfo mower)
{
    s_tabIds.clear();
    const QList<OperationTab> tabs = getSettingsTabs(mower.type);
    if (tabs.isEmpty()) {
        qDebug() << "tabsList is EMPTY!";
        return;
    }
    for (const OperationTab &tab : tabs) {
        if (tab.tabId == -1) {
            qDebug().noquote() << QStringLiteral("Invalid settingObjectID: #%1").arg(tab.tabId);
            continue;
        }
        if (!tab.showTab)
            continue;
        Set_Base *object = SettingsRegistry::Instance().Lookup(tab.objectId);
        if (!object) {
            qDebug().noquote() << QStringLiteral("settingObjectID #%1 NOT FOUND!").arg(tab.objectId);
            continue;
        }
        object->SelectVariant(mower);
        object->BuildPage(m_report);
        m_form->m_ActionsTab->addTab(object->page(), object->title());
        s_tabIds.append(tab.objectId);
    }
}

void Settings::Tick(MowerInfo)
{
    if (s_tabIds.isEmpty()) {
        qDebug() << "tabsList is EMPTY!";
        return;
    }
    const int index = m_form->m_ActionsTab->currentIndex();
    if (index < 0 || index >= s_tabIds.size())
        return;
    if (Set_Base *object = SettingsRegistry::Instance().Lookup(s_tabIds.at(index))) {
        object->ShowTitle();
        object->Step();
    }
}
