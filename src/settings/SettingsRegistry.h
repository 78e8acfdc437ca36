#pragma once

#include <QList>
#include <QMap>

class ALM_Commands;
class I_Test_Case_Required;
class Set_Base;
namespace Ui {
class MainWindow;
}

// One setting object per E_SettingObjectID for the whole run. The first Instance()
// loads the settings catalogues; CreateObjects makes the per-model variant objects of
// the settings the program has. The registry owns the objects and never deletes them.
class SettingsRegistry
{
public:
    static SettingsRegistry &Instance();

    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    // A key already present gets the new object.
    void Register(int id, Set_Base *object);
    // Null for an id without an object.
    Set_Base *Lookup(int id) const { return m_objects.value(id, nullptr); }
    QList<int> Ids() const { return m_objects.keys(); }

private:
    SettingsRegistry();
    QMap<int, Set_Base *> m_objects;
};
