#pragma once

#include "settings/Set_Mode_Base.h"

// "Set Mode" of the Ostrel and Zarbe models: texts in the current language and the
// pictures of the record that serves the model.
class Set_Mode : public Set_Mode_Base
{
    Q_OBJECT

public:
    Set_Mode(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_Mode() override;
};
