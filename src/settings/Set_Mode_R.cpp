/*
 * Sets up Set_Mode_Base with the SETTINGID_MODE_R record and rModel true, which selects
 * GetIdentityR and the English literals.
 */
#include "settings/Set_Mode_R.h"

#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"

Set_Mode_R::Set_Mode_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Set_Mode_Base(form, commands, settingConstructorRecord(SETTINGID_MODE_R), operatorInterface, true)
{
}

Set_Mode_R::~Set_Mode_R() = default;
