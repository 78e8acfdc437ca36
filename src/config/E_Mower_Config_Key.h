/*
 * Numbers the entries of the mower configuration store from 0 to 25 without gaps, so that each key
 * lies below the count at the end.
 */
#pragma once

// Keys of the mower configuration store, spelled like their elements in
// ":/tools/YAVO_Mower_Config.xml" and numbered in catalogue order.
enum class E_Mower_Config_Key : int {
    IdString_DefaultMowerName = 0,
    IdString_MowerBranding = 1,
    IdString_AutoCalShort = 2,
    IdString_AutoCalLong = 3,
    IdString_Manufacturer = 4,
    IdString_SmartMowName = 5,
    IdString_MultiAreaName = 6,
    IdString_SpotMowName = 7,
    IdString_PINRecovery = 8,
    MembraneType = 9,
    FeatureSettingSupported = 10,
    FeaturePINRecovery = 11,
    FeatureNameMower = 12,
    FeatureSpotMow = 13,
    FeatureAreaWODock = 14,
    FeatureBorderCutFreq = 15,
    FeatureStartingPoint = 16,
    FeatureStorageMode = 17,
    FeatureAngleLeaveDock = 18,
    FeatureNonConfig = 19,
    FeatureDockOffset = 20,
    FeatureBorderCutDisabled = 21,
    FeatureSpotMowReduced = 22,
    GoHomeVoltage = 23,
    GoHomeSoC = 24,
    GoHomeTime = 25,
};

// One more than the last key, GoHomeTime = 25. Nothing derives it from the enum, so a key added at
// the end must raise it too.
inline constexpr int kMowerConfigKeyCount = 26;
