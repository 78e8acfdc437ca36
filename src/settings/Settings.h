#pragma once

#include "main/MowerInfo.h"

#include <QList>

class ConnectionManager;
class I_Test_Case_Required;
class ServiceReport;
namespace Ui {
class MainWindow;
}

// The settings tab controller: fills the settings registry once, puts the setting
// tabs of the connected model into the action tab widget and steps the operation of
// the current tab on every tick of the main window's settings state.
class Settings
{
public:
    Settings(Ui::MainWindow *form, ConnectionManager *connection, I_Test_Case_Required *operatorInterface);
    virtual ~Settings();

    void ShowTabs(MowerInfo mower);
    void Tick(MowerInfo mower);

    // Set by the main window once the service report is open; never reset.
    void SetReport(ServiceReport *report) { m_report = report; }
    ServiceReport *Report() const { return m_report; }
    // The ids of the tabs the last ShowTabs added, in tab order.
    static QList<int> TabIds() { return s_tabIds; }

private:
    Ui::MainWindow *m_form;
    ServiceReport *m_report = nullptr;
    static QList<int> s_tabIds;
};
