/*
 * Puts the repair-work operations on the main window's tabs and drives the one in front. The
 * constructor fills the registry, ShowTabs() lays out the tabs and their ids, and Tick() uses
 * those ids to find the operation to step. SetReport() has to come before ShowTabs(), which hands
 * the report on.
 */
#include "work/Work.h"

#include "comms/ConnectionManager.h"
#include "config/operation_catalogue.h"
#include "operations/OperationTabs.h"
#include "work/E_WorkObjectID.h"
#include "work/WorkRegistry.h"
#include "work/Work_Base.h"
#include "ui_mainwindow.h"

#include <QTabWidget>

// Static, so all controllers share one list of tab ids.
QList<int> Work::s_tabIds;

Work::Work(Ui::MainWindow *form, ConnectionManager *connection, INST_Server *backEnd,
           I_Test_Case_Required *operatorInterface)
    : m_form(form)
{
    // Without a connection the operations are built with null commands.
    WorkRegistry::Instance().CreateObjects(form, connection ? connection->Commands() : nullptr, backEnd,
                                           operatorInterface);
}

Work::~Work() = default;

void Work::ShowTabs(MowerInfo mower)
{
    // Only a mower that carries a comms module (the identity's connectivity flag) can
    // have it exchanged; every other tab follows the catalogue alone.
    addOperationTabs(m_form->m_ActionsTab, s_tabIds, WorkRegistry::Instance(), getWorkTabs(mower.type), mower, m_report,
                     "work", [this, &mower](const OperationTab &tab, int index) {
                         if (tab.objectId == WORKID_COMMS_MODULE_EXCHANGE)
                             m_form->m_ActionsTab->setTabEnabled(index, mower.connected);
                     });
}

void Work::Tick(MowerInfo)
{
    tickOperationTab(m_form->m_ActionsTab, s_tabIds, WorkRegistry::Instance());
}
