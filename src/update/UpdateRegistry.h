#pragma once

#include <QList>
#include <QMap>

class ALM_Commands;
class I_Test_Case_Required;
class Update_Base;
namespace Ui {
class MainWindow;
}

// The firmware-update objects by E_UpdateObjectID for the whole run. The first
// Instance() loads the update catalogue; CreateObjects makes the variant objects of
// the update operations the program has. The objects are never deleted.
class UpdateRegistry
{
public:
    static UpdateRegistry &Instance();

    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    void Register(int id, Update_Base *object);
    Update_Base *Lookup(int id) const { return m_objects.value(id, nullptr); }
    QList<int> Ids() const { return m_objects.keys(); }

private:
    UpdateRegistry();
    QMap<int, Update_Base *> m_objects;
};
