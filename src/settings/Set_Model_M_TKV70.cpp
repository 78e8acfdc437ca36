/*
 * Gives Set_Model_Base the SETTINGID_MODEL_M_TKV70 record and its pair, Ostrel M first and Zarbe
 * TKV70 second; the pictures are the ones the base loads for either pair.
 */
#include "settings/Set_Model_M_TKV70.h"

#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"

Set_Model_M_TKV70::Set_Model_M_TKV70(Ui::MainWindow *form, ALM_Commands *commands,
                                     I_Test_Case_Required *operatorInterface)
    : Set_Model_Base(form, commands, settingConstructorRecord(SETTINGID_MODEL_M_TKV70), operatorInterface,
                     {ALM_OSTREL_M, ALM_ZARBE_TKV70, "Kavro Ostrel M", "Pelix Zarbe TKV70"})
{
}

Set_Model_M_TKV70::~Set_Model_M_TKV70() = default;
