/*
 * Loads the constants of one mower model from an XML catalogue into a locked map and answers
 * queries from it. Element names become key numbers through their position in one table. A load
 * clears the map first and fills it in one step after the whole section is read, so a reader on
 * another thread may meet an empty store but not a half-filled one.
 */
#include "config/mower_config.h"

#include <QDebug>
#include <QDomDocument>

#include "config/xml_access.h"

namespace {

// Indexed by the number of the E_Mower_Config_Key, so the order must match the enum; two swapped
// names would store each constant under the other's key.
const char *const kElementNames[kMowerConfigKeyCount] = {
    "IdString_DefaultMowerName", "IdString_MowerBranding", "IdString_AutoCalShort",
    "IdString_AutoCalLong", "IdString_Manufacturer", "IdString_SmartMowName",
    "IdString_MultiAreaName", "IdString_SpotMowName", "IdString_PINRecovery",
    "MembraneType", "FeatureSettingSupported", "FeaturePINRecovery",
    "FeatureNameMower", "FeatureSpotMow", "FeatureAreaWODock",
    "FeatureBorderCutFreq", "FeatureStartingPoint", "FeatureStorageMode",
    "FeatureAngleLeaveDock", "FeatureNonConfig", "FeatureDockOffset",
    "FeatureBorderCutDisabled", "FeatureSpotMowReduced", "GoHomeVoltage",
    "GoHomeSoC", "GoHomeTime",
};

// The mask needs its features as twelve keys in a row: entries 11 (FeaturePINRecovery) to 22
// (FeatureSpotMowReduced) of the table. FeatureSettingSupported, entry 10, is not part of it.
constexpr int kFirstFeatureKey = int(E_Mower_Config_Key::FeaturePINRecovery);
constexpr int kFeatureBits = 12;

}  // namespace

mower_config *mower_config::getInstance()
{
    // Never deleted, so the pointer stays usable while the program shuts down.
    static mower_config *const instance = new mower_config;
    return instance;
}

QString mower_config::catalogPath()
{
    return QStringLiteral(":/tools/YAVO_Mower_Config.xml");
}

bool mower_config::loadMowerConfig(E_ALM_Type model)
{
    return readMowerConfigFile(model, catalogPath());
}

bool mower_config::loadMowerConfig(E_ALM_Type model, const QString &catalogPath)
{
    return readMowerConfigFile(model, catalogPath);
}

bool mower_config::readMowerConfigFile(E_ALM_Type model, const QString &catalogPath)
{
    qDebug().noquote() << QStringLiteral("Reading mower configuration.");
    // The previous model's values must not survive: they would be written into
    // a mower of another model.
    m_values.clear();
    const QString modelKey = getModelKey(model);
    if (modelKey.isEmpty()) {
        qDebug().noquote() << QStringLiteral("(mower_config) No model chosen; mower configuration left empty.");
        return false;
    }
    const QDomDocument doc = loadXmlFile(catalogPath);
    const QDomElement section = getElementByPath(getDocumentElement(doc), modelKey);
    if (section.isNull()) {
        qDebug().noquote() << QStringLiteral("(mower_config) No section %1 in the mower configuration.").arg(modelKey);
        return false;
    }
    QMap<int, QString> values;
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        for (int key = 0; key < kMowerConfigKeyCount; ++key) {
            if (e.tagName() == QLatin1String(kElementNames[key])) {
                // A repeated element overwrites the earlier one. An empty element is stored as
                // well, so hasKey() can be true while value() is empty.
                values.insert(key, e.text());
                break;
            }
        }
    }
    m_values.replaceAll(values);
    return true;
}

QString mower_config::value(E_Mower_Config_Key key) const
{
    return m_values.value(int(key));
}

bool mower_config::hasKey(E_Mower_Config_Key key) const
{
    return m_values.contains(int(key));
}

int mower_config::keyCount() const
{
    return m_values.size();
}

QString mower_config::elementName(E_Mower_Config_Key key)
{
    const int k = int(key);
    if (k < 0 || k >= kMowerConfigKeyCount)
        return QString();
    return QString::fromLatin1(kElementNames[k]);
}

int mower_config::getFeatureMask() const
{
    int mask = 0;
    for (int bit = 0; bit < kFeatureBits; ++bit) {
        // With only FeaturePINRecovery (bit 0) and FeatureSpotMow (bit 2) reading "true" the mask
        // is 1 + 4 = 5. An absent key leaves its bit clear.
        if (m_values.isTrue(kFirstFeatureKey + bit))
            mask |= 1 << bit;
    }
    return mask;
}
