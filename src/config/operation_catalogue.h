#pragma once

#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "config/E_ALM_Type.h"

struct OperationRecord;
struct UpdateRecord;

// The catalogue layer of the setting, firmware-update and repair-work operations:
// which operation tabs a model gets (settings and work) and the English title and
// steps that overlay an operation's built-in record (all three families).
//
// The loaders fill process-wide maps that live until the process ends; everything
// else only reads them, on the GUI thread. Getters and apply operations that run
// before their family's loader find empty maps and change nothing.

// One "tab" of a tab catalogue.
struct OperationTab {
    int32_t tabId = -1;     // "ID"; -1 when absent, which the tab controllers skip as invalid
    int32_t objectId = -1;  // registry id of the operation; -1 when the tab names none
    bool showTab = false;   // only the exact text "true" shows the tab
};

// One entry of a configuration catalogue.
struct OperationConfig {
    int32_t id = -1;          // "ID"; the entry's key
    int32_t objectId = 0;     // kept as read; the apply operations do not use it
    QString caseName;         // the title; empty when the entry gives none
    QStringList steps;        // in position order
    // model key -> that model's complete step list (the entry's steps with the
    // model's changes); an empty list changes nothing
    QMap<QString, QStringList> variants;
};

inline constexpr char kSettingsTabCatalogue[] = ":/tools/YAVO_Settings.xml";
inline constexpr char kSettingsConfigCatalogue[] = ":/tools/YAVO_SettingsConfigs.xml";
inline constexpr char kUpdateConfigCatalogue[] = ":/tools/YAVO_UpdateConfigs.xml";
inline constexpr char kWorkTabCatalogue[] = ":/tools/YAVO_Work.xml";
inline constexpr char kWorkConfigCatalogue[] = ":/tools/YAVO_WorkConfigs.xml";

// Loaders: called once per process by the family's registry. The paths and the
// edition section are the shipped ones unless a test hands in its own documents.
// The tab map gets entries added or replaced; the configuration map is replaced
// as a whole (by an empty map when the catalogue cannot be read).
void loadSettingsConfigs(const QString &tabCatalogue = QString::fromLatin1(kSettingsTabCatalogue),
                         const QString &configCatalogue = QString::fromLatin1(kSettingsConfigCatalogue),
                         const QString &edition = QString());
// The update family has no tab catalogue: its controller picks the operation by type.
void loadUpdateConfigs(const QString &configCatalogue = QString::fromLatin1(kUpdateConfigCatalogue));
void loadWorkConfigs(const QString &tabCatalogue = QString::fromLatin1(kWorkTabCatalogue),
                     const QString &configCatalogue = QString::fromLatin1(kWorkConfigCatalogue),
                     const QString &edition = QString());

// A copy of the model's tab list in catalogue order; empty when the running
// edition's section has no element for the model (types outside 1 to 8 included).
QList<OperationTab> getSettingsTabs(E_ALM_Type model);
QList<OperationTab> getWorkTabs(E_ALM_Type model);

// Overlay the entry `configId` on a record the caller owns: the title when the
// entry gives one, the steps when it gives any, then the model's own step list
// when it has a non-empty one. Pictures and icons are never touched; a null record
// or an id without an entry leaves everything as it was.
void applySettingConfig(E_ALM_Type model, int configId, OperationRecord *record);
void applyUpdateConfig(E_ALM_Type model, int configId, UpdateRecord *record);
void applyWorkConfig(E_ALM_Type model, int configId, OperationRecord *record);

// Readers used by the loaders (and by tests on fixture documents).
QList<OperationTab> readSettingTabs(const QDomElement &modelElement);
QList<OperationTab> readWorkTabs(const QDomElement &modelElement);
QMap<int, OperationConfig> readSettingConfigs(const QDomElement &section);
QMap<int, OperationConfig> readUpdateConfigs(const QDomElement &section);
QMap<int, OperationConfig> readWorkConfigs(const QDomElement &section);
void readSettingVariants(const QDomElement &variantsElement, OperationConfig &entry);
void readUpdateVariants(const QDomElement &variantsElement, OperationConfig &entry);
void readWorkVariants(const QDomElement &variantsElement, OperationConfig &entry);
