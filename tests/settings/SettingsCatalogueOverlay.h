#pragma once

#include "config/operation_catalogue.h"
#include "config/xml_access.h"
#include "yavo_build_settings.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <array>

// Lays other settings tab lists over the catalogue for one test and puts the shipped
// lists back afterwards. Loading a catalogue only adds or replaces models, so every
// model's list is written back as it was (an empty list where the shipped section has
// none) and the test after this one sees exactly the shipped tabs.
class SettingsCatalogueOverlay
{
public:
    SettingsCatalogueOverlay()
    {
        for (int type = 1; type <= 8; ++type)
            m_saved[type] = getSettingsTabs(static_cast<E_ALM_Type>(type));
    }
    SettingsCatalogueOverlay(const SettingsCatalogueOverlay &) = delete;
    SettingsCatalogueOverlay &operator=(const SettingsCatalogueOverlay &) = delete;

    ~SettingsCatalogueOverlay()
    {
        QString models;
        for (int type = 1; type <= 8; ++type) {
            QString tabs;
            for (const OperationTab &tab : m_saved[type]) {
                tabs += QStringLiteral("<tab%1><settingObjectID>%2</settingObjectID><showTab>%3</showTab></tab>")
                            .arg(tab.tabId == -1 ? QString() : QStringLiteral(" ID=\"%1\"").arg(tab.tabId))
                            .arg(tab.objectId)
                            .arg(tab.showTab ? QStringLiteral("true") : QStringLiteral("false"));
            }
            models += QStringLiteral("<%1><tabs>%2</tabs></%1>").arg(getModelKey(static_cast<E_ALM_Type>(type)), tabs);
        }
        loadSettingsConfigs(write(QStringLiteral("shipped.xml"), models));
    }

    // Lays the section `edition` of the shipped tab catalogue over this build's.
    void useEdition(const QString &edition)
    {
        loadSettingsConfigs(QString::fromLatin1(kSettingsTabCatalogue), QString::fromLatin1(kSettingsConfigCatalogue),
                            edition);
    }
    // Lays tab lists given as model elements (`<OstrelS><tabs>...</tabs></OstrelS>...`)
    // over this build's section.
    void useModels(const QString &modelElements) { loadSettingsConfigs(write(QStringLiteral("overlay.xml"), modelElements)); }

private:
    QString write(const QString &name, const QString &models)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral("<?xml version=\"1.0\"?><YAVO><%1>%2</%1></YAVO>")
                           .arg(QString::fromLatin1(build_settings::kEdition), models)
                           .toUtf8());
        }
        return path;
    }

    QTemporaryDir m_dir;
    std::array<QList<OperationTab>, 9> m_saved;
};
