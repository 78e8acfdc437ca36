/*
 * Gives Set_Model_Base the SETTINGID_MODEL record and its pair, Ostrel S first and Zarbe TKV40
 * second; the two names become the radio texts.
 */
#include "settings/Set_Model.h"

#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"

Set_Model::Set_Model(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Set_Model_Base(form, commands, settingConstructorRecord(SETTINGID_MODEL), operatorInterface,
                     {ALM_OSTREL_S, ALM_ZARBE_TKV40, "Kavro Ostrel S", "Pelix Zarbe TKV40"})
{
}

Set_Model::~Set_Model() = default;
