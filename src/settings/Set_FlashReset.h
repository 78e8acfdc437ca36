#pragma once

#include "settings/Set_Reboot_Base.h"

#include <QPalette>

class QPushButton;

// "Reset flash": after a confirmation the mower clears its flash, which makes it
// restart, and the re-authentication sequence follows. The button stays usable
// throughout; it reads "Authenticate" from the confirmation to the end.
class Set_FlashReset : public Set_Reboot_Base
{
    Q_OBJECT

public:
    Set_FlashReset(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_FlashReset() override;

    void BuildPage(ServiceReport *report) override;

public slots:
    void handleButton_Reset_Flash();

protected:
    void confirmAndChange() override;
    void reboot() override;
    void restorePage() override;

private:
    QPushButton *m_resetButton = nullptr;
    QPalette m_buttonPalette;
};
