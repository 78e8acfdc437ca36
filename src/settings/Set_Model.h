#pragma once

#include "settings/Set_Model_Base.h"

// "Set Model" for the pair OstrelS (1) and Zarbe TKV40 (4); locked for OstrelXK30.
class Set_Model : public Set_Model_Base
{
    Q_OBJECT

public:
    Set_Model(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_Model() override;
};
