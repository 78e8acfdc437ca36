#pragma once

#include <QList>
#include <QMap>

class ALM_Commands;
class INST_Server;
class I_Test_Case_Required;
class Work_Base;
namespace Ui {
class MainWindow;
}

// The repair-work objects by E_WorkObjectID for the whole run. The first Instance()
// loads the work catalogues; CreateObjects makes the variant objects of the work
// operations the program has. The objects are never deleted.
class WorkRegistry
{
public:
    static WorkRegistry &Instance();

    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                       I_Test_Case_Required *operatorInterface);
    void Register(int id, Work_Base *object);
    Work_Base *Lookup(int id) const { return m_objects.value(id, nullptr); }
    QList<int> Ids() const { return m_objects.keys(); }

private:
    WorkRegistry();
    QMap<int, Work_Base *> m_objects;
};
