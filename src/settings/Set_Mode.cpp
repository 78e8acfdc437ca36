/*
 * Sets up Set_Mode_Base with the SETTINGID_MODE record and rModel false, so texts come from
 * getString and the mode from GetIdentity.
 */
#include "settings/Set_Mode.h"

#include "operations/variants/SettingRecords.h"
#include "settings/E_SettingObjectID.h"

Set_Mode::Set_Mode(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Set_Mode_Base(form, commands, settingConstructorRecord(SETTINGID_MODE), operatorInterface, false)
{
}

Set_Mode::~Set_Mode() = default;
