#pragma once

#include "settings/Set_Model_Base.h"

// "Set Model" for the pair OstrelM (3) and Zarbe TKV70 (5); locked for OstrelSK50
// and OstrelMK70.
class Set_Model_M_TKV70 : public Set_Model_Base
{
    Q_OBJECT

public:
    Set_Model_M_TKV70(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Set_Model_M_TKV70() override;
};
