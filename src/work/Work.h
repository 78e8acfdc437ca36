#pragma once

#include "main/MowerInfo.h"

#include <QList>

class ConnectionManager;
class INST_Server;
class I_Test_Case_Required;
class ServiceReport;
namespace Ui {
class MainWindow;
}

// The repair-work tab controller: the work tabs of the connected model (the
// comms-module exchange enabled only for a mower with a comms module) and one step
// of the current tab's operation per tick of the main window's work state.
class Work
{
public:
    Work(Ui::MainWindow *form, ConnectionManager *connection, INST_Server *backEnd,
         I_Test_Case_Required *operatorInterface);
    virtual ~Work();

    void ShowTabs(MowerInfo mower);
    void Tick(MowerInfo mower);

    void SetReport(ServiceReport *report) { m_report = report; }
    ServiceReport *Report() const { return m_report; }
    static QList<int> TabIds() { return s_tabIds; }

private:
    Ui::MainWindow *m_form;
    ServiceReport *m_report = nullptr;
    static QList<int> s_tabIds;
};
