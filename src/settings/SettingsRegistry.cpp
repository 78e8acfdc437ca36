#include "settings/SettingsRegistry.h"

#include "config/operation_catalogue.h"
#include "settings/E_SettingObjectID.h"
#include "settings/Set_Base.h"

#include "yavo_setting_variants.h"

#ifdef YAVO_HAVE_SET_CONNECTIVITY_VARIANT
#include YAVO_HAVE_SET_CONNECTIVITY_VARIANT
#endif
#ifdef YAVO_HAVE_SET_SERIALNO_VARIANT
#include YAVO_HAVE_SET_SERIALNO_VARIANT
#endif
#ifdef YAVO_HAVE_SET_FLASHRESET_VARIANT
#include YAVO_HAVE_SET_FLASHRESET_VARIANT
#endif
#ifdef YAVO_HAVE_SET_RESET_PIN_VARIANT
#include YAVO_HAVE_SET_RESET_PIN_VARIANT
#endif
#ifdef YAVO_HAVE_SET_MODE_VARIANT
#include YAVO_HAVE_SET_MODE_VARIANT
#endif
#ifdef YAVO_HAVE_SET_KOREA_REGION_VARIANT
#include YAVO_HAVE_SET_KOREA_REGION_VARIANT
#endif
#ifdef YAVO_HAVE_SET_MODE_R_VARIANT
#include YAVO_HAVE_SET_MODE_R_VARIANT
#endif
#ifdef YAVO_HAVE_SET_MODEL_VARIANT
#include YAVO_HAVE_SET_MODEL_VARIANT
#endif
#ifdef YAVO_HAVE_SET_MODEL_M_TKV70_VARIANT
#include YAVO_HAVE_SET_MODEL_M_TKV70_VARIANT
#endif

SettingsRegistry &SettingsRegistry::Instance()
{
    static SettingsRegistry registry;
    return registry;
}

SettingsRegistry::SettingsRegistry()
{
    loadSettingsConfigs();
}

// Each variant class is made as soon as its header exists; until then its tabs are
// reported as not found by the controller.
void SettingsRegistry::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands,
                                     I_Test_Case_Required *operatorInterface)
{
    Q_UNUSED(form)
    Q_UNUSED(commands)
    Q_UNUSED(operatorInterface)
#ifdef YAVO_HAVE_SET_CONNECTIVITY_VARIANT
    Register(SETTINGID_CONNECTIVITY, new set_connectivity_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_SERIALNO_VARIANT
    Register(SETTINGID_SERIALNO, new set_serialno_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_FLASHRESET_VARIANT
    Register(SETTINGID_FLASHRESET, new set_flashreset_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_RESET_PIN_VARIANT
    Register(SETTINGID_RESET_PIN, new set_reset_pin_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_MODE_VARIANT
    Register(SETTINGID_MODE, new set_mode_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_KOREA_REGION_VARIANT
    Register(SETTINGID_REGION, new set_korea_region_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_MODE_R_VARIANT
    Register(SETTINGID_MODE_R, new set_mode_r_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_MODEL_VARIANT
    Register(SETTINGID_MODEL, new set_model_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_SET_MODEL_M_TKV70_VARIANT
    Register(SETTINGID_MODEL_M_TKV70, new set_model_m_tkv70_variant(form, commands, operatorInterface));
#endif
}
