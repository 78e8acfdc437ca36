#pragma once

#include "config/E_ALM_Type.h"
#include "main/MowerInfo.h"

#include <QList>

class ConnectionManager;
class I_Test_Case_Required;
class ServiceReport;
namespace Ui {
class MainWindow;
}

// The firmware-update tab controller: one update tab for the connected model (the
// R model has its own update object) and one step of it per tick of the main
// window's update state.
class Update
{
public:
    Update(Ui::MainWindow *form, ConnectionManager *connection, I_Test_Case_Required *operatorInterface);
    virtual ~Update();

    void ShowTabs(E_ALM_Type type);
    void Tick(MowerInfo mower);
    // Hands a copy of the mower record to both update objects.
    void SetAlmInfo(MowerInfo mower);

    // True while an update sends its image to the mower: the link must not go then.
    bool BlocksBeingWritten() const;

    void SetReport(ServiceReport *report) { m_report = report; }
    ServiceReport *Report() const { return m_report; }
    static QList<int> TabIds() { return s_tabIds; }

private:
    Ui::MainWindow *m_form;
    ServiceReport *m_report = nullptr;
    static QList<int> s_tabIds;
};
