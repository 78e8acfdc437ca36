#pragma once

// The setting ids: key of the settings registry, object id of the settings tab
// catalogue and id of the settings configuration catalogue's entries.
enum E_SettingObjectID : int {
    SETTINGID_SERIALNO = 0,
    SETTINGID_CONNECTIVITY = 1,
    SETTINGID_FLASHRESET = 2,
    SETTINGID_RESET_PIN = 3,
    SETTINGID_MODE = 4,
    SETTINGID_REGION = 5,
    SETTINGID_MODE_R = 100,
    SETTINGID_MODEL = 500,
    SETTINGID_MODEL_M_TKV70 = 501,
};
