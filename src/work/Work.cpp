#include "work/Work.h"

#include "comms/ConnectionManager.h"
#include "config/operation_catalogue.h"
#include "work/E_WorkObjectID.h"
#include "work/WorkRegistry.h"
#include "work/Work_Base.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QTabWidget>

QList<int> Work::s_tabIds;

Work::Work(Ui::MainWindow *form, ConnectionManager *connection, INST_Server *backEnd,
           I_Test_Case_Required *operatorInterface)
    : m_form(form)
{
    WorkRegistry::Instance().CreateObjects(form, connection ? connection->Commands() : nullptr, backEnd,
                                           operatorInterface);
}

Work::~Work() = default;

void Work::ShowTabs(MowerInfo mower)
{
    s_tabIds.clear();
    const QList<OperationTab> tabs = getWorkTabs(mower.type);
    if (tabs.isEmpty()) {
        qDebug() << "tabsList is EMPTY!";
        return;
    }
    for (const OperationTab &tab : tabs) {
        if (tab.tabId == -1) {
            qDebug().noquote() << QStringLiteral("Invalid workObjectID: #%1").arg(tab.tabId);
            continue;
        }
        if (!tab.showTab)
            continue;
        Work_Base *object = WorkRegistry::Instance().Lookup(tab.objectId);
        if (!object) {
            qDebug().noquote() << QStringLiteral("workObjectID #%1 NOT FOUND!").arg(tab.objectId);
            continue;
        }
        object->SelectVariant(mower);
        object->BuildPage(m_report);
        const int index = m_form->m_ActionsTab->addTab(object->page(), object->title());
        s_tabIds.append(tab.objectId);
        if (tab.objectId == WORKID_COMMS_MODULE_EXCHANGE && index != -1)
            m_form->m_ActionsTab->setTabEnabled(index, mower.connected);
    }
}

void Work::Tick(MowerInfo)
{
    if (s_tabIds.isEmpty()) {
        qDebug() << "tabsList is EMPTY!";
        return;
    }
    const int index = m_form->m_ActionsTab->currentIndex();
    if (index < 0 || index >= s_tabIds.size())
        return;
    if (Work_Base *object = WorkRegistry::Instance().Lookup(s_tabIds.at(index))) {
        object->ShowTitle();
        object->Step();
    }
}
