/*
 * Keeps the setting objects in one shared registry. The first Instance() call builds it and loads
 * the catalogues; CreateObjects then empties it and registers a new object under each setting id
 * it lists.
 */
#include "settings/SettingsRegistry.h"

#include "config/operation_catalogue.h"
#include "settings/E_SettingObjectID.h"
#include "settings/Set_Base.h"
#include "settings/setting_variants.h"

SettingsRegistry &SettingsRegistry::Instance()
{
    // Built on the first call and kept until the program ends; the language runs this
    // initialisation once even if several threads arrive together.
    static SettingsRegistry registry;
    return registry;
}

SettingsRegistry::SettingsRegistry()
{
    // Runs before CreateObjects can, since the registry is reached through Instance().
    loadSettingsConfigs();
}

void SettingsRegistry::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands,
                                     I_Test_Case_Required *operatorInterface)
{
    // A second main window (in a test program) gets objects of its own.
    DeleteObjects();
    Register(SETTINGID_CONNECTIVITY, new set_connectivity_variant(form, commands, operatorInterface));
    Register(SETTINGID_SERIALNO, new set_serialno_variant(form, commands, operatorInterface));
    Register(SETTINGID_FLASHRESET, new set_flashreset_variant(form, commands, operatorInterface));
    Register(SETTINGID_RESET_PIN, new set_reset_pin_variant(form, commands, operatorInterface));
    Register(SETTINGID_MODE, new set_mode_variant(form, commands, operatorInterface));
    Register(SETTINGID_REGION, new set_korea_region_variant(form, commands, operatorInterface));
    Register(SETTINGID_MODE_R, new set_mode_r_variant(form, commands, operatorInterface));
    Register(SETTINGID_MODEL, new set_model_variant(form, commands, operatorInterface));
    Register(SETTINGID_MODEL_M_TKV70, new set_model_m_tkv70_variant(form, commands, operatorInterface));
}
