#pragma once

#include <QString>

#include "config/E_ALM_Type.h"
#include "config/E_Mower_Config_Key.h"
#include "config/config_value_map.h"

// The per-model constants that the tool writes into a mower when its model is set
// or its main module is replaced, read from ":/tools/YAVO_Mower_Config.xml". One
// instance, created empty on first use; holds the values of the model loaded last.
class mower_config
{
public:
    static mower_config *getInstance();

    mower_config() = default;
    mower_config(const mower_config &) = delete;
    mower_config &operator=(const mower_config &) = delete;

    // Empties the store, then reads the model's section. Returns false, leaving the
    // store empty, when the type is outside 1 to 8 or the catalogue has no section
    // for it; a stale model's values are never left behind.
    bool loadMowerConfig(E_ALM_Type model);
    // The same from another catalogue file (tests).
    bool loadMowerConfig(E_ALM_Type model, const QString &catalogPath);

    QString value(E_Mower_Config_Key key) const;
    bool hasKey(E_Mower_Config_Key key) const;
    int keyCount() const;
    static QString elementName(E_Mower_Config_Key key);

    QString getIdString_DefaultMowerName() const { return value(E_Mower_Config_Key::IdString_DefaultMowerName); }
    QString getIdString_MowerBranding() const { return value(E_Mower_Config_Key::IdString_MowerBranding); }
    QString getIdString_AutoCalShort() const { return value(E_Mower_Config_Key::IdString_AutoCalShort); }
    QString getIdString_AutoCalLong() const { return value(E_Mower_Config_Key::IdString_AutoCalLong); }
    QString getIdString_Manufacturer() const { return value(E_Mower_Config_Key::IdString_Manufacturer); }
    QString getIdString_SmartMowName() const { return value(E_Mower_Config_Key::IdString_SmartMowName); }
    QString getIdString_MultiAreaName() const { return value(E_Mower_Config_Key::IdString_MultiAreaName); }
    QString getIdString_SpotMowName() const { return value(E_Mower_Config_Key::IdString_SpotMowName); }
    QString getIdString_PINRecovery() const { return value(E_Mower_Config_Key::IdString_PINRecovery); }
    QString getMembraneType() const { return value(E_Mower_Config_Key::MembraneType); }
    QString getGoHomeVoltage() const { return value(E_Mower_Config_Key::GoHomeVoltage); }
    QString getGoHomeSoC() const { return value(E_Mower_Config_Key::GoHomeSoC); }
    QString getGoHomeTime() const { return value(E_Mower_Config_Key::GoHomeTime); }
    // Bit n (0 to 11) set when key FeaturePINRecovery + n reads exactly "true".
    int getFeatureMask() const;

    // ":/tools/YAVO_Mower_Config.xml"
    static QString catalogPath();

private:
    bool readMowerConfigFile(E_ALM_Type model, const QString &catalogPath);

    config_value_map m_values;
};
