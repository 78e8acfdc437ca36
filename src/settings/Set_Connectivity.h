#pragma once

#include "config/ResourcePicture.h"
#include "settings/Set_Reboot_Base.h"

#include <QPixmap>

class QPushButton;
class QRadioButton;

// "Set Connect Mode": switches the mower between connect mode and non-connect mode,
// then commands the reboot the change needs and runs the re-authentication sequence.
class Set_Connectivity : public Set_Reboot_Base
{
    Q_OBJECT

public:
    Set_Connectivity(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_Connectivity() override;

    void BuildPage(ServiceReport *report) override;

public slots:
    void handleButton_SetMode();
    void handleButton_ConnectMode();
    void handleButton_NonConnectMode();

protected:
    void confirmAndChange() override;
    void reboot() override;
    void restorePage() override;
    void offerAuthenticate() override;

private:
    void choose(int choice);
    void enableChoice(bool enabled);

    QRadioButton *m_nonConnectedRadio = nullptr;
    QRadioButton *m_connectedRadio = nullptr;
    QPushButton *m_setButton = nullptr;
    ResourcePicture m_connectPicture;
    ResourcePicture m_nonConnectPicture;
    int m_choice = 0; // 0 connect mode, 1 non-connect mode
};
