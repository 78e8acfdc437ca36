/*
 * Fills the update registry on construction, then shows and steps the one update tab that fits the
 * connected model. ShowTabs records the tab's id in a static list, and Tick works from that list,
 * so it has nothing to step before ShowTabs has run. The list is shared by all Update instances.
 */
#include "update/Update.h"
#include "config/model_groups.h"

#include "comms/ConnectionManager.h"
#include "operations/OperationTabs.h"
#include "update/E_UpdateObjectID.h"
#include "update/UpdateRegistry.h"
#include "update/Update_ALM.h"
#include "update/Update_ALM_OstrelR.h"
#include "update/Update_Base.h"
#include "ui_mainwindow.h"

#include <QTabWidget>

QList<int> Update::s_tabIds;

Update::Update(Ui::MainWindow *form, ConnectionManager *connection, I_Test_Case_Required *operatorInterface)
    : m_form(form)
{
    UpdateRegistry::Instance().CreateObjects(form, connection ? connection->Commands() : nullptr,
                                             operatorInterface);
}

Update::~Update() = default;

void Update::ShowTabs(E_ALM_Type type)
{
    // Cleared before the type check, so an invalid type also drops the previous model's tab ids.
    s_tabIds.clear();
    if (!isValidModelType(type))
        return;
    const int id = type == ALM_OSTREL_R ? UPDATEID_ALM_OSTRELR : UPDATEID_ALM;
    const int typeValue = type;
    addOperationTab(m_form->m_ActionsTab, s_tabIds, UpdateRegistry::Instance(), id, &typeValue, m_report, "update");
}

void Update::Tick(MowerInfo)
{
    tickOperationTab(m_form->m_ActionsTab, s_tabIds, UpdateRegistry::Instance());
}

// Both objects get the record, whichever of them has the tab.
void Update::SetAlmInfo(MowerInfo mower)
{
    UpdateRegistry &registry = UpdateRegistry::Instance();
    // The cast gives null for a missing object or one of another class, which is then skipped.
    if (auto *alm = dynamic_cast<Update_ALM *>(registry.Lookup(UPDATEID_ALM)))
        alm->SetAlmInfo(mower);
    if (auto *almR = dynamic_cast<Update_ALM_OstrelR *>(registry.Lookup(UPDATEID_ALM_OSTRELR)))
        almR->SetAlmInfo(mower);
}

bool Update::BlocksBeingWritten() const
{
    const UpdateRegistry &registry = UpdateRegistry::Instance();
    // Asks every registered object, not just the one whose tab is shown.
    for (int id : registry.Ids()) {
        const Update_Base *object = registry.Lookup(id);
        if (object && object->WritingBlocks())
            return true;
    }
    return false;
}
