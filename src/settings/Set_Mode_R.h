#pragma once

#include "settings/Set_Mode_Base.h"

// "Set Mode" of the R model: its own identity layout and English texts.
class Set_Mode_R : public Set_Mode_Base
{
    Q_OBJECT

public:
    Set_Mode_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_Mode_R() override;
};
