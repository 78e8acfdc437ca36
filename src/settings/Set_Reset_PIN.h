#pragma once

#include "settings/Set_Base.h"

class QPushButton;

// "Reset PIN": after a confirmation the mower resets its PIN.
class Set_Reset_PIN : public Set_Base
{
    Q_OBJECT

public:
    Set_Reset_PIN(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_Reset_PIN() override;

    void BuildPage(ServiceReport *report) override;

public slots:
    void handleButton_Reset_PIN();

private:
    QPushButton *m_resetButton = nullptr;
};
