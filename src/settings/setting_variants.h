#pragma once

#include "operations/variants/Operation_Variant.h"
#include "settings/E_SettingObjectID.h"
#include "settings/Set_Connectivity.h"
#include "settings/Set_FlashReset.h"
#include "settings/Set_Mode.h"
#include "settings/Set_Mode_R.h"
#include "settings/Set_Model.h"
#include "settings/Set_Model_M_TKV70.h"
#include "settings/Set_Region.h"
#include "settings/Set_Reset_PIN.h"
#include "settings/Set_SerialNo.h"

// The per-model variant of each setting: its operation over the settings' rule table,
// which says which built-in record serves which mower type.
using set_connectivity_variant = Operation_Variant<Set_Connectivity, Setting_Family, SETTINGID_CONNECTIVITY>;
using set_flashreset_variant = Operation_Variant<Set_FlashReset, Setting_Family, SETTINGID_FLASHRESET>;
using set_korea_region_variant = Operation_Variant<Set_Region, Setting_Family, SETTINGID_REGION>;
using set_mode_variant = Operation_Variant<Set_Mode, Setting_Family, SETTINGID_MODE>;
using set_mode_r_variant = Operation_Variant<Set_Mode_R, Setting_Family, SETTINGID_MODE_R>;
using set_model_variant = Operation_Variant<Set_Model, Setting_Family, SETTINGID_MODEL>;
using set_model_m_tkv70_variant = Operation_Variant<Set_Model_M_TKV70, Setting_Family, SETTINGID_MODEL_M_TKV70>;
using set_reset_pin_variant = Operation_Variant<Set_Reset_PIN, Setting_Family, SETTINGID_RESET_PIN>;
using set_serialno_variant = Operation_Variant<Set_SerialNo, Setting_Family, SETTINGID_SERIALNO>;
